#include "store/file/JetNumber.h"

#include "jet/LittleEndian.h"
#include "store/file/ScaledDecimal.h"

#include <bit>
#include <cstdint>

namespace velorin {
namespace {

// A Currency is a 64-bit count of ten-thousandths. A Decimal is a sign byte, then its magnitude
// as four 32-bit words, the most significant first. Every number is little-endian.
constexpr unsigned currencyScale = 4;
constexpr unsigned char decimalNegative = 0x80;

using Bytes = std::span<const unsigned char>;

std::uint64_t read64(Bytes bytes) {
    return std::uint64_t{jet::read32(bytes, 0)} | std::uint64_t{jet::read32(bytes, 4)} << 32;
}

double currencyValue(Bytes bytes) {
    const auto count = static_cast<std::int64_t>(read64(bytes));
    // The magnitude of the most negative count too: unsigned negation wraps as two's complement.
    const std::uint64_t magnitude =
        count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    // A count of -15000 gives the words 0, 0, 0, 15000, a negative sign and scale 4: -1.5.
    return nearestDouble({{0, 0, static_cast<std::uint32_t>(magnitude >> 32), static_cast<std::uint32_t>(magnitude)},
                          count < 0,
                          currencyScale});
}

double decimalValue(Bytes bytes, unsigned scale) {
    // The words start at offset 1, past the sign byte, of which only the top bit counts. With 0x80
    // there, a last word of 15 and scale 1, the value is -1.5.
    return nearestDouble({{jet::read32(bytes, 1), jet::read32(bytes, 5), jet::read32(bytes, 9), jet::read32(bytes, 13)},
                          (bytes[0] & decimalNegative) != 0,
                          scale});
}

}  // namespace

std::optional<double> jetNumber(const jet::ColumnType& type, std::span<const unsigned char> bytes, unsigned scale) {
    if (type.kind != jet::ValueKind::Number || bytes.size() < *type.fixedSize) return std::nullopt;
    switch (type.code) {
    case jet::byteType:
        return bytes[0];
    case jet::integerType:
        return static_cast<std::int16_t>(jet::read16(bytes, 0));
    case jet::longType:
        return static_cast<std::int32_t>(jet::read32(bytes, 0));
    case jet::singleType:
        return std::bit_cast<float>(jet::read32(bytes, 0));
    case jet::doubleType:
        return std::bit_cast<double>(read64(bytes));
    case jet::currencyType:
        return currencyValue(bytes);
    case jet::decimalType:
        return decimalValue(bytes, scale);
    default:
        return std::nullopt;
    }
}

}  // namespace velorin
