/*
 * Checks how ItemRuns cuts a count of items into consecutive runs, each case giving the run count
 * it expects. The runs must start at 0, join without gaps and differ in length by at most one.
 */
#include "store/threads/ItemRuns.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

struct RunsCase {
    std::size_t items;
    unsigned threads;
    std::size_t minimumRun;
    std::size_t runs;
};

void PrintTo(const RunsCase& c, std::ostream* out) {
    *out << c.items << " items, " << c.threads << " threads, runs of at least " << c.minimumRun;
}

class ItemRunsTest : public ::testing::TestWithParam<RunsCase> {};

TEST_P(ItemRunsTest, CoverEveryItemOnceInOrderInRunsOfAboutEqualLength) {
    const RunsCase& c = GetParam();
    const ItemRuns runs(c.items, c.threads, c.minimumRun);
    // Stops here on a mismatch, since a count of zero would make count() - 1 below wrap around.
    ASSERT_EQ(runs.count(), c.runs);
    EXPECT_EQ(runs.first(0), 0U);
    EXPECT_EQ(runs.end(runs.count() - 1), c.items);
    for (std::size_t run = 0; run < runs.count(); ++run) {
        if (run > 0) {
            EXPECT_EQ(runs.first(run), runs.end(run - 1));
        }
        const std::size_t length = runs.end(run) - runs.first(run);
        // For 1001 items in 60 runs the bounds are 16 and 17.
        EXPECT_GE(length, c.items / c.runs);
        EXPECT_LE(length, c.items / c.runs + 1);
    }
}

// With several threads the cases expect four runs per thread, but no more than items / minimumRun
// and at least one: 5000 / 1024 gives 4.
INSTANTIATE_TEST_SUITE_P(Items, ItemRunsTest,
                         ::testing::Values(RunsCase{0, 1, 1, 1}, RunsCase{0, 8, 1, 1}, RunsCase{1000, 1, 1, 1},
                                           RunsCase{3, 8, 1, 3}, RunsCase{1000, 2, 1, 8}, RunsCase{1001, 15, 1, 60},
                                           RunsCase{51211, 15, 1, 60}, RunsCase{5000, 8, 1024, 4},
                                           RunsCase{1000, 8, 1024, 1}, RunsCase{1000000, 15, 1024, 60},
                                           RunsCase{1000000, 1, 1024, 1}));

}  // namespace
}  // namespace velorin
