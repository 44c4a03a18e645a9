#include "store/text/HeadwordOrder.h"
#include "tests/support/TextRuleCases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velorin {
namespace {

using testing::OrderCase;

class HeadwordOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Each case lists texts in their expected order: sorting them from either end gives them back,
// and every text comes strictly before the next, never after it.
TEST_P(HeadwordOrderTest, SortsInTheAlphabetsOrder) {
    const OrderCase& c = GetParam();
    const HeadwordOrder order(c.alphabet);
    const std::vector<std::string_view> ascending(c.ascending.begin(), c.ascending.end());
    const std::vector<std::string_view> descending(c.ascending.rbegin(), c.ascending.rend());
    for (const std::vector<std::string_view>& texts : {ascending, descending}) {
        std::vector<std::string> sorted;
        for (const std::uint32_t position : order.sortedPositions(texts, 1)) sorted.emplace_back(texts[position]);
        EXPECT_EQ(sorted, c.ascending);
    }
    for (std::size_t i = 0; i + 1 < c.ascending.size(); ++i) {
        EXPECT_TRUE(order.less(c.ascending[i], c.ascending[i + 1])) << c.ascending[i] << " < " << c.ascending[i + 1];
        EXPECT_FALSE(order.less(c.ascending[i + 1], c.ascending[i])) << c.ascending[i + 1] << " < " << c.ascending[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Alphabets, HeadwordOrderTest, ::testing::ValuesIn(testing::orderCases()),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(HeadwordOrderStability, EqualTextsKeepTheirOrder) {
    const HeadwordOrder order(Alphabet::Zazaki);
    const std::vector<std::string_view> texts{"b", "a", "b", "\u00EA", "a", "e\u0302", "b"};
    EXPECT_EQ(order.sortedPositions(texts, 1), (std::vector<std::uint32_t>{1, 4, 0, 2, 6, 3, 5}));
}

// Many texts, with repeats and canonically equal spellings, are keyed and sorted in runs at once.
TEST(HeadwordOrderStability, SortsAlikeOnAnyNumberOfThreads) {
    const HeadwordOrder order(Alphabet::Turkish);
    const std::vector<std::string> pieces{"a", "ç", "c\u0327", "ı", "I", "i", "İ", "ö", "ş", "s", "g", "ğ", "'"};
    std::vector<std::string> texts;
    for (std::size_t i = 0; texts.size() < 20000; ++i) {
        std::string text;
        for (std::size_t n = i; n > 0; n /= pieces.size()) text += pieces[n % pieces.size()];
        texts.push_back(text);
        if (i % 5 == 0) texts.push_back(text);
    }
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    const std::vector<std::uint32_t> one = order.sortedPositions(views, 1);
    for (const unsigned threads : {2U, 3U, 8U, 32U}) EXPECT_EQ(order.sortedPositions(views, threads), one) << threads;
}

}  // namespace
}  // namespace velorin
