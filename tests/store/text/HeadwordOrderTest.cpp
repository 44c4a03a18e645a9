#include "store/text/HeadwordOrder.h"
#include "tests/support/TextRuleCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {
namespace {

using testing::OrderCase;

// The positions of the texts ordered by their sort keys, equal keys in the texts' order.
std::vector<std::uint32_t> keyedOrder(const HeadwordOrder& order, const std::vector<std::string_view>& texts) {
    HeadwordOrder::SortKeys sortKeys(order);
    std::vector<std::string_view> keys;
    keys.reserve(texts.size());
    for (const std::string_view text : texts) keys.push_back(sortKeys.of(text));
    std::vector<std::uint32_t> positions(texts.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    return positions;
}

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
        for (const std::uint32_t position : keyedOrder(order, texts)) sorted.emplace_back(texts[position]);
        EXPECT_EQ(sorted, c.ascending);
    }
    for (std::size_t i = 0; i + 1 < c.ascending.size(); ++i) {
        EXPECT_TRUE(order.less(c.ascending[i], c.ascending[i + 1])) << c.ascending[i] << " < " << c.ascending[i + 1];
        EXPECT_FALSE(order.less(c.ascending[i + 1], c.ascending[i])) << c.ascending[i + 1] << " < " << c.ascending[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Alphabets, HeadwordOrderTest, ::testing::ValuesIn(testing::orderCases()),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// Canonically equal spellings and repeats have equal keys, each key staying as it was while more
// are made.
TEST(HeadwordOrderSortKeys, EqualTextsHaveEqualKeys) {
    const HeadwordOrder order(Alphabet::Zazaki);
    HeadwordOrder::SortKeys keys(order);
    const std::string_view composed = keys.of("\u00EA");
    const std::string composedCopy(composed);
    const std::string_view decomposed = keys.of("e\u0302");
    const std::string_view b = keys.of("b");
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(b, keys.of("b"));
    EXPECT_NE(b, composed);
    for (int i = 0; i < 10000; ++i) keys.of("a text long enough to fill block after block of keys");
    EXPECT_EQ(composed, composedCopy);
}

// The UTF-8 of a code point below U+0800.
std::string utf8Of(char32_t c) {
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    return {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
}

// Texts of characters below U+0300 alone are keyed without normalization, every other text with
// it; both must order as the collator compares. The texts: every character up to U+02FF alone
// and after "a", words of letters the alphabets treat specially, with and without combining
// marks (which take the normalizing way), and ill-formed UTF-8, which reads as U+FFFD.
class HeadwordOrderKeys : public ::testing::TestWithParam<Alphabet> {};

TEST_P(HeadwordOrderKeys, OrderAsTheCollatorCompares) {
    std::vector<std::string> texts;
    for (char32_t c = 0x20; c < 0x300; ++c) {
        texts.push_back(utf8Of(c));
        texts.push_back("a" + utf8Of(c) + "b");
    }
    const std::vector<std::string> pieces{
        "i", "I", "ı", "İ", "î", "Î", "e",      "ê",      "E",      "c",      "ç",      "Ç",      "ş", "ğ",
        "ü", "û", "ö", "'", "-", " ", "\u0300", "\u0302", "\u0307", "\u0327", "\u0331", "\u0338", "é", "\u02FF"};
    for (const std::string& a : pieces)
        for (const std::string& b : pieces)
            for (const std::string& c : {std::string(), std::string("a"), std::string("I\u0307"), std::string("ı")})
                texts.emplace_back(a + b).append(c);
    for (const char* illFormed : {"\x80", "a\xC3", "\xC0\x80", "\xC1\xBF", "\xCC", "\xCB", "\xC2\x41", "\xCB\xC2\x80",
                                  "\xCC\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "e\xCC\x82\xCC"})
        texts.emplace_back(illFormed);

    const HeadwordOrder order(GetParam());
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    std::vector<std::uint32_t> expected(views.size());
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return order.less(views[a], views[b]); });
    EXPECT_EQ(keyedOrder(order, views), expected);
}

INSTANTIATE_TEST_SUITE_P(Alphabets, HeadwordOrderKeys, ::testing::Values(Alphabet::Zazaki, Alphabet::Turkish));

}  // namespace
}  // namespace velorin
