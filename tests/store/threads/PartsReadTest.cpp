#include "store/threads/PartsRead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace velorin {
namespace {

TEST(PartsRead, WaitsForEveryPartReadOnOtherThreads) {
    PartsRead parts(8);
    std::atomic<int> read{0};
    std::vector<std::jthread> readers;
    readers.reserve(8);
    for (int i = 0; i < 8; ++i) readers.emplace_back([&] { parts.read([&] { ++read; }); });
    EXPECT_TRUE(parts.wait());
    EXPECT_EQ(read, 8);
}

// The parts after a failed one are never started: waiting must end at the failure.
TEST(PartsRead, EndsTheWaitAtAFailedPartAndPassesItsErrorOn) {
    PartsRead parts(3);
    EXPECT_NO_THROW(parts.read([] {}));
    std::jthread failing(
        [&] { EXPECT_THROW(parts.read([] { throw std::runtime_error("damaged"); }), std::runtime_error); });
    EXPECT_FALSE(parts.wait());
}

TEST(PartsRead, NoPartsAreAllRead) {
    PartsRead parts(0);
    EXPECT_TRUE(parts.wait());
}

}  // namespace
}  // namespace velorin
