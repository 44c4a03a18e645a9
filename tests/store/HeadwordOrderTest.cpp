/*
 * Checks how headwords are ordered in the Zazaki and Turkish alphabets. A table of cases feeds one
 * parameterized test, which hands the texts over backwards, turns the returned positions back into
 * texts and compares them with the expected list, then asks less about each neighbouring pair.
 * Texts that compare equal can't stand in that table, whose lists must rise strictly, so a
 * separate test covers them.
 */
#include "store/HeadwordOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velorin {
namespace {

struct OrderCase {
    // Ends up in the test's name, so it must be unique in the table and hold only characters that
    // GoogleTest allows there.
    const char* name;
    Alphabet alphabet;
    std::vector<std::string> ascending;
};

class HeadwordOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Each case lists texts in their expected order: sorting any shuffle of them gives them back,
// and every text comes strictly before the next.
TEST_P(HeadwordOrderTest, SortsInTheAlphabetsOrder) {
    const OrderCase& c = GetParam();
    const HeadwordOrder order(c.alphabet);
    // Views into the parameter's strings, which outlive the test body. Turned round so that a sort
    // that leaves its input as it is fails.
    std::vector<std::string_view> reversed(c.ascending.rbegin(), c.ascending.rend());
    const std::vector<std::uint32_t> positions = order.sortedPositions(reversed);
    std::vector<std::string> sorted;
    // A position is an index into the input, not a rank: "a", "ab", "abc" go in as "abc", "ab",
    // "a" and must give 2, 1, 0.
    for (const std::uint32_t position : positions) sorted.emplace_back(reversed[position]);
    EXPECT_EQ(sorted, c.ascending);
    for (std::size_t i = 0; i + 1 < c.ascending.size(); ++i)
        EXPECT_TRUE(order.less(c.ascending[i], c.ascending[i + 1])) << c.ascending[i] << " < " << c.ascending[i + 1];
}

// The second letters decide what a case proves. "ça" after "cz" shows that ç is a letter of its
// own, since as an accented c it would come first by its a. "î" before "ia" in Turkish shows the
// opposite: there it is only an i with an accent.
INSTANTIATE_TEST_SUITE_P(
    Alphabets, HeadwordOrderTest,
    ::testing::Values(
        OrderCase{"ZazakiCedilla", Alphabet::Zazaki, {"cz", "\u00E7a", "da"}},
        OrderCase{"ZazakiCircumflexE", Alphabet::Zazaki, {"ez", "\u00EAa", "fa"}},
        OrderCase{"ZazakiIs", Alphabet::Zazaki, {"hz", "\u0131z", "ia", "iz", "\u00EEa", "ja"}},
        OrderCase{"ZazakiCircumflexU", Alphabet::Zazaki, {"uz", "\u00FBa", "va"}},
        OrderCase{"ZazakiBreveAndSedilla", Alphabet::Zazaki, {"gz", "\u011Fa", "ha", "sz", "\u015Fa", "ta"}},
        OrderCase{"ZazakiQWX", Alphabet::Zazaki, {"pa", "qa", "ra", "wa", "xa", "ya", "za"}},
        OrderCase{"ZazakiCapitals", Alphabet::Zazaki, {"\u00C7a", "d", "I", "i", "\u0130b", "\u00CE"}},
        OrderCase{"TurkishLetters", Alphabet::Turkish,
                  {"cz", "\u00E7a", "da", "gz", "\u011Fa", "ha", "\u0131z", "ia", "oz", "\u00F6a", "pa", "sz",
                   "\u015Fa", "uz", "\u00FCa", "va"}},
        OrderCase{"TurkishCapitalIs", Alphabet::Turkish, {"I", "Iz", "i", "\u0130z"}},
        OrderCase{"TurkishCircumflexIsAnAccent", Alphabet::Turkish, {"i", "\u00EE", "ia"}},
        OrderCase{"CaseOnlyBreaksTies", Alphabet::Zazaki, {"ab", "Ab", "ac", "AC"}},
        OrderCase{"LowerCaseFirst", Alphabet::Turkish, {"\u00E7", "\u00C7", "\u015Fey", "\u015Eey"}},
        OrderCase{"ShorterFirst", Alphabet::Zazaki, {"a", "ab", "abc"}},
        OrderCase{"DecomposedCollatesAsComposed", Alphabet::Zazaki, {"ez", "e\u0302a", "fa"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(HeadwordOrderStability, EqualTextsKeepTheirOrder) {
    const HeadwordOrder order(Alphabet::Zazaki);
    // The two spellings of ê, at 3 and 5, count as equal, so they stay in input order just as the
    // a's at 1 and 4 and the b's at 0, 2 and 6 do.
    const std::vector<std::string_view> texts{"b", "a", "b", "\u00EA", "a", "e\u0302", "b"};
    EXPECT_EQ(order.sortedPositions(texts), (std::vector<std::uint32_t>{1, 4, 0, 2, 6, 3, 5}));
}

}  // namespace
}  // namespace velorin
