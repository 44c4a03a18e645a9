#include "store/Executor.h"
#include "store/index/TextArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

namespace velorin {
namespace {

struct EndsCase {
    std::size_t texts;
    std::uint32_t firstStart;
    unsigned threads;
};

void PrintTo(const EndsCase& c, std::ostream* out) {
    *out << c.texts << " texts from " << c.firstStart << " on " << c.threads << " threads";
}

class RunningEndsTest : public ::testing::TestWithParam<EndsCase> {};

// Lengths of every size up to a few hundred bytes, a run of empty texts among them, on one run
// and on several, each ending where the one before it does.
TEST_P(RunningEndsTest, GivesWhereEachTextEnds) {
    const EndsCase& c = GetParam();
    std::mt19937 random(static_cast<std::uint32_t>(c.texts));
    std::vector<std::uint32_t> ends{c.firstStart};
    for (std::size_t i = 0; i < c.texts; ++i) ends.push_back(i % 1000 < 10 ? 0 : random() % 300);
    std::vector<std::uint32_t> expected = ends;
    for (std::size_t i = 1; i < expected.size(); ++i) expected[i] += expected[i - 1];
    runningEnds(ends, Executor(c.threads));
    EXPECT_EQ(ends, expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RunningEndsTest,
                         ::testing::Values(EndsCase{0, 0, 4}, EndsCase{0, 7, 1}, EndsCase{1, 5, 4},
                                           EndsCase{1000, 0, 1}, EndsCase{70000, 3, 4}, EndsCase{300001, 0, 1},
                                           EndsCase{300001, 11, 6}, EndsCase{1000000, 0, 15}));

// Beyond 4 GiB in the first run, in a later one, and only in the sum of the runs.
TEST(RunningEnds, RaisesBeyondFourGiB) {
    constexpr std::uint32_t most = std::numeric_limits<std::uint32_t>::max();
    for (const unsigned threads : {1U, 4U}) {
        const Executor executor(threads);
        std::vector<std::uint32_t> first{1, most, 0};
        EXPECT_THROW(runningEnds(first, executor), std::length_error) << threads;
        std::vector<std::uint32_t> late(400000, 1);
        late[399000] = most - 1000;
        EXPECT_THROW(runningEnds(late, executor), std::length_error) << threads;
        std::vector<std::uint32_t> spread(400001, most / 300000);
        spread[0] = 0;
        EXPECT_THROW(runningEnds(spread, executor), std::length_error) << threads;
        std::vector<std::uint32_t> fits{most - 2, 1, 1};
        runningEnds(fits, executor);
        EXPECT_EQ(fits, (std::vector<std::uint32_t>{most - 2, most - 1, most})) << threads;
    }
}

}  // namespace
}  // namespace velorin
