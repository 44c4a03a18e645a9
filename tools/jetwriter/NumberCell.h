#pragma once

#include "tools/jetwriter/JetDatabase.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace velorin::jetwriter {

// How a column of a number type stores its values.
struct NumberFormat {
    ColumnType type;
    int precision = 0;  // Decimal: digits in all
    int scale = 0;      // Decimal: digits after the point
};

// The bytes that a value of the type takes in a row; 0 for a type that is no number.
std::size_t numberSize(ColumnType type);
inline constexpr std::size_t decimalBytes = 17;  // the largest of them

// Writes the number that `text` gives into `to` (numberSize bytes) as Jet stores it, little-endian:
// Byte, Integer and Long as integers (decimal digits, see parseInteger); Single and Double as the
// IEEE float nearest to the text ("1.5", "-2e-3"); Currency as a 64-bit count of ten-thousandths;
// Decimal as a sign byte (0x80 for minus), then the value in units of 10^-scale as four 32-bit
// words, the most significant first. Currency and Decimal take fixed-point text ("-12.3456")
// with at most 4 or `scale` digits after the point. Throws ValueError when the text is no number
// that the column can hold.
void encodeNumber(const NumberFormat& format, std::string_view text, std::span<std::uint8_t> to);

}  // namespace velorin::jetwriter
