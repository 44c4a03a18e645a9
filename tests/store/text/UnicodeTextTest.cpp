#include "store/text/UnicodeText.h"

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <string>

namespace velorin {
namespace {

struct TextCase {
    const char* name;
    std::string input;
    std::string nfc;
    std::size_t characters;
    std::string matchKey;
};

class UnicodeTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(UnicodeTextTest, NormalizesCountsAndFolds) {
    const TextCase& c = GetParam();
    EXPECT_EQ(nfc(c.input), c.nfc);
    // The view gives the same text; storage left from an earlier text does not show through.
    std::string storage = "left over";
    EXPECT_EQ(nfc(c.input, storage), c.nfc);
    EXPECT_EQ(characterCount(c.input), c.characters);
    EXPECT_EQ(caseFoldedKey(c.input), c.matchKey);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnicodeTextTest,
    ::testing::Values(
        TextCase{"Empty", "", "", 0, ""}, TextCase{"Ascii", "Ab c", "Ab c", 4, "ab c"},
        TextCase{"AsciiWithCapitalI", "AIb", "AIb", 3, "a\u0131b"},
        TextCase{"ComposedStaysComposed", "\u00EA", "\u00EA", 1, "\u00EA"},
        TextCase{"DecomposedIsComposed", "e\u0302", "\u00EA", 1, "\u00EA"},
        TextCase{"UpperCircumflexFoldsToLower", "E\u0302", "\u00CA", 1, "\u00EA"},
        TextCase{"MarkWithoutComposedFormCountsApart", "q\u0302", "q\u0302", 2, "q\u0302"},
        TextCase{"DotlessCapitalIFoldsToDotless", "I", "I", 1, "\u0131"},
        TextCase{"DottedCapitalIFoldsToDotted", "\u0130", "\u0130", 1, "i"},
        TextCase{"CapitalIWithCombiningDotIsDottedI", "I\u0307", "\u0130", 1, "i"},
        TextCase{"DecomposedCapitalICircumflexFoldsToICircumflex", "I\u0302", "\u00CE", 1, "\u00EE"},
        TextCase{"DottedCapitalIAndCircumflexFoldsToICircumflex", "\u0130\u0302", "\u0130\u0302", 2, "\u00EE"},
        TextCase{"DotlessStaysDotless", "\u0131", "\u0131", 1, "\u0131"},
        TextCase{"TurkishCapitals", "\u00C7\u015E\u011E\u00D6\u00DC", "\u00C7\u015E\u011E\u00D6\u00DC", 5,
                 "\u00E7\u015F\u011F\u00F6\u00FC"},
        TextCase{"AsciiCapitalsBesideTurkishLetters", "K\u0130TAP\u00C7I \u00DCZ\u00DCM",
                 "K\u0130TAP\u00C7I \u00DCZ\u00DCM", 12, "kitap\u00E7\u0131 \u00FCz\u00FCm"},
        TextCase{"SharpSStaysOneCharacter", "\u00DF", "\u00DF", 1, "\u00DF"},
        TextCase{"AstralCharacterIsOne", "\U0001F600", "\U0001F600", 1, "\U0001F600"},
        TextCase{"InvalidByteIsReplaced",
                 "a\xFF"
                 "b",
                 "a\uFFFD"
                 "b",
                 3,
                 "a\uFFFD"
                 "b"},
        TextCase{"TruncatedSequenceIsReplaced", "a\xC3", "a\uFFFD", 2, "a\uFFFD"},
        // Around the edge of the characters taken as NFC without ICU's data: the last of them,
        // the first that composes, and byte sequences that only look like them.
        TextCase{"LastCharacterBelowU0300", "a\u02FF\u00E7", "a\u02FF\u00E7", 3, "a\u02FF\u00E7"},
        TextCase{"FirstCombiningMarkComposes", "e\u0300", "\u00E8", 1, "\u00E8"},
        TextCase{"LeadByteBeforeAsciiIsReplaced",
                 "\xC3"
                 "a",
                 "\uFFFD"
                 "a",
                 2,
                 "\uFFFD"
                 "a"},
        TextCase{"LoneContinuationByteIsReplaced", "a\x80", "a\uFFFD", 2, "a\uFFFD"},
        TextCase{"OverlongSequenceIsReplaced", "\xC1\x81", "\uFFFD\uFFFD", 2, "\uFFFD\uFFFD"},
        TextCase{"TwoLeadBytesAreReplaced", "\xC3\xC3\xA7", "\uFFFD\u00E7", 2, "\uFFFD\u00E7"},
        TextCase{"EmbeddedNulIsKept", std::string("a\0b", 3), std::string("a\0b", 3), 3, std::string("a\0b", 3)}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

std::string nfd(const std::string& utf8) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFDInstance(status);
    std::string result;
    normalizer->normalize(icu::UnicodeString::fromUTF8(utf8), status).toUTF8String(result);
    return result;
}

// Text of characters below U+0300 alone is taken to be in NFC without asking ICU: each such
// character is its own NFC, combines with nothing, and no two of them compose.
TEST(UnicodeTextWays, CharactersBelowU0300NeitherDecomposeNorCompose) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    ASSERT_TRUE(U_SUCCESS(status));
    constexpr UChar32 limit = 0x300;
    for (UChar32 a = 0; a < limit; ++a) {
        const icu::UnicodeString single(a);
        EXPECT_TRUE(normalizer->isNormalized(single, status)) << a;
        EXPECT_EQ(normalizer->getCombiningClass(a), 0) << a;
        for (UChar32 b = 0; b < limit; ++b) ASSERT_LT(normalizer->composePair(a, b), 0) << a << " " << b;
    }
}

// Text in NFC takes a shorter way to its match key and its length than decomposed text, which
// goes through UTF-16: both ways must agree, also where folding leaves a text that composes anew.
TEST(UnicodeTextWays, ComposedAndDecomposedSpellingsHaveOneKeyAndLength) {
    for (const std::string text :
         {"İstanbul", "ÇÊĞÎŞÛ çêğîşû", "IŞIK ışık", "ÖÜ öü", "Âmâ", "İ\u0302", "Σίσυφος", "\u01C5", "\uFB01", "\u212A",
          "Ǻ", "ĳ Ĳ", "ẞ", "Ω \u2126", "d\u0130\u0302r", "Ḉ", "ṩ Ṩ", "𝔄𝔅"}) {
        const std::string decomposed = nfd(text);
        EXPECT_EQ(caseFoldedKey(text), caseFoldedKey(decomposed)) << text;
        EXPECT_EQ(caseFoldedKey(nfc(text)), caseFoldedKey(decomposed)) << text;
        EXPECT_EQ(characterCount(text), characterCount(decomposed)) << text;
        EXPECT_EQ(characterCount(nfc(text)), characterCount(decomposed)) << text;
    }
}

}  // namespace
}  // namespace velorin
