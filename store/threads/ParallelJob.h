#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>

namespace velorin {

// The tasks of one call of ThreadCrew::run, taken in index order by every thread that works on them.
class ParallelJob {
public:
    ParallelJob(std::size_t count, const std::function<void(std::size_t)>& task) : task_(task), end_(count) {}

    // Runs tasks until none is left or one has failed.
    void work();
    // Rethrows the failure of the lowest index, if any.
    void rethrowFailure() const {
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    friend class ThreadCrew;

    const std::function<void(std::size_t)>& task_;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> end_;  // lowered to the index of the first failure
    std::mutex failureMutex_;
    std::exception_ptr failure_;
    std::size_t helping_ = 0;  // the crew's threads working on it, counted under the crew's lock
};

}  // namespace velorin
