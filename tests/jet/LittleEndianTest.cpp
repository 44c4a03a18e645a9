// Little-endian values written and read back at every alignment, with the bytes around them kept.

#include "jet/LittleEndian.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace velorin::jet {
namespace {

// Unlike zero, and unlike the bytes of the values written below, so that a stray write beside a
// value shows.
constexpr std::uint8_t filler = 0xa5;

TEST(LittleEndian, Writes32BitValuesLeastSignificantByteFirstAtAnyOffset) {
    // Offsets 0 to 3 take each alignment within four bytes; at 3 the value fills bytes 3 to 6 and
    // one filler byte is left after it.
    for (std::size_t at = 0; at < 4; ++at) {
        std::vector<std::uint8_t> bytes(8, filler);
        write32(bytes, at, 0x12345678);
        std::vector<std::uint8_t> expected(8, filler);
        const std::array<std::uint8_t, 4> value{0x78, 0x56, 0x34, 0x12};
        std::copy(value.begin(), value.end(), expected.begin() + static_cast<std::ptrdiff_t>(at));
        EXPECT_EQ(bytes, expected) << "at " << at;
        EXPECT_EQ(read32(bytes, at), 0x12345678u) << "at " << at;
    }
}

TEST(LittleEndian, Writes16BitValuesAndOnlyTheirLow16Bits) {
    for (std::size_t at = 0; at < 3; ++at) {
        std::vector<std::uint8_t> bytes(4, filler);
        // The upper half, 0xdead, has to be dropped and must not spill into the bytes at at + 2.
        write16(bytes, at, 0xdeadbeef);
        std::vector<std::uint8_t> expected(4, filler);
        expected[at] = 0xef;
        expected[at + 1] = 0xbe;
        EXPECT_EQ(bytes, expected) << "at " << at;
        EXPECT_EQ(read16(bytes, at), 0xbeef) << "at " << at;
    }
}

// A sign-extended read would fail here: 0x8000 taken as a signed 16-bit value and widened is
// 0xffff8000, not 0x8000.
TEST(LittleEndian, ReadsValuesWithTheHighBitSetAsUnsigned) {
    const std::array<std::uint8_t, 5> bytes{0x00, 0xff, 0xff, 0xff, 0xff};
    EXPECT_EQ(read16(bytes, 1), 0xffff);
    EXPECT_EQ(read32(bytes, 1), 0xffffffffu);
    const std::array<std::uint8_t, 4> highOnly{0x00, 0x80, 0x00, 0x80};
    EXPECT_EQ(read16(highOnly, 0), 0x8000);
    EXPECT_EQ(read32(highOnly, 0), 0x80008000u);
}

}  // namespace
}  // namespace velorin::jet
