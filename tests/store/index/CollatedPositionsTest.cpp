#include "store/index/CollatedPositions.h"

#include "store/Executor.h"
#include "store/text/HeadwordOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {
namespace {

TEST(CollatedPositions, EqualTextsKeepTheirOrder) {
    const HeadwordOrder order(Alphabet::Zazaki);
    const std::vector<std::string_view> texts{"b", "a", "b", "\u00EA", "a", "e\u0302", "b"};
    for (const unsigned threads : {1U, 4U})
        EXPECT_EQ(collatedPositions(texts, order, Executor(threads)), (std::vector<std::uint32_t>{1, 4, 0, 2, 6, 3, 5}))
            << threads;
}

// Many texts, with repeats and canonically equal spellings, are keyed and sorted in runs at once:
// on any number of threads they come in the collator's order, equal texts in their own.
TEST(CollatedPositions, SortAsTheCollatorComparesOnAnyNumberOfThreads) {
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
    std::vector<std::uint32_t> expected(views.size());
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return order.less(views[a], views[b]); });
    for (const unsigned threads : {1U, 2U, 3U, 8U, 32U})
        EXPECT_EQ(collatedPositions(views, order, Executor(threads)), expected) << threads;
}

}  // namespace
}  // namespace velorin
