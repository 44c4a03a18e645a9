#include "store/Executor.h"
#include "store/threads/ParallelSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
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
    std::mt19937 random(GetParam().items);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> items;
    for (std::uint32_t i = 0; i < GetParam().items; ++i) items.emplace_back(random() % 1000, i);
    auto expected = items;
    std::sort(expected.begin(), expected.end());
    parallelSort(items, Executor(GetParam().threads), std::less<>());
    EXPECT_EQ(items, expected);
}

// Items in order, or in order run by run but not as a whole, as a table's rows often are.
TEST_P(ParallelSortTest, GivesWhatStdSortGivesForRunsInOrder) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> items;
    for (std::uint32_t i = 0; i < GetParam().items; ++i) items.emplace_back(i / 3, i);
    for (const std::size_t tailShare : {1U, 2U, 7U}) {  // the last 1/tailShare moved to the front
        auto rotated = items;
        std::rotate(rotated.begin(),
                    rotated.begin() + static_cast<std::ptrdiff_t>(rotated.size() - rotated.size() / tailShare),
                    rotated.end());
        auto expected = rotated;
        std::sort(expected.begin(), expected.end());
        parallelSort(rotated, Executor(GetParam().threads), std::less<>());
        EXPECT_EQ(rotated, expected) << tailShare;
    }
}

// A stretch in the middle of a longer list, sorted where it lies: the items around it stay as
// they were, whichever of the two buffers the last round merged into.
TEST_P(ParallelSortTest, SortsAStretchInPlace) {
    std::mt19937 random(GetParam().items + 1);
    constexpr std::size_t around = 100;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> items;
    for (std::size_t i = 0; i < GetParam().items + 2 * around; ++i)
        items.emplace_back(random() % 1000, static_cast<std::uint32_t>(i));
    auto expected = items;
    std::sort(expected.begin() + around, expected.end() - around);
    parallelSort(std::span(items.begin() + around, items.end() - around), Executor(GetParam().threads), std::less<>());
    EXPECT_EQ(items, expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ParallelSortTest,
                         ::testing::Values(SortCase{0, 4}, SortCase{1, 4}, SortCase{5000, 1}, SortCase{4095, 8},
                                           SortCase{8192, 2}, SortCase{30000, 3}, SortCase{50001, 5},
                                           SortCase{100000, 16}, SortCase{100000, 0}, SortCase{300000, 7}));

}  // namespace
}  // namespace velorin
