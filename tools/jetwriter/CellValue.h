#pragma once

#include "jet/ColumnTypes.h"
#include "tools/jetwriter/JetDatabase.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velorin::jetwriter {

// The integer that a field of an integer column (byte, integer, long) holds: decimal digits with
// an optional leading '-', within the column type's range (byte 0..255, integer 16 bits, long 32
// bits). Throws ValueError otherwise.
std::int32_t parseInteger(std::uint8_t type, std::string_view digits);

// Throws ValueError when a text of `length` UTF-16 units is longer than a text column of
// `maxLength` characters allows.
void checkTextLength(std::size_t length, int maxLength);

// Checks that the column can hold the value (NULL fits every column). Throws ValueError.
void checkCell(const ColumnDef& column, const Cell& cell);

// The type of a column, by its code. Throws ValueError for a code that names no type.
const jet::ColumnType& typeOf(std::uint8_t code);

// Whether the writer writes values of the type, which a description declares by its name: the
// numbers, Text and Memo.
bool isWritten(const jet::ColumnType& type);

}  // namespace velorin::jetwriter
