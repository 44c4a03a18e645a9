#pragma once

#include "store/Executor.h"
#include "store/threads/BucketPlaces.h"
#include "store/threads/ParallelSort.h"
#include "store/threads/UnfilledArray.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velorin {

// The positions 0 .. count-1 ordered by the text of each, compared bytewise, and positions with
// equal texts by `tieLess`, on the executor's threads. The first eight bytes of every text, as
// one big-endian number, are kept beside its position: they settle most comparisons without a
// jump to the text itself, which among many texts is a cache miss each time. `textOf` and
// `tieLess` are called from several threads at once.
//
// The entries are first distributed into buckets by their texts' first two bytes, and each bucket
// is then sorted on its own: many texts fall into buckets small enough to be sorted within the
// cache, where one sort of them all passes over every entry once per halving of their number.
// The buckets are sorted at once, a bucket too big for one thread's share with every thread.
template <typename TextOf, typename TieLess>
std::vector<std::uint32_t> sortedByText(std::uint32_t count, TextOf textOf, TieLess tieLess, const Executor& executor) {
    struct Entry {
        std::uint64_t prefix;
        std::uint32_t position;
    };
    UnfilledArray<Entry> entries(count);
    executor.forEachInChunks(count, [&](std::size_t position) {
        const std::string_view text = textOf(static_cast<std::uint32_t>(position));
        std::uint64_t prefix = 0;
        for (std::size_t byte = 0; byte < sizeof prefix; ++byte)
            prefix = prefix << 8 | (byte < text.size() ? static_cast<unsigned char>(text[byte]) : 0U);
        entries[position] = {prefix, static_cast<std::uint32_t>(position)};
    });
    const auto less = [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        const int order = textOf(a.position).compare(textOf(b.position));
        return order != 0 ? order < 0 : tieLess(a.position, b.position);
    };

    // The parts of the entries are distributed at once, each keeping its entries' order.
    constexpr unsigned bucketBits = 16;
    constexpr std::size_t buckets = std::size_t{1} << bucketBits;
    constexpr std::size_t minimumPart = buckets;  // fewer entries are not worth a part's counts
    const std::size_t parts = std::clamp<std::size_t>(count / minimumPart, 1, executor.threads());
    const auto visitPart = [&](std::size_t part, auto visit) {
        for (std::size_t i = count * part / parts; i < count * (part + 1) / parts; ++i)
            visit(static_cast<std::size_t>(entries[i].prefix >> (64 - bucketBits)), entries[i]);
    };
    BucketPlaces places(parts, buckets, visitPart, executor);
    UnfilledArray<Entry> distributed(count);
    places.distribute(
        visitPart, [&](std::uint32_t place, const Entry& entry) { distributed[place] = entry; }, executor);
    const std::vector<std::uint32_t>& bucketBegins = places.bucketBegins();
    entries = {};

    // The buckets in tasks of consecutive buckets, a few tasks per thread; a bucket of more than
    // one thread's share is a task of its own, sorted with every thread.
    struct Task {
        std::size_t firstBucket;
        std::size_t endBucket;
        bool big;
    };
    const unsigned workers = executor.threads();
    const std::size_t taskShare = std::max<std::size_t>(count / (4 * workers), 1);
    std::vector<Task> tasks;
    std::size_t taskBucket = 0;  // the first bucket of the task being gathered
    for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
        const bool big = workers > 1 && bucketBegins[bucket + 1] - bucketBegins[bucket] > count / workers;
        if (big && taskBucket < bucket) tasks.push_back({taskBucket, bucket, false});
        if (big || bucketBegins[bucket + 1] - bucketBegins[taskBucket] >= taskShare || bucket + 1 == buckets) {
            tasks.push_back({big ? bucket : taskBucket, bucket + 1, big});
            taskBucket = bucket + 1;
        }
    }
    const auto at = [&](std::size_t i) { return distributed.begin() + i; };
    executor.run(tasks.size(), [&](std::size_t task) {
        if (tasks[task].big) return;
        for (std::size_t bucket = tasks[task].firstBucket; bucket < tasks[task].endBucket; ++bucket)
            std::sort(at(bucketBegins[bucket]), at(bucketBegins[bucket + 1]), less);
    });
    for (const Task& task : tasks) {
        if (!task.big) continue;
        parallelSort(std::span(at(bucketBegins[task.firstBucket]), at(bucketBegins[task.endBucket])), executor, less);
    }

    std::vector<std::uint32_t> positions(count);
    executor.forEachInChunks(count, [&](std::size_t i) { positions[i] = distributed[i].position; });
    return positions;
}

}  // namespace velorin
