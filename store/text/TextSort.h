#pragma once

#include "store/threads/ParallelSort.h"
#include "store/threads/ParallelTasks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velorin {

// The positions 0 .. count-1 ordered by the text of each, compared bytewise, and positions with
// equal texts by `tieLess`, on up to `threads` threads. The first eight bytes of every text, as
// one big-endian number, are kept beside its position: they settle most comparisons without a
// jump to the text itself, which at a million texts is a cache miss each time. `textOf` and
// `tieLess` are called from several threads at once.
//
// The entries are first distributed into buckets by their texts' first two bytes, and each bucket
// is then sorted on its own: a million texts fall into buckets of a few hundred or thousand,
// each sorted within the cache, where one sort of them all passes over every entry some twenty
// times. The buckets are sorted at once, a bucket too big for one thread's share with every
// thread.
template <typename TextOf, typename TieLess>
std::vector<std::uint32_t> sortedByText(std::uint32_t count, TextOf textOf, TieLess tieLess, unsigned threads) {
    struct Entry {
        std::uint64_t prefix;
        std::uint32_t position;
    };
    std::vector<Entry> entries(count);
    forEachInChunks(count, threads, [&](std::size_t position) {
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

    // Each part of the entries counts its entries per bucket, and so knows where in the bucket
    // its own go: the parts are distributed at once, each keeping its entries' order.
    constexpr unsigned bucketBits = 16;
    constexpr std::size_t buckets = std::size_t{1} << bucketBits;
    const auto bucketOf = [](const Entry& entry) {
        return static_cast<std::size_t>(entry.prefix >> (64 - bucketBits));
    };
    constexpr std::size_t minimumPart = buckets;  // fewer entries are not worth a part's counts
    const std::size_t parts = std::clamp<std::size_t>(count / minimumPart, 1, std::max(threads, 1U));
    const auto partBegin = [&](std::size_t part) { return count * part / parts; };
    std::vector<std::vector<std::uint32_t>> nextOfPart(parts, std::vector<std::uint32_t>(buckets));
    runInParallel(parts, threads, [&](std::size_t part) {
        for (std::size_t i = partBegin(part); i < partBegin(part + 1); ++i) ++nextOfPart[part][bucketOf(entries[i])];
    });
    std::vector<std::uint32_t> bucketBegins(buckets + 1);
    std::uint32_t next = 0;
    for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
        bucketBegins[bucket] = next;
        for (std::vector<std::uint32_t>& partNext : nextOfPart) {
            const std::uint32_t size = partNext[bucket];
            partNext[bucket] = next;
            next += size;
        }
    }
    bucketBegins[buckets] = next;
    std::vector<Entry> distributed(count);
    runInParallel(parts, threads, [&](std::size_t part) {
        std::vector<std::uint32_t>& partNext = nextOfPart[part];
        for (std::size_t i = partBegin(part); i < partBegin(part + 1); ++i)
            distributed[partNext[bucketOf(entries[i])]++] = entries[i];
    });
    entries = {};
    nextOfPart = {};

    // The buckets in tasks of consecutive buckets, a few tasks per thread; a bucket of more than
    // one thread's share is a task of its own, sorted with every thread.
    struct Task {
        std::size_t firstBucket;
        std::size_t endBucket;
        bool big;
    };
    const unsigned workers = std::max(threads, 1U);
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
    const auto at = [&](std::size_t i) { return distributed.begin() + static_cast<std::ptrdiff_t>(i); };
    runInParallel(tasks.size(), threads, [&](std::size_t task) {
        if (tasks[task].big) return;
        for (std::size_t bucket = tasks[task].firstBucket; bucket < tasks[task].endBucket; ++bucket)
            std::sort(at(bucketBegins[bucket]), at(bucketBegins[bucket + 1]), less);
    });
    for (const Task& task : tasks) {
        if (!task.big) continue;
        std::vector<Entry> items(at(bucketBegins[task.firstBucket]), at(bucketBegins[task.endBucket]));
        parallelSort(items, threads, less);
        std::copy(items.begin(), items.end(), at(bucketBegins[task.firstBucket]));
    }

    std::vector<std::uint32_t> positions;
    positions.reserve(count);
    for (const Entry& entry : distributed) positions.push_back(entry.position);
    return positions;
}

}  // namespace velorin
