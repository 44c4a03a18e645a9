#include "store/threads/ParallelTasks.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace velorin {

void runInParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task) {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> end{count};  // lowered to the index of the first failure
    std::mutex failureMutex;
    std::exception_ptr failure;
    const auto work = [&] {
        for (std::size_t i = next++; i < end.load(); i = next++) {
            try {
                task(i);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (i < end.load()) {
                    end.store(i);
                    failure = std::current_exception();
                }
            }
        }
    };

    const std::size_t helpers = std::min<std::size_t>(std::max(threads, 1U), count) - (count > 0 ? 1 : 0);
    {
        std::vector<std::jthread> pool;
        pool.reserve(helpers);
        try {
            while (pool.size() < helpers) pool.emplace_back(work);
        } catch (const std::system_error&) {
            // No more threads to be had: the ones started and this one share the tasks.
        }
        work();
    }  // the pool joins here
    if (failure) std::rethrow_exception(failure);
}

}  // namespace velorin
