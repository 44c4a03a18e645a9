#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <utility>
#include <vector>

namespace velorin::bench {

using Duration = std::chrono::duration<double>;  // seconds

// Times one call of `action` on the steady clock.
template <class Action>
Duration timeOnce(Action&& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::steady_clock::now() - start;
}

// The median of the samples (the mean of the middle two for an even count); zero for none.
inline Duration median(std::vector<Duration> samples) {
    if (samples.empty()) return Duration::zero();
    const std::size_t middle = samples.size() / 2;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(middle), samples.end());
    const Duration upper = samples[middle];
    if (samples.size() % 2 == 1) return upper;
    const Duration lower = *std::max_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}

// How often a measurement repeats: at least `minRuns` times, then on while the samples so far
// take less than `budget` and there are fewer than `maxRuns`. Slow engines thus get a few runs
// and fast ones many, and a whole run of the benchmark stays within minutes.
struct SamplingPlan {
    int minRuns = 3;
    int maxRuns = 50;
    Duration budget = std::chrono::milliseconds(500);
    bool warmUp = true;  // one untimed run first, to fill caches
};

// Samples a measurement that times itself: `measure` returns the duration of the part that
// counts, leaving out its set-up and tear-down.
template <class Measure>
std::vector<Duration> sampleMeasured(const SamplingPlan& plan, Measure&& measure) {
    if (plan.warmUp) measure();
    std::vector<Duration> samples;
    Duration spent = Duration::zero();
    while (static_cast<int>(samples.size()) < plan.minRuns ||
           (static_cast<int>(samples.size()) < plan.maxRuns && spent < plan.budget)) {
        samples.push_back(measure());
        spent += samples.back();
    }
    return samples;
}

// Samples two self-timed measurements in turns, so that on a busy machine both meet the same
// load and their ratio stays fair. The plan's budget covers both.
template <class MeasureA, class MeasureB>
std::pair<std::vector<Duration>, std::vector<Duration>> sampleInTurns(const SamplingPlan& plan, MeasureA&& measureA,
                                                                      MeasureB&& measureB) {
    if (plan.warmUp) {
        measureA();
        measureB();
    }
    std::pair<std::vector<Duration>, std::vector<Duration>> samples;
    Duration spent = Duration::zero();
    while (static_cast<int>(samples.first.size()) < plan.minRuns ||
           (static_cast<int>(samples.first.size()) < plan.maxRuns && spent < plan.budget)) {
        samples.first.push_back(measureA());
        samples.second.push_back(measureB());
        spent += samples.first.back() + samples.second.back();
    }
    return samples;
}

// Samples `count` measurements in rounds: every round calls `sampleBlock(i)` for each i in
// order, which samples measurement i briefly, and measurement i keeps the samples of all its
// blocks. On a shared machine the same code runs up to twice as slow for phases of a fraction
// of a second (seen here); spread over every round, such a phase slows a minority of each
// measurement's samples instead of all of one's, and measurements next to each other in a
// round meet the same phases.
template <class SampleBlock>
std::vector<std::vector<Duration>> sampleInRounds(int rounds, std::size_t count, SampleBlock&& sampleBlock) {
    std::vector<std::vector<Duration>> samples(count);
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::vector<Duration> block = sampleBlock(i);
            samples[i].insert(samples[i].end(), block.begin(), block.end());
        }
    }
    return samples;
}

template <class Action>
std::vector<Duration> sample(const SamplingPlan& plan, Action&& action) {
    return sampleMeasured(plan, [&] { return timeOnce(action); });
}

}  // namespace velorin::bench
