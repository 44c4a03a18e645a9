#pragma once

#include "tools/jetwriter/JetDatabase.h"
#include "tools/jetwriter/LongValues.h"
#include "tools/jetwriter/TableLayout.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace jet {

// Turns rows of one table into the bytes of Jet 4 data rows:
//   column count, fixed values, variable values, end of data, variable offsets (last first),
//   variable count, null mask (a set bit for each column that has a value).
// The variable part is left out when the table has no variable columns. A memo value stays in
// the row when it is short and the row still fits on a page; otherwise it goes to LongValues.
class RowEncoder {
public:
    RowEncoder(const TableLayout& table, LongValues& longValues);

    // The encoded row, valid until the next call. Throws ValueError when a value does not fit its
    // column or the row does not fit on a page.
    std::span<const std::uint8_t> encode(const Row& row);

private:
    struct Variable {
        const StoredColumn* column = nullptr;
        bool present = false;
        bool isMemo = false;
        bool memoInline = true;
        std::vector<std::uint8_t> bytes;  // the encoded text
        std::size_t storedSize() const;   // bytes in the row
    };

    void encodeFixed(const StoredColumn& column, const std::string& value);
    void encodeVariable(Variable& variable, const std::string& value);
    std::size_t rowSize() const;
    void moveMemosOutOfRow();
    void assemble();

    const TableLayout& table_;
    LongValues& longValues_;
    std::u16string text_;
    std::vector<Variable> variables_;
    std::vector<std::uint8_t> nullMask_;
    std::vector<std::uint8_t> row_;
};

}  // namespace jet
