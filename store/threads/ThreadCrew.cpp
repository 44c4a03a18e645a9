#include "store/threads/ThreadCrew.h"

#include "store/threads/ParallelJob.h"

#include <algorithm>
#include <system_error>

namespace velorin {
namespace {

thread_local ThreadCrew* crewOfThisThread = nullptr;

}  // namespace

ThreadCrew::ThreadCrew(unsigned threads) : outer_(crewOfThisThread) {
    threads_.reserve(threads);
    try {
        while (threads_.size() < threads) threads_.emplace_back([this] { serve(); });
    } catch (const std::system_error&) {
        // No more threads to be had: the ones started serve, and each caller works on its tasks.
    }
    crewOfThisThread = this;
}

ThreadCrew::~ThreadCrew() {
    crewOfThisThread = outer_;
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    requested_.notify_all();
}  // the threads join here

ThreadCrew* ThreadCrew::current() { return crewOfThisThread; }

void ThreadCrew::share(ParallelJob& job, std::size_t helpers) {
    {
        const std::lock_guard lock(mutex_);
        requests_.insert(requests_.end(), helpers, &job);
    }
    // Threads waiting in withdraw for jobs of their own help too.
    requested_.notify_all();
    left_.notify_all();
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
    crewOfThisThread = this;
    std::unique_lock lock(mutex_);
    while (true) {
        requested_.wait(lock, [&] { return ending_ || !requests_.empty(); });
        if (requests_.empty()) return;  // ending, and nothing asked for
        help(lock);
    }
}

}  // namespace velorin
