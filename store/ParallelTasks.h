#pragma once

#include <cstddef>
#include <functional>

namespace velorin {

// Runs task(0) .. task(count - 1) on up to `threads` threads, the calling thread among them, taking
// the tasks in index order, and returns when every task started has ended: no thread outlives the
// call. When tasks throw, the exception of the lowest index is rethrown, which is the one that
// running the tasks one after another would raise, and no task after that index is started.
void runInParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task);

}  // namespace velorin
