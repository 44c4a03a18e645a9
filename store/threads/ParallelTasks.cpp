/*
 * Threads claim task indexes from one shared counter; the job lives on the caller's stack, so all
 * helpers must leave it before the failure is rethrown.
 */
#include "store/threads/ParallelTasks.h"

#include "store/threads/ParallelJob.h"
#include "store/threads/ThreadCrew.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace velorin {

void ParallelJob::work() {
    for (std::size_t i = next_++; i < end_.load(); i = next_++) {
        try {
            task_(i);
        } catch (...) {
            const std::lock_guard lock(failureMutex_);
            // Tasks already running can still fail: after 7 failed, a failure at 3 replaces it,
            // one at 9 is dropped.
            if (i < end_.load()) {
                end_.store(i);
                failure_ = std::current_exception();
            }
        }
    }
}

void runInParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task) {
    ParallelJob job(count, task);
    // The caller is one of the threads: 8 threads and 3 tasks give 2 helpers, and 0 tasks give 0
    // without wrapping below zero.
    const std::size_t helpers = std::min<std::size_t>(std::max(threads, 1U), count) - (count > 0 ? 1 : 0);
    if (ThreadCrew* crew = ThreadCrew::current(); crew != nullptr && helpers > 0) {
        crew->share(job, helpers);
        job.work();
        crew->withdraw(job);
    } else {
        std::vector<std::jthread> pool;
        pool.reserve(helpers);
        try {
            while (pool.size() < helpers) pool.emplace_back([&] { job.work(); });
        } catch (const std::system_error&) {
            // No more threads to be had: the ones started and this one share the tasks.
        }
        job.work();
    }  // the pool joins here
    job.rethrowFailure();
}

}  // namespace velorin
