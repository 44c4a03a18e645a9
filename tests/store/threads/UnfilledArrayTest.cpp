#include "store/threads/UnfilledArray.h"

#include "store/Executor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string_view>
#include <utility>

namespace velorin {
namespace {

TEST(UnfilledArrayTest, HoldsWhatThreadsWrite) {
    for (const std::size_t size : {0U, 1U, 5000U, 300000U}) {
        UnfilledArray<std::pair<std::uint32_t, std::string_view>> items(size);
        ASSERT_EQ(items.size(), size);
        ASSERT_EQ(items.end() - items.begin(), static_cast<std::ptrdiff_t>(size));
        Executor(4).forEachInChunks(size, [&](std::size_t i) { items[i] = {static_cast<std::uint32_t>(i), "x"}; });
        std::uint64_t sum = 0;
        for (const auto& [number, text] : items) {
            sum += number;
            EXPECT_EQ(text, "x");
        }
        EXPECT_EQ(sum, size * (size == 0 ? 0 : size - 1) / 2) << size;
    }
}

// A moved-from array is empty, so that freeing a temporary by assigning an empty one leaves
// nothing behind that looks like items. (What a move leaves is the point here, hence the reads
// after the moves.)
TEST(UnfilledArrayTest, LeavesTheMovedFromArrayEmpty) {
    UnfilledArray<std::uint32_t> first(3);
    std::iota(first.begin(), first.end(), 7U);
    UnfilledArray<std::uint32_t> second(std::move(first));
    EXPECT_EQ(first.size(), 0U);  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    ASSERT_EQ(second.size(), 3U);
    EXPECT_EQ(second[2], 9U);
    UnfilledArray<std::uint32_t> third;
    third = std::move(second);
    EXPECT_EQ(second.size(), 0U);  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    ASSERT_EQ(third.size(), 3U);
    EXPECT_EQ(third[0], 7U);
    third = {};
    EXPECT_EQ(third.size(), 0U);
    EXPECT_EQ(third.begin(), third.end());
}

}  // namespace
}  // namespace velorin
