/*
 * Compares usableCpuCount() before, during and after the life of a PinnedCpus object, which is how
 * the tests see a pin take hold, reach a newly started thread and end.
 */
#include "bench/PinnedCpus.h"
#include "store/threads/UsableCpus.h"

#include <gtest/gtest.h>

#include <thread>

namespace velorin::bench {
namespace {

TEST(PinnedCpus, NarrowsWhatTheThreadAndItsNewThreadsMayUseAndGivesItBack) {
    const unsigned all = usableCpuCount();
    for (const int count : {1, 2}) {
        if (all < static_cast<unsigned>(count)) GTEST_SKIP() << "the process may use fewer than " << count << " CPUs";
        {
            const PinnedCpus pinned(count);
            if (!pinned.pinned()) GTEST_SKIP() << "the process may not change its CPU affinity";
            EXPECT_EQ(usableCpuCount(), static_cast<unsigned>(count));
            unsigned inStartedThread = 0;
            // A new thread inherits the affinity of the thread that starts it. join() ends it
            // before inStartedThread is read, and the pin lasts until the block closes.
            std::thread([&] { inStartedThread = usableCpuCount(); }).join();
            EXPECT_EQ(inStartedThread, static_cast<unsigned>(count));
        }
        EXPECT_EQ(usableCpuCount(), all);
    }
}

TEST(PinnedCpus, PinsNothingToMoreCpusThanTheThreadMayUse) {
    const unsigned all = usableCpuCount();
    const PinnedCpus pinned(static_cast<int>(all) + 1);
    EXPECT_FALSE(pinned.pinned());
    EXPECT_EQ(usableCpuCount(), all);
}

}  // namespace
}  // namespace velorin::bench
