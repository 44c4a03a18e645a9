#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace jet {

enum class ColumnType { Byte, Integer, Long, Text, Memo };

struct ColumnDef {
    std::string name;
    ColumnType type;
    int textLength = 255;  // characters; Text columns only
};

// One value: UTF-8 text, or an integer in decimal digits for the integer types.
// An empty optional is NULL, which is distinct from an empty text.
using Cell = std::optional<std::string>;
using Row = std::vector<Cell>;

struct TableDef {
    std::string name;
    std::vector<ColumnDef> columns;
    std::vector<Row> rows;
};

struct DatabaseDef {
    std::vector<TableDef> tables;
    std::optional<std::string> password;  // Jet 4 database password, at most 20 characters
};

}  // namespace jet
