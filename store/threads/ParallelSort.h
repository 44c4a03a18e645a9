#pragma once

#include "store/Executor.h"
#include "store/threads/UnfilledArray.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace velorin {

// Sorts the items by `less` on the executor's threads: runs of about equal length sorted at
// once, then merged in pairs, round after round. Each pair is merged in pieces at once, so that
// the last rounds, with fewer pairs than threads, use every thread too: a piece takes a share of
// the left run and the items of the right run that go before its end. When no two items are
// equivalent under `less` (a total order, ties broken), the result is the one std::sort gives.
template <typename T, typename Less>
void parallelSort(std::span<T> items, const Executor& executor, Less less) {
    // Below this many items per run, starting a thread costs more than it saves.
    constexpr std::size_t minimumRun = 4096;
    const unsigned workers = executor.threads();
    const std::size_t runs = std::clamp<std::size_t>(items.size() / minimumRun, 1, workers);
    // Run i is [bounds[i], bounds[i + 1]).
    std::vector<std::size_t> bounds;
    for (std::size_t run = 0; run <= runs; ++run) bounds.push_back(items.size() * run / runs);
    const auto at = [](std::span<T> v, std::size_t i) { return v.begin() + static_cast<std::ptrdiff_t>(i); };
    // Items often come in order already, a table's rows by their key: then a look at each run
    // and at where the runs meet is all the work.
    executor.run(runs, [&](std::size_t run) {
        if (!std::is_sorted(at(items, bounds[run]), at(items, bounds[run + 1]), less))
            std::sort(at(items, bounds[run]), at(items, bounds[run + 1]), less);
    });
    bool inOrder = true;
    for (std::size_t run = 1; run < runs && inOrder; ++run) inOrder = !less(items[bounds[run]], items[bounds[run] - 1]);
    if (inOrder) return;

    // Each round merges from one of the two into the other, which it writes whole.
    UnfilledArray<T> spare(items.size());
    std::span<T> from = items;
    std::span<T> merged(spare.begin(), spare.size());
    while (bounds.size() > 2) {
        // Runs 2p and 2p + 1 become run p; a last run without a partner is copied.
        const std::size_t pairs = bounds.size() / 2;
        const std::size_t pieces = std::max<std::size_t>(1, workers / pairs);
        executor.run(pairs * pieces, [&](std::size_t task) {
            const std::size_t pair = task / pieces;
            const std::size_t piece = task % pieces;
            const std::size_t first = bounds[2 * pair];
            const std::size_t middle = bounds[2 * pair + 1];
            const std::size_t last = 2 * pair + 2 < bounds.size() ? bounds[2 * pair + 2] : middle;
            // The piece's share of the left run, and where in the right run its start and end fall.
            const auto leftAt = [&](std::size_t k) { return first + (middle - first) * k / pieces; };
            const auto rightAt = [&](std::size_t k) {
                if (k == 0) return middle;
                if (k == pieces) return last;
                return static_cast<std::size_t>(
                    std::lower_bound(at(from, middle), at(from, last), from[leftAt(k)], less) - from.begin());
            };
            const std::size_t leftBegin = leftAt(piece);
            const std::size_t rightBegin = rightAt(piece);
            std::merge(at(from, leftBegin), at(from, leftAt(piece + 1)), at(from, rightBegin),
                       at(from, rightAt(piece + 1)), at(merged, leftBegin + rightBegin - middle), less);
        });
        std::swap(from, merged);
        std::vector<std::size_t> joined;
        for (std::size_t i = 0; i < bounds.size(); i += 2) joined.push_back(bounds[i]);
        if (joined.back() != items.size()) joined.push_back(items.size());
        bounds.swap(joined);
    }
    if (from.data() != items.data()) executor.forEachInChunks(items.size(), [&](std::size_t i) { items[i] = from[i]; });
}

template <typename T, typename Less>
void parallelSort(std::vector<T>& items, const Executor& executor, Less less) {
    parallelSort(std::span<T>(items), executor, less);
}

}  // namespace velorin
