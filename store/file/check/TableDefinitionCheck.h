#pragma once

#include "store/file/check/CheckedTable.h"
#include "store/file/check/PageReader.h"

#include <cstdint>

namespace velorin::check {

// Checks the definition of the table that starts on `firstPage`, as far as libmdb reads it, and its
// usage maps; returns what checking its rows needs. `rowCountKept`: whether Access keeps the
// table's row count (see CheckedTable).
CheckedTable checkTableDefinition(PageReader& file, std::uint32_t firstPage, bool rowCountKept);

}  // namespace velorin::check
