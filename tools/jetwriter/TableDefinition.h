#pragma once

#include "jet/JetFormat.h"
#include "tools/jetwriter/JetDatabase.h"
#include "tools/jetwriter/JetText.h"
#include "tools/jetwriter/PageFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velorin::jetwriter {

// How one column is stored.
struct StoredColumn {
    std::string name;
    std::uint8_t type;   // jet::...Type
    int textLength = 0;  // text columns: the most characters a value may have
    int precision = 0;   // decimal columns: digits in all, and after the point
    int scale = 0;
    bool fixed = false;             // numbers have a fixed size
    std::uint16_t number = 0;       // place in the table, and the column's bit in a row's null mask
    std::uint16_t varIndex = 0;     // variable columns: place in a row's offset table
    std::uint16_t fixedOffset = 0;  // fixed columns: place in a row after its column count
    std::uint16_t size = 0;         // fixed columns: bytes; text columns: declared bytes (UCS-2, or code page in Jet 3)
};

// How the rows of one table are stored.
struct StoredTable {
    std::string name;
    bool system = false;
    std::vector<StoredColumn> columns;
    std::uint16_t variableColumns = 0;
    std::uint16_t fixedSize = 0;  // bytes of all fixed columns together
};

// A column as the writer knows it: the description's types plus OLE (long binary), which only
// the catalog uses and which is always NULL.
struct ColumnSpec {
    std::string name;
    std::uint8_t type;
    int textLength = 0;
    int precision = 0;
    int scale = 0;
};

StoredTable storedTable(const std::string& name, const std::vector<ColumnSpec>& columns, bool system,
                        const jet::Format& format);
std::vector<ColumnSpec> columnSpecs(const std::vector<ColumnDef>& columns);

// The table definition page. `usedPages` and `freePages` point at the table's usage map rows;
// `codePage` is the Jet 3 database's code page, in which its names are written. Throws WriteError
// when the definition does not fit on one page.
Page tableDefinitionPage(const StoredTable& table, const jet::Format& format, const CodePageText* codePage,
                         std::uint32_t rowCount, std::uint32_t usedPages, std::uint32_t freePages);

}  // namespace velorin::jetwriter
