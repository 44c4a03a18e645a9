#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velorin::bench {

// A plain-text table: a header row, a rule under it, then the rows, each column as wide as its
// widest cell. Columns marked numeric are aligned right, the others left.
class TextTable {
public:
    struct Column {
        std::string title;
        bool numeric = false;
    };

    explicit TextTable(std::vector<Column> columns);

    // A row with exactly one cell per column.
    void addRow(std::vector<std::string> cells);
    void print(std::ostream& out) const;

private:
    std::vector<Column> columns_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace velorin::bench
