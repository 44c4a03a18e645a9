/*
 * Checks two functions that undo each other: meaningItem puts a number, a dot and a blank before a
 * meaning, and meaningOfItem takes them off again. One table sends each pair both ways; the other
 * feeds meaningOfItem texts without such a prefix, which must come back whole.
 */
#include "lookup/MeaningItem.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

namespace velorin {
namespace {

struct ItemCase {
    std::size_t number;
    std::string_view meaning;
    std::string_view item;
};

class MeaningItemTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(MeaningItemTest, NumbersTheMeaningAndGivesItBack) {
    const ItemCase& c = GetParam();
    EXPECT_EQ(meaningItem(c.number, c.meaning), c.item);
    EXPECT_EQ(meaningOfItem(c.item), c.meaning);
}

// One number goes and no more: "3. 4. ev" gives back "4. ev". Blanks after the first one belong to
// the meaning, so "2.  su " gives " su ".
INSTANTIATE_TEST_SUITE_P(Items, MeaningItemTest,
                         ::testing::Values(ItemCase{1, "su", "1. su"}, ItemCase{9, "ekmek", "9. ekmek"},
                                           ItemCase{10, "ev", "10. ev"}, ItemCase{12, "kedi", "12. kedi"},
                                           ItemCase{100, "x", "100. x"}, ItemCase{12345, "y", "12345. y"},
                                           ItemCase{1, "", "1. "}, ItemCase{2, " su ", "2.  su "},
                                           ItemCase{3, "4. ev", "3. 4. ev"}, ItemCase{4, "12", "4. 12"},
                                           ItemCase{5, ".", "5. ."}, ItemCase{6, "\tçay", "6. \tçay"}));

class TextWithoutNumberTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(TextWithoutNumberTest, IsGivenBackUnchanged) { EXPECT_EQ(meaningOfItem(GetParam()), GetParam()); }

// Each text misses one part of the prefix: "1.su" has no blank, "1 su" no dot, ". su" no digits,
// and " 1. su" does not start with its digit.
INSTANTIATE_TEST_SUITE_P(Texts, TextWithoutNumberTest,
                         ::testing::Values("", "su", "1.su", "1 su", ". su", "a1. su", "12", "12.", " 1. su"));

}  // namespace
}  // namespace velorin
