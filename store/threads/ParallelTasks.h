#pragma once

#include "store/Executor.h"

#include <cstddef>
#include <functional>

namespace velorin {

// Runs task(0) .. task(count - 1) on an executor of up to `threads` threads made for the call, as
// Executor::run does; its threads end before the call returns. For the exporter alone, which is
// to hold an executor of its own instead, whereupon this header goes.
inline void runInParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task) {
    Executor(threads).run(count, task);
}

}  // namespace velorin
