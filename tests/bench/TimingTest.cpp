/*
 * Checks the median and the sampling loops without relying on how fast the machine is. Where a
 * test needs particular durations, its measurement reports them itself, and the budgets are chosen
 * so that it is clear which limit of a plan ends the loop. Letters and counters record the order
 * and number of calls, warm-up included.
 */
#include "bench/Timing.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace velorin::bench {
namespace {

// Converts without a cast only because Duration counts in floating point; with an integer count
// this would not compile.
Duration ms(double milliseconds) { return std::chrono::duration<double, std::milli>(milliseconds); }

struct MedianCase {
    std::vector<double> samplesMs;
    double expectedMs;

    friend std::ostream& operator<<(std::ostream& out, const MedianCase& c) {
        out << "median of {";
        for (double sample : c.samplesMs) out << ' ' << sample;
        return out << " } is " << c.expectedMs;
    }
};

class MedianTest : public ::testing::TestWithParam<MedianCase> {};

TEST_P(MedianTest, IsTheMiddleOfTheSortedSamples) {
    std::vector<Duration> samples;
    for (double sample : GetParam().samplesMs) samples.push_back(ms(sample));
    const double medianMs = std::chrono::duration<double, std::milli>(median(samples)).count();
    EXPECT_DOUBLE_EQ(medianMs, GetParam().expectedMs);
}

// An even count averages the middle two: {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 =
// 2.5. No samples give 0.
INSTANTIATE_TEST_SUITE_P(Samples, MedianTest,
                         ::testing::Values(MedianCase{{}, 0}, MedianCase{{7}, 7}, MedianCase{{9, 1, 5}, 5},
                                           MedianCase{{4, 1, 3, 2}, 2.5}, MedianCase{{10, 10, 1, 10}, 10},
                                           MedianCase{{100, 1, 2}, 2}));

TEST(SamplingTest, RunsAtLeastMinRunsAndWarmsUpOnce) {
    int calls = 0;
    // The fields are the least runs, the most runs, the budget and whether to warm up. Four kept
    // samples and one discarded warm-up make five calls.
    const SamplingPlan plan{4, 4, std::chrono::hours(1), true};
    const auto samples = sample(plan, [&] { ++calls; });
    EXPECT_EQ(samples.size(), 4u);
    EXPECT_EQ(calls, 5);
}

TEST(SamplingTest, StopsAtMaxRunsWithinTheBudget) {
    int calls = 0;
    const SamplingPlan plan{1, 7, std::chrono::hours(1), false};
    EXPECT_EQ(sample(plan, [&] { ++calls; }).size(), 7u);
    EXPECT_EQ(calls, 7);
}

TEST(SamplingTest, StopsAfterMinRunsOnceTheBudgetIsSpent) {
    // With nothing to spend, only the minimum of two keeps the loop going, far short of 1000.
    const SamplingPlan plan{2, 1000, Duration::zero(), false};
    EXPECT_EQ(sampleMeasured(plan, [] { return ms(1); }).size(), 2u);
}

TEST(SamplingTest, KeepsTheDurationThatTheMeasurementReports) {
    const SamplingPlan plan{3, 3, std::chrono::hours(1), false};
    const auto samples = sampleMeasured(plan, [] { return ms(2); });
    ASSERT_EQ(samples.size(), 3u);
    for (const Duration& sample : samples) EXPECT_DOUBLE_EQ(sample.count(), ms(2).count());
}

TEST(SamplingTest, InTurnsAlternatesTheTwoAndCountsBothInTheBudget) {
    std::string order;
    // The times of both count: with the 3 ms of the first alone, it would take four pairs to reach
    // 10 ms.
    const SamplingPlan plan{2, 100, ms(10), true};
    const auto [a, b] = sampleInTurns(
        plan,
        [&] {
            order += 'a';
            return ms(3);
        },
        [&] {
            order += 'b';
            return ms(2);
        });
    // Warm-up, then pairs until 10 ms are spent: 5 ms per pair, so two pairs.
    EXPECT_EQ(order, "ababab");
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_DOUBLE_EQ(a.front().count(), ms(3).count());
    EXPECT_DOUBLE_EQ(b.front().count(), ms(2).count());
}

TEST(SamplingTest, InRoundsVisitsEveryMeasurementEachRoundAndKeepsItsBlocksTogether) {
    std::string order;
    int block = 0;
    const auto samples = sampleInRounds(3, 2, [&](std::size_t i) {
        order += static_cast<char>('a' + i);
        // The running number of the call becomes its duration, so calls 1, 3 and 5 are index 0's
        // with one sample each, and 2, 4 and 6 are index 1's with two.
        ++block;
        return std::vector<Duration>(i + 1, ms(block));
    });
    EXPECT_EQ(order, "ababab");
    ASSERT_EQ(samples.size(), 2u);
    const auto inMs = [](const std::vector<Duration>& durations) {
        std::vector<double> values;
        values.reserve(durations.size());
        for (const Duration& d : durations) values.push_back(std::chrono::duration<double, std::milli>(d).count());
        return values;
    };
    EXPECT_EQ(inMs(samples[0]), (std::vector<double>{1, 3, 5}));
    EXPECT_EQ(inMs(samples[1]), (std::vector<double>{2, 2, 4, 4, 6, 6}));
}

}  // namespace
}  // namespace velorin::bench
