#pragma once

#include "store/threads/ItemRuns.h"

#include <cstddef>
#include <functional>

namespace velorin {

// Runs task(0) .. task(count - 1) on up to `threads` threads, the calling thread among them, taking
// the tasks in index order, and returns when every task started has ended. The other threads are
// those of the ThreadCrew of the calling thread's scope, when there is one; otherwise they are
// started for the call and end before it returns, so that no thread outlives it. When tasks
// throw, the exception of the lowest index is rethrown, which is the one that running the tasks
// one after another would raise, and no task after that index is started.
void runInParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task);

// Calls visit(0) .. visit(count - 1) on up to `threads` threads, in runs of consecutive indexes,
// each run in index order.
template <typename Visit>
void forEachInChunks(std::size_t count, unsigned threads, Visit visit) {
    // Below this many items a run costs more to hand out than it saves.
    constexpr std::size_t minimumRun = 1024;
    const ItemRuns runs(count, threads, minimumRun);
    runInParallel(runs.count(), threads, [&](std::size_t run) {
        for (std::size_t i = runs.first(run); i < runs.end(run); ++i) visit(i);
    });
}

}  // namespace velorin
