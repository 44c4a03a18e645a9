/*
 * Compares usableCpuCount with the CPU affinity mask that the scheduler reports. One test narrows
 * the mask to one CPU and then to two through a guard object that puts the old mask back, the
 * other takes the mask as it finds it.
 */
#include "store/UsableCpus.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace velorin {
namespace {

// Pins the process to some of its CPUs for the test and gives it back the rest after.
class Pinned {
public:
    explicit Pinned(int cpus) {
        sched_getaffinity(0, sizeof original_, &original_);
        cpu_set_t narrower;
        CPU_ZERO(&narrower);
        // Picks from the CPUs already allowed, lowest first: from 2, 3 and 5 a request for two
        // keeps 2 and 3. If there are fewer than asked for, it keeps them all, which originalCount
        // reveals.
        for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < cpus; ++cpu) {
            if (CPU_ISSET(cpu, &original_)) {
                CPU_SET(cpu, &narrower);
                ++kept;
            }
        }
        pinned_ = sched_setaffinity(0, sizeof narrower, &narrower) == 0;
    }
    ~Pinned() { sched_setaffinity(0, sizeof original_, &original_); }
    // A copy would set the old mask again at its own end, perhaps while another guard is in force.
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;

    bool pinned() const { return pinned_; }
    int originalCount() const { return CPU_COUNT(&original_); }

private:
    cpu_set_t original_{};
    bool pinned_ = false;
};

TEST(UsableCpus, CountsTheCpusOfTheAffinityMask) {
    for (const int cpus : {1, 2}) {
        // Destroyed at the end of each round, also when a skip returns early, so the next round
        // starts from the full mask.
        const Pinned pinned(cpus);
        if (!pinned.pinned()) GTEST_SKIP() << "the process may not change its CPU affinity";
        if (pinned.originalCount() < cpus) GTEST_SKIP() << "the process may use fewer than " << cpus << " CPUs";
        EXPECT_EQ(usableCpuCount(), static_cast<unsigned>(cpus));
    }
}

TEST(UsableCpus, IsTheWholeMaskWhenNotPinned) {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
    EXPECT_EQ(usableCpuCount(), static_cast<unsigned>(CPU_COUNT(&mask)));
}

}  // namespace
}  // namespace velorin
