#pragma once

#include "store/file/check/IndexedKeys.h"
#include "store/file/check/LiveRowTally.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velorin::check {

// A column as libmdb reads it from a table definition.
struct DefinedColumn {
    std::uint8_t type;
    unsigned number;
    unsigned varIndex;
    bool fixed;
    unsigned fixedOffset;
    unsigned size;
    std::string name;  // the low byte of each character: enough to recognize a system column
};

// A real index as a table definition gives it: the numbers of its key columns, each ascending or
// not, the page at the root of its tree and its flags.
struct DefinedIndex {
    struct KeyColumn {
        unsigned number;
        bool ascending;
    };
    std::vector<KeyColumn> keys;
    std::uint32_t rootPage;
    std::uint8_t flags;
};

// What checking the rows of a table needs, found in its definition and usage map.
struct CheckedTable {
    std::uint32_t firstPage;
    std::string where;
    bool hasVarColumns;
    std::size_t maxColumns;
    std::vector<DefinedColumn> columns;
    std::vector<std::uint32_t> pages;
    // The definition's count of the table's live rows, which Access keeps as it adds and deletes
    // them (a deleted row, and the stub left where a row moved to another page, count not), for
    // the catalog and the tables made by a user. Of its other system tables it does not: files
    // made by Access count fewer rows in MSysQueries and MSysACEs than they hold.
    std::uint32_t rowCount;
    bool rowCountKept;
    std::unique_ptr<LiveRowTally> liveRows;
    // The keys its index gives its rows, to hold every row against; null when it has no index
    // the check can use.
    std::unique_ptr<const IndexedKeys> indexedKeys;
};

}  // namespace velorin::check
