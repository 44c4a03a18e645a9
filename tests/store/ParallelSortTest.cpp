/*
 * Sorts the same pseudo-random pairs with parallelSort and with std::sort and expects identical
 * results, for sizes from nothing to 300000 items and various thread counts. The index in each
 * pair is unique, so just one result is right and the two can be compared item by item.
 */
#include "store/ParallelSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace velorin {
namespace {

struct SortCase {
    std::size_t items;
    unsigned threads;
};

void PrintTo(const SortCase& c, std::ostream* out) { *out << c.items << " items on " << c.threads << " threads"; }

class ParallelSortTest : public ::testing::TestWithParam<SortCase> {};

// Keys with many repeats, ties broken by the position: the order is total, as the store's are.
TEST_P(ParallelSortTest, GivesWhatStdSortGives) {
    // Seeding with the item count gives a case the same data on every run, so a failure can be
    // repeated.
    std::mt19937 random(GetParam().items);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> items;
    // Only 1000 keys are possible, so 300000 items hold about 300 of each.
    for (std::uint32_t i = 0; i < GetParam().items; ++i) items.emplace_back(random() % 1000, i);
    auto expected = items;
    std::sort(expected.begin(), expected.end());
    parallelSort(items, GetParam().threads, std::less<>());
    EXPECT_EQ(items, expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ParallelSortTest,
                         ::testing::Values(SortCase{0, 4}, SortCase{1, 4}, SortCase{5000, 1}, SortCase{4095, 8},
                                           SortCase{8192, 2}, SortCase{30000, 3}, SortCase{50001, 5},
                                           SortCase{100000, 16}, SortCase{100000, 0},
                                           SortCase{300000, 7}));

}  // namespace
}  // namespace velorin
