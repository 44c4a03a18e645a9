#pragma once

#include "store/file/check/PageReader.h"
#include "store/file/check/Require.h"
#include "store/file/check/RowCracker.h"

#include <string>

namespace velorin::check {

// The value of a long value field (of at least jet::longValueFieldSize bytes) as libmdb reads it:
// in the field itself, in one long value row, or in a chain of long value rows, each starting with
// the pointer to the next. Refuses unknown flags, rows that are no long values and chains that
// loop.
Bytes longValue(PageReader& file, std::span<const std::uint8_t> page, const Field& field, const std::string& where);

}  // namespace velorin::check
