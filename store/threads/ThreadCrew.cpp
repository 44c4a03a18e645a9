#include "store/threads/ThreadCrew.h"

#include "store/threads/ParallelJob.h"

#include <algorithm>
#include <system_error>

namespace velorin {

void ParallelJob::work() {
    for (std::size_t i = next_++; i < end_.load(); i = next_++) {
        try {
            task_(i);
        } catch (...) {
            const std::lock_guard lock(failureMutex_);
            if (i < end_.load()) {
                end_.store(i);
                failure_ = std::current_exception();
            }
        }
    }
}

ThreadCrew::ThreadCrew(unsigned threads) : most_(threads) { threads_.reserve(threads); }

ThreadCrew::~ThreadCrew() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    requested_.notify_all();
}  // the threads join here

void ThreadCrew::run(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task) {
    ParallelJob job(count, task);
    const std::size_t helpers = std::min<std::size_t>(std::max(threads, 1U), count) - (count > 0 ? 1 : 0);
    if (helpers > 0) {
        share(job, helpers);
        job.work();
        withdraw(job);
    } else {
        job.work();
    }
    job.rethrowFailure();
}

void ThreadCrew::share(ParallelJob& job, std::size_t helpers) {
    {
        const std::lock_guard lock(mutex_);
        requests_.insert(requests_.end(), helpers, &job);
        startThreadsForRequests();
    }
    // Threads waiting in withdraw for jobs of their own help too.
    requested_.notify_all();
    left_.notify_all();
}

void ThreadCrew::startThreadsForRequests() {
    try {
        while (idle_ < requests_.size() && threads_.size() < most_) {
            threads_.emplace_back([this] { serve(); });
            ++idle_;
        }
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started serve, and each caller works on its tasks.
        most_ = threads_.size();
    }
}

void ThreadCrew::withdraw(ParallelJob& job) {
    std::unique_lock lock(mutex_);
    std::erase(requests_, &job);
    // Waiting for the job's last tasks, this thread helps where other jobs ask for it, so that no
    // core stays idle while a crew's thread could have used it.
    while (job.helping_ != 0) {
        if (requests_.empty()) {
            left_.wait(lock, [&] { return job.helping_ == 0 || !requests_.empty(); });
            continue;
        }
        help(lock);
    }
}

void ThreadCrew::help(std::unique_lock<std::mutex>& lock) {
    ParallelJob* job = requests_.front();
    requests_.pop_front();
    ++job->helping_;
    lock.unlock();
    job->work();
    lock.lock();
    if (--job->helping_ == 0) left_.notify_all();
}

void ThreadCrew::serve() {
    std::unique_lock lock(mutex_);
    while (true) {
        requested_.wait(lock, [&] { return ending_ || !requests_.empty(); });
        --idle_;
        if (requests_.empty()) return;  // ending, and nothing asked for
        help(lock);
        ++idle_;
    }
}

}  // namespace velorin
