#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velorin::jetwriter {

struct ColumnDef {
    std::string name;
    std::uint8_t type;     // the code of a type in jet/ColumnTypes.h that the writer writes (isWritten)
    int textLength = 255;  // characters; Text columns only
    int precision = 18;    // Decimal columns only: digits in all, 1 to 28 ...
    int scale = 0;         // ... and of them after the point, 0 to the precision
};

// One value: UTF-8 text, or a number in decimal notation for the number types.
// An empty optional is NULL, which is distinct from an empty text.
using Cell = std::optional<std::string>;
using Row = std::vector<Cell>;

// Hands out a table's rows one at a time, for tables too large to hold in memory: fills `row`
// (which keeps its storage from the previous call) and returns true, or returns false at the end.
using RowSource = std::function<bool(Row& row)>;

struct TableDef {
    std::string name;
    std::vector<ColumnDef> columns;
    std::vector<Row> rows;
    RowSource moreRows;  // optional: rows written after `rows`
};

// 2024-01-01 as an OLE date (days since 1899-12-30). A fixed default keeps the output of the same
// definition byte for byte the same.
inline constexpr double defaultCreationDate = 45292.0;

struct DatabaseDef {
    std::vector<TableDef> tables;
    std::optional<std::string> password;  // Jet 4 database password, at most 20 characters
    // Access's "encode database": every page but the first RC4-encrypted with a key from the header.
    bool encoded = false;
    // An Access 97 (Jet 3) file whose texts are in this Windows code page, such as 1254 (Turkish);
    // without it an Access 2000 (Jet 4) file.
    std::optional<std::uint16_t> jet3CodePage;
    double creationDate = defaultCreationDate;  // also the key of the password's mask
};

}  // namespace velorin::jetwriter
