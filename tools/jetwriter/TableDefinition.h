#pragma once

#include "jet/ColumnTypes.h"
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
    const jet::ColumnType* type;
    int textLength = 0;  // text columns: the most characters a value may have
    int precision = 0;   // decimal columns: digits in all, and after the point
    int scale = 0;
    bool fixed = false;             // among a row's fixed fields: a type of a fixed size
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

// The columns of a table, of the types that the writer writes (isWritten) or, in the catalog,
// an OLE column whose values are all NULL. Throws ValueError for a code that names no type.
StoredTable storedTable(const std::string& name, const std::vector<ColumnDef>& columns, bool system,
                        const jet::Format& format);

// The table definition page. `usedPages` and `freePages` point at the table's usage map rows;
// `codePage` is the Jet 3 database's code page, in which its names are written. Throws WriteError
// when the definition does not fit on one page.
Page tableDefinitionPage(const StoredTable& table, const jet::Format& format, const CodePageText* codePage,
                         std::uint32_t rowCount, std::uint32_t usedPages, std::uint32_t freePages);

}  // namespace velorin::jetwriter
