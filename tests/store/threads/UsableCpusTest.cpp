#include "store/threads/UsableCpus.h"

#include <gtest/gtest.h>

#include <sched.h>

namespace velorin {
namespace {

// A pinned process counts only its pinned CPUs: see the benchmark's PinnedCpus test.
TEST(UsableCpus, IsTheCountOfTheAffinityMask) {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
    EXPECT_EQ(usableCpuCount(), static_cast<unsigned>(CPU_COUNT(&mask)));
}

}  // namespace
}  // namespace velorin
