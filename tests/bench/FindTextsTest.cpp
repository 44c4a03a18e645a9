/*
 * Checks the pattern that a find text turns into and the choice of find texts from a list of
 * headwords. The choice depends on a seed, so the tests look up a kind by name with kindNamed and
 * check what must hold for its texts, or compare two calls with each other, and do not spell out
 * the picks.
 */
#include "bench/FindTexts.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

namespace velorin::bench {
namespace {

struct PatternCase {
    std::string findText;
    std::string pattern;

    friend std::ostream& operator<<(std::ostream& out, const PatternCase& c) {
        return out << '"' << c.findText << "\" asks for \"" << c.pattern << '"';
    }
};

class HeadwordPatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(HeadwordPatternTest, FollowsTheLookupsRule) {
    EXPECT_EQ(headwordPattern(GetParam().findText), GetParam().pattern);
}

// Characters count here, not bytes: "ş" takes two bytes in UTF-8 but is one character and stays
// whole, while "şê" gets its "%".
INSTANTIATE_TEST_SUITE_P(FindTexts, HeadwordPatternTest,
                         ::testing::Values(PatternCase{"", ""}, PatternCase{"a", "a"}, PatternCase{"ş", "ş"},
                                           PatternCase{"ab", "ab%"}, PatternCase{"şê", "şê%"}, PatternCase{"%", "%"},
                                           PatternCase{"%ab", "%ab%"}));

// Five of these can be picked from. "a%bcd" has a wildcard, "ma'ne" a quote and "dar" only three
// characters; "xoşî", with four, is just long enough.
const std::vector<std::string> headwords{"kitab", "şêrîn", "a%bcd", "dar", "ma'ne", "xoşî", "pêrodayîş", "zerrî"};

// The result refers into kinds, so the caller must keep that vector alive. An unknown name throws,
// which ends the test before end() could be read.
const FindTextKind& kindNamed(const std::vector<FindTextKind>& kinds, const std::string& name) {
    const auto found =
        std::find_if(kinds.begin(), kinds.end(), [&](const FindTextKind& kind) { return kind.name == name; });
    if (found == kinds.end()) throw std::out_of_range("no kind " + name);
    return *found;
}

bool beginsAHeadword(const std::string& prefix) {
    return std::any_of(headwords.begin(), headwords.end(),
                       [&](const std::string& headword) { return headword.starts_with(prefix); });
}

bool isInsideAHeadword(const std::string& text) {
    // The search starts at the second byte, so a text found only at the beginning does not count:
    // "it" is inside "kitab", "ki" is not.
    return std::any_of(headwords.begin(), headwords.end(),
                       [&](const std::string& headword) { return headword.find(text, 1) != std::string::npos; });
}

TEST(PickFindTextsTest, PrefixesBeginUsableHeadwordsAndHaveTheirLength) {
    const auto kinds = pickFindTexts(headwords, 25, 3, "qq");
    for (const auto& [name, characters] :
         {std::pair{"1 character", 1u}, {"2-char prefix", 2u}, {"3-char prefix", 3u}}) {
        const FindTextKind& kind = kindNamed(kinds, name);
        // There are only five usable headwords for 25 texts, so headwords must be picked
        // repeatedly.
        ASSERT_EQ(kind.texts.size(), 25u) << name;
        EXPECT_EQ(kind.isPrefix, characters > 1) << name;
        for (const std::string& text : kind.texts) {
            EXPECT_TRUE(beginsAHeadword(text)) << name << ": " << text;
            // Sizes are in bytes: a single character is its own pattern, and a longer text grows
            // by one for the "%", as "ki" does to "ki%".
            EXPECT_EQ(headwordPattern(text).size(), characters == 1 ? text.size() : text.size() + 1);
            EXPECT_EQ(text.find_first_of("%'"), std::string::npos)
                << "taken from a headword with a wildcard or quote: " << text;
            EXPECT_NE(text, "dar") << "taken from a headword shorter than four characters";
        }
    }
}

TEST(PickFindTextsTest, TheOtherKindsAreNoMatchPercentAndPercentInfix) {
    const auto kinds = pickFindTexts(headwords, 5, 3, "qq");
    EXPECT_EQ(kindNamed(kinds, "no match").texts, std::vector<std::string>{"qq"});
    EXPECT_EQ(kindNamed(kinds, "\"%\"").texts, std::vector<std::string>{"%"});
    for (const std::string& text : kindNamed(kinds, "\"%\" + 2 chars").texts) {
        ASSERT_TRUE(text.starts_with('%')) << text;
        // The leading "%" is cut off first, so "%it" is looked up as "it".
        EXPECT_TRUE(isInsideAHeadword(text.substr(1))) << text;
    }
}

TEST(PickFindTextsTest, TheSameSeedPicksTheSameTextsAndAnotherSeedOthers) {
    const auto once = pickFindTexts(headwords, 20, 9, "qq");
    const auto again = pickFindTexts(headwords, 20, 9, "qq");
    const auto other = pickFindTexts(headwords, 20, 10, "qq");
    EXPECT_EQ(kindNamed(once, "3-char prefix").texts, kindNamed(again, "3-char prefix").texts);
    // With 20 texts to compare, it is very unlikely that two seeds agree on all of them by chance.
    EXPECT_NE(kindNamed(once, "3-char prefix").texts, kindNamed(other, "3-char prefix").texts);
}

TEST(PickFindTextsTest, RefusesHeadwordsItCannotPickFrom) {
    // Each headword fails for a reason of its own, being too short, having a wildcard or having a
    // quote, so none is left to pick from.
    EXPECT_THROW(pickFindTexts({"ab", "a%bcd", "x'yzw"}, 3, 1, "qq"), std::invalid_argument);
}

}  // namespace
}  // namespace velorin::bench
