// The text rules' tables of cases against the store, over dictionaries written for each case.

#include "store/DictionaryStore.h"
#include "tests/support/DictionaryDescription.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TextRuleCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velorin {
namespace {

using testing::MatchCase;
using testing::OrderCase;

// Writes a database with just these headwords, in the given order and without meanings, then
// returns what the store lists for the pattern. The pattern is passed on as it is, so the caller
// adds the "%".
std::vector<std::string> listed(const DictionaryDirection& direction, const std::vector<std::string>& headwords,
                                const std::string& pattern) {
    DictionaryStore store(direction, "",
                          velorin::testing::writeTestDatabase(testing::dictionaryDescription(
                              {{direction, testing::numberedHeadwords(headwords), {}}})));
    store.open();
    const std::vector<std::string_view> words = store.listHeadwords(pattern);
    // The views are copied into strings while the store still exists, so the result can outlive
    // it.
    return {words.begin(), words.end()};
}

class StoreOrderTest : public ::testing::TestWithParam<OrderCase> {};

// The headwords are stored from the last to the first, and from the first to the last.
TEST_P(StoreOrderTest, ListsEveryHeadwordInTheAlphabetsOrder) {
    const OrderCase& c = GetParam();
    const std::vector<std::string> descending(c.ascending.rbegin(), c.ascending.rend());
    // The expected list is the same for both stored orders. A store that returned rows as they lie
    // in the file would pass with the first and fail with the second.
    for (const std::vector<std::string>& stored : {c.ascending, descending})
        EXPECT_EQ(listed(testing::directionOf(c.alphabet), stored, "%"), c.ascending);
}

// GoogleTest builds the test name from this text, so each case needs a unique name of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Alphabets, StoreOrderTest, ::testing::ValuesIn(testing::orderCases()),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

class StoreMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(StoreMatchTest, ListsTheHeadwordInBothDirectionsWhenItMatches) {
    const MatchCase& c = GetParam();
    for (const DictionaryDirection& direction : {ZazakiToTurkish, TurkishToZazaki}) {
        SCOPED_TRACE(direction.headwordTable);
        const std::vector<std::string> expected =
            c.listed ? std::vector<std::string>{c.headword} : std::vector<std::string>{};
        // The second headword, "zz", must stay out of the list in both outcomes, which shows that
        // the pattern really filters. A case whose find text matched "zz" would therefore fail.
        EXPECT_EQ(listed(direction, {c.headword, "zz"}, c.findText + "%"), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(FindTexts, StoreMatchTest, ::testing::ValuesIn(testing::matchCases()),
                         [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorin
