#pragma once

#include "jet/ColumnTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace velorin::jetwriter {

// How a column of a number type stores its values.
struct NumberFormat {
    std::uint8_t type;  // a code of jet/ColumnTypes.h
    int precision = 0;  // Decimal: digits in all
    int scale = 0;      // Decimal: digits after the point
};

// The bytes of the largest number.
inline constexpr std::size_t mostNumberBytes = [] {
    std::size_t most = 0;
    for (const jet::ColumnType& type : jet::columnTypes) {
        if (type.kind == jet::ValueKind::Number) most = std::max<std::size_t>(most, *type.fixedSize);
    }
    return most;
}();

// Writes the number that `text` gives into `to` (the type's size) as Jet stores it, little-endian:
// Byte, Integer and Long as integers (decimal digits, see parseInteger); Single and Double as the
// IEEE float nearest to the text ("1.5", "-2e-3"); Currency as a 64-bit count of ten-thousandths;
// Decimal as a sign byte (0x80 for minus), then the value in units of 10^-scale as four 32-bit
// words, the most significant first. Currency and Decimal take fixed-point text ("-12.3456")
// with at most 4 or `scale` digits after the point. Throws ValueError when the text is no number
// that the column can hold.
void encodeNumber(const NumberFormat& format, std::string_view text, std::span<std::uint8_t> to);

}  // namespace velorin::jetwriter
