#include "store/LikePattern.h"
#include "tests/support/TextRuleCases.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin {
namespace {

struct LikeCase {
    std::string pattern;
    std::string text;
    bool matches;
};

std::ostream& operator<<(std::ostream& out, const LikeCase& c) {
    return out << "'" << c.text << "' LIKE '" << c.pattern << "' is " << (c.matches ? "true" : "false");
}

class LikePatternTest : public ::testing::TestWithParam<LikeCase> {};

TEST_P(LikePatternTest, MatchesAsTheDictionaryDefinesLike) {
    const LikeCase& c = GetParam();
    EXPECT_EQ(LikePattern(c.pattern).matches(c.text), c.matches);
}

INSTANTIATE_TEST_SUITE_P(
    Wildcards, LikePatternTest,
    ::testing::Values(LikeCase{"%", "", true}, LikeCase{"%", "any text", true}, LikeCase{"%%", "", true},
                      LikeCase{"ab%", "ab", true}, LikeCase{"ab%", "abc", true}, LikeCase{"ab%", "xab", false},
                      LikeCase{"%ab", "xxab", true}, LikeCase{"%ab", "abx", false}, LikeCase{"%b%", "abc", true},
                      LikeCase{"%b%", "ac", false}, LikeCase{"a%c%e", "abcde", true}, LikeCase{"a%c%e", "abcd", false},
                      LikeCase{"a%b%b", "ab", false}, LikeCase{"a%b%b", "abb", true}, LikeCase{"a%%b", "ab", true},
                      LikeCase{"%aa%aa", "aaa", false}, LikeCase{"%aa%aa", "aaaa", true}, LikeCase{"_", "a", true},
                      LikeCase{"_", "", false}, LikeCase{"_", "ab", false}, LikeCase{"a_c", "abc", true},
                      LikeCase{"a_c", "ac", false}, LikeCase{"%_", "", false}, LikeCase{"_%_", "ab", true},
                      LikeCase{"_%_", "a", false}, LikeCase{"%b_", "abc", true}, LikeCase{"%b_", "abcb", false},
                      LikeCase{"%b_d%", "abcbxd", true}, LikeCase{"%b_d%", "abcbx", false},
                      LikeCase{"%ab%", "aaab", true}, LikeCase{"ab", "ab", true}, LikeCase{"ab", "abc", false}));

INSTANTIATE_TEST_SUITE_P(Literals, LikePatternTest,
                         ::testing::Values(LikeCase{"", "", true}, LikeCase{"", "a", false},
                                           LikeCase{"[a]%", "[a]b", true}, LikeCase{"[a]%", "ab", false},
                                           LikeCase{"a*", "abc", false}, LikeCase{"a*", "a*", true},
                                           LikeCase{"a?", "ab", false}, LikeCase{"#", "1", false},
                                           LikeCase{"\\%", "\\x", true}, LikeCase{"\\%", "%", false},
                                           LikeCase{"o'%", "o'clock", true}, LikeCase{"\"q\"%", "\"q\" x", true},
                                           LikeCase{" a", "a", false}, LikeCase{"a ", "a", false}));

INSTANTIATE_TEST_SUITE_P(TurkishCase, LikePatternTest,
                         ::testing::Values(LikeCase{"AB%", "abc", true}, LikeCase{"ab%", "ABC", true},
                                           LikeCase{"I%", "ırmak", true}, LikeCase{"ı%", "Irmak", true},
                                           LikeCase{"I%", "ilik", false}, LikeCase{"i%", "Irmak", false},
                                           LikeCase{"\u0130%", "ilik", true}, LikeCase{"i%", "\u0130lik", true},
                                           LikeCase{"\u0131%", "\u0130lik", false},
                                           LikeCase{"\u00C7%", "\u00E7ay", true}, LikeCase{"\u015E%", "\u015Fey", true},
                                           LikeCase{"\u011E", "\u011F", true}, LikeCase{"\u00CA%", "\u00EAr", true},
                                           LikeCase{"\u00DC%", "\u00FCz\u00FCm", true}));

INSTANTIATE_TEST_SUITE_P(Accents, LikePatternTest,
                         ::testing::Values(LikeCase{"c%", "\u00E7ay", false}, LikeCase{"e%", "\u00EAr", false},
                                           LikeCase{"i%", "\u0131rmak", false}, LikeCase{"u%", "\u00FBr", false},
                                           LikeCase{"s%", "\u015Fey", false}, LikeCase{"g_", "\u011F", false},
                                           LikeCase{"_", "\u00EA", true}, LikeCase{"__", "\u00EA", false}));

INSTANTIATE_TEST_SUITE_P(Normalization, LikePatternTest,
                         ::testing::Values(LikeCase{"e\u0302%", "\u00EAr", true}, LikeCase{"\u00EA%", "e\u0302r", true},
                                           LikeCase{"_r", "e\u0302r", true}, LikeCase{"__r", "e\u0302r", false},
                                           LikeCase{"e%", "e\u0302r", false}, LikeCase{"E\u0302", "\u00EA", true},
                                           LikeCase{"q\u0302", "q\u0302", true}, LikeCase{"q_", "q\u0302", true},
                                           LikeCase{"_", "q\u0302", false}, LikeCase{"%\u0302", "q\u0302", true},
                                           LikeCase{"_", "\U0001F600", true},
                                           LikeCase{"%\U0001F600%", "a\U0001F600b", true}));

class LikePatternMatchCaseTest : public ::testing::TestWithParam<testing::MatchCase> {};

TEST_P(LikePatternMatchCaseTest, MatchesAsTheLookupListsHeadwords) {
    const testing::MatchCase& c = GetParam();
    EXPECT_EQ(LikePattern(c.findText + "%").matches(c.headword), c.listed);
}

INSTANTIATE_TEST_SUITE_P(FindTexts, LikePatternMatchCaseTest, ::testing::ValuesIn(testing::matchCases()),
                         [](const ::testing::TestParamInfo<testing::MatchCase>& info) {
                             return std::string(info.param.name);
                         });

struct PrefixCase {
    std::string pattern;
    std::string prefix;
    bool everyText;
};

class LikePatternPrefixTest : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(LikePatternPrefixTest, NamesTheLiteralBeginningOfEveryMatch) {
    const PrefixCase& c = GetParam();
    const LikePattern pattern(c.pattern);
    EXPECT_EQ(pattern.keyPrefix(), c.prefix);
    EXPECT_EQ(pattern.matchesEveryText(), c.everyText);
}

INSTANTIATE_TEST_SUITE_P(Prefixes, LikePatternPrefixTest,
                         ::testing::Values(PrefixCase{"%", "", true}, PrefixCase{"%%", "", true},
                                           PrefixCase{"", "", false}, PrefixCase{"_%", "", false},
                                           PrefixCase{"%a", "", false}, PrefixCase{"Ab%", "ab", false},
                                           PrefixCase{"ab_c%", "ab", false}, PrefixCase{"abc", "abc", false},
                                           PrefixCase{"Irmak%", "\u0131rmak", false},
                                           PrefixCase{"e\u0302%", "\u00EA", false}));

}  // namespace
}  // namespace velorin
