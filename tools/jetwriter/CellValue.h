#pragma once

#include "tools/jetwriter/JetDatabase.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velorin::jetwriter {

// The integer that a field of an integer column (byte, integer, long) holds: decimal digits with
// an optional leading '-', within the column type's range (byte 0..255, integer 16 bits, long 32
// bits). Throws ValueError otherwise.
std::int32_t parseInteger(ColumnType type, std::string_view digits);

// Throws ValueError when a text of `length` UTF-16 units is longer than a text column of
// `maxLength` characters allows.
void checkTextLength(std::size_t length, int maxLength);

// Checks that the column can hold the value (NULL fits every column). Throws ValueError.
void checkCell(const ColumnDef& column, const Cell& cell);

// The name of a column type as the description format spells it.
std::string_view typeName(ColumnType type);

}  // namespace velorin::jetwriter
