#include "store/file/Jet4Text.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string utf8;
};

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int value : values) out.push_back(static_cast<char>(value));
    return out;
}

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

// Whether every character of well-formed UTF-8 lies below U+0300, read character by character.
bool everyCharacterBelowU0300(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xE0) return false;  // three or four bytes: U+0800 and above
        const auto code = static_cast<unsigned>(lead & 0x1F) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
        if (code >= 0x300) return false;
        i += 2;
    }
    return true;
}

class Jet4TextTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Jet4TextTest, DecodesToUtf8) {
    std::string buffer = "left over from a longer text before";
    EXPECT_EQ(decodeJet4Text(GetParam().bytes, buffer).utf8, GetParam().utf8);
    std::string fresh;
    EXPECT_EQ(decodeJet4Text(GetParam().bytes, fresh).utf8, GetParam().utf8);
}

// The text is told to lie below U+0300 exactly when each of its characters does.
TEST_P(Jet4TextTest, TellsWhetherEveryCharacterLiesBelowU0300) {
    std::string buffer;
    EXPECT_EQ(decodeJet4Text(GetParam().bytes, buffer).belowU0300, everyCharacterBelowU0300(GetParam().utf8));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Jet4TextTest,
    ::testing::Values(
        DecodeCase{"Empty", "", ""}, DecodeCase{"Utf16Ascii", bytes({'c', 0, 'o', 0}), "co"},
        DecodeCase{"Utf16EveryLength", bytes({0xE7, 0x00, 0x5F, 0x01, 0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE}),
                   "\u00E7\u015F\u20AC\U0001F600"},
        DecodeCase{"Utf16OddLastByte", bytes({'a', 0, 'b'}), "a"},
        DecodeCase{"CompressedLatin1", bytes({0xFF, 0xFE, 'd', 0xEA, 'r'}), "d\u00EAr"},
        // Long runs of one-byte characters, ASCII and others mixed, one of them ending on a
        // character of two UTF-8 bytes.
        DecodeCase{"CompressedLongRuns",
                   bytes({0xFF, 0xFE, 'a', 'b', 'c',  'd',  'e', 'f', 'g', 'h', 0xEA, 'i', 'j', 'k', 'l', 'm',
                          'n',  'o',  'p', 'q', 0xE7, 0xFB, 'r', 's', 't', 'u', 'v',  'w', 'x', 'y', 0xE2}),
                   "abcdefgh\u00EAijklmnopq\u00E7\u00FBrstuvwxy\u00E2"},
        DecodeCase{"CompressedAsciiBlocksAroundARunOfTwoByteCharacters",
                   bytes({0xFF, 0xFE, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0,  0x31,
                          0x01, 0,    'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p', 'q'}),
                   "abcdefgh\u0131ijklmnopq"},
        // Each character of a one-byte run is one UTF-8 byte below 0x80 and two from there on.
        DecodeCase{"CompressedOneByteCharactersAtEveryBoundary",
                   bytes({0xFF, 0xFE, 0x01, 0x7F, 0x80, 0xBF, 0xC0, 'a', 0xFF, 0x7F}),
                   "\u0001\u007F\u0080\u00BF\u00C0a\u00FF\u007F"},
        DecodeCase{"CompressedEndingOnAToggle", bytes({0xFF, 0xFE, 'a', 0}), "a"},
        DecodeCase{"CompressedEndingOnAToggleAfterATwoByteRun", bytes({0xFF, 0xFE, 'a', 0, 0x31, 0x01, 0}), "a\u0131"},
        DecodeCase{"CompressedStartingWithAToggle", bytes({0xFF, 0xFE, 0, 0x5F, 0x01, 0, 0xFC}), "\u015F\u00FC"},
        DecodeCase{"CompressedWithARunOfTwoByteCharacters",
                   bytes({0xFF, 0xFE, 'b', 'a', 0, 0x5F, 0x01, 0x31, 0x01, 0, 'k'}), "ba\u015F\u0131k"},
        // In a compressed text a 00 byte is a toggle wherever it lies, so no two-byte character
        // there ends in 00.
        DecodeCase{"CompressedPairInARun", bytes({0xFF, 0xFE, 'a', 0, 0x3C, 0xD8, 0x19, 0xDF, 0, 'b'}), "a\U0001F319b"},
        DecodeCase{"CompressedPairAcrossAnEmptyRun", bytes({0xFF, 0xFE, 0, 0x3C, 0xD8, 0, 0, 0x19, 0xDF}),
                   "\U0001F319"},
        DecodeCase{"CompressedHighSurrogateBeforeARunOfOneByteCharacters",
                   bytes({0xFF, 0xFE, 0, 0x3D, 0xD8, 0, 'a', 0xEA}), "\uFFFDa\u00EA"},
        DecodeCase{"CompressedOddLastByteOfATwoByteRun", bytes({0xFF, 0xFE, 'a', 0, 0x5F}), "a"},
        DecodeCase{"LoneHighSurrogateAtTheEnd", bytes({'a', 0, 0x3D, 0xD8}), "a\uFFFD"},
        DecodeCase{"LoneHighSurrogateBeforeACharacter", bytes({0x3D, 0xD8, 'a', 0}), "\uFFFDa"},
        DecodeCase{"LoneLowSurrogate", bytes({0x00, 0xDE, 'a', 0}), "\uFFFDa"},
        DecodeCase{"TwoHighSurrogatesThenALow", bytes({0x3D, 0xD8, 0x3D, 0xD8, 0x00, 0xDE}), "\uFFFD\U0001F600"},
        // Either side of U+0300, the first character that may combine with the one before it.
        DecodeCase{"Utf16LastCharacterBelowU0300", bytes({'a', 0, 0xFF, 0x02}), "a\u02FF"},
        DecodeCase{"Utf16CombiningGrave", bytes({'a', 0, 0x00, 0x03}), "a\u0300"},
        DecodeCase{"CompressedWithACombiningAcute", bytes({0xFF, 0xFE, 'e', 0, 0x01, 0x03, 0, 'z'}), "e\u0301z"},
        DecodeCase{"FfFeAloneIsEmpty", bytes({0xFF, 0xFE}), ""},
        DecodeCase{"FfFeNotAtTheStartIsACharacter", bytes({'a', 0, 0xFF, 0xFE}), "a\uFEFF"}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorin
