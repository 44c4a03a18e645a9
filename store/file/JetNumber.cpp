#include "store/file/JetNumber.h"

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

std::uint32_t read32(const unsigned char* at) {
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

std::uint64_t read64(const unsigned char* at) {
    return std::uint64_t{read32(at)} | std::uint64_t{read32(at + 4)} << 32;
}

std::size_t sizeOf(int type) {
    switch (type) {
    case MDB_BYTE: return 1;
    case MDB_INT: return 2;
    case MDB_LONGINT:
    case MDB_FLOAT: return 4;
    case MDB_DOUBLE:
    case MDB_MONEY: return 8;
    default: return decimalSize;
    }
}

double currencyValue(const unsigned char* at) {
    const auto count = static_cast<std::int64_t>(read64(at));
    // The magnitude of the most negative count too: unsigned negation wraps as two's complement.
    const std::uint64_t magnitude = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    return nearestDouble(
        {{0, 0, static_cast<std::uint32_t>(magnitude >> 32), static_cast<std::uint32_t>(magnitude)}, count < 0, currencyScale});
}

double decimalValue(const unsigned char* at, unsigned scale) {
    return nearestDouble(
        {{read32(at + 1), read32(at + 5), read32(at + 9), read32(at + 13)}, (at[0] & decimalNegative) != 0, scale});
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
    case MDB_MONEY: return true;
    default: return false;
    }
}

std::optional<double> jetNumber(int type, std::span<const unsigned char> bytes, unsigned scale) {
    if (!isJetNumberType(type) || bytes.size() < sizeOf(type)) return std::nullopt;
    const unsigned char* at = bytes.data();
    switch (type) {
    case MDB_BYTE: return at[0];
    case MDB_INT: return static_cast<std::int16_t>(at[0] | at[1] << 8);
    case MDB_LONGINT: return static_cast<std::int32_t>(read32(at));
    case MDB_FLOAT: return std::bit_cast<float>(read32(at));
    case MDB_DOUBLE: return std::bit_cast<double>(read64(at));
    case MDB_MONEY: return currencyValue(at);
    default: return decimalValue(at, scale);
    }
}

}  // namespace velorin
