#pragma once

#include "store/file/check/CheckedTable.h"

#include <cstddef>
#include <string>
#include <vector>

namespace velorin::check {

// Refuses a table definition whose columns contradict each other, or its counts, about where a
// row keeps their fields: libmdb, and the reader with it, would take a field from another one's
// bytes, or from none, without a word. A row keeps one bit of its null mask per column number, a
// deleted column's too, so that the numbers lie below the definition's most columns a row has
// and no two columns share one; the offset table of its variable-length fields has one place per
// slot of the definition's variable-column count, so that a variable-length column's place lies
// below that count and is its own, and the count is at least the variable-length columns and at
// most those and the deleted columns, each of which keeps its slot; its fixed-length fields lie
// one after another, so that no two of them overlap. A long value (Memo, OLE) is never a
// fixed-length field. The rows themselves are held against the fixed-length part
// (RowCracker.h).
void checkColumnLayout(const std::vector<DefinedColumn>& columns, std::size_t maxColumns, std::size_t varColumnSlots,
                       const std::string& where);

}  // namespace velorin::check
