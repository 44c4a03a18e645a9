/*
 * Turns the stored bytes of a numeric column into a double. Type and length are checked first, and
 * the reading after that relies on both. Integers and floats convert directly, while Currency and
 * Decimal are taken apart into sign, magnitude words and scale for nearestDouble.
 */
#include "store/file/JetNumber.h"

#include "jet/LittleEndian.h"
#include "store/file/ScaledDecimal.h"

#include <mdbtools.h>

#include <bit>
#include <cstdint>

namespace velorin {
namespace {

// A Currency is a 64-bit count of ten-thousandths. A Decimal is a sign byte, then its magnitude
// as four 32-bit words, the most significant first. Every number is little-endian.
constexpr unsigned currencyScale = 4;
constexpr std::size_t decimalSize = 17;
constexpr unsigned char decimalNegative = 0x80;

using Bytes = std::span<const unsigned char>;

std::uint64_t read64(Bytes bytes) {
    return std::uint64_t{jet::read32(bytes, 0)} | std::uint64_t{jet::read32(bytes, 4)} << 32;
}

// The default stands for MDB_NUMERIC alone, which holds because jetNumber turns away non-number
// types before calling this.
std::size_t sizeOf(int type) {
    switch (type) {
    case MDB_BYTE:
        return 1;
    case MDB_INT:
        return 2;
    case MDB_LONGINT:
    case MDB_FLOAT:
        return 4;
    case MDB_DOUBLE:
    case MDB_MONEY:
        return 8;
    default:
        return decimalSize;
    }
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

bool isJetNumberType(int type) {
    switch (type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
    case MDB_MONEY:
        return true;
    default:
        return false;
    }
}

std::optional<double> jetNumber(int type, std::span<const unsigned char> bytes, unsigned scale) {
    if (!isJetNumberType(type) || bytes.size() < sizeOf(type)) return std::nullopt;
    switch (type) {
    case MDB_BYTE:
        return bytes[0];
    case MDB_INT:
        // The signed cast restores negatives: bytes FF FF read as 65535 and become -1.
        return static_cast<std::int16_t>(jet::read16(bytes, 0));
    case MDB_LONGINT:
        return static_cast<std::int32_t>(jet::read32(bytes, 0));
    case MDB_FLOAT:
        return std::bit_cast<float>(jet::read32(bytes, 0));
    case MDB_DOUBLE:
        return std::bit_cast<double>(read64(bytes));
    case MDB_MONEY:
        return currencyValue(bytes);
    default:
        return decimalValue(bytes, scale);
    }
}

}  // namespace velorin
