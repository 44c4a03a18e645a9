#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace velorin {

class ThreadCrew;

// The threads that parallel work may use, and the running of its tasks on them: one executor is
// made for a piece of work (a store's open) and handed down to every step of it, which runs its
// tasks here rather than starting threads of its own. Its threads are started when its calls
// first need them, kept for the calls after, and end with it, so that none outlives the scope that
// made it.
class Executor {
public:
    // As many threads as the process may use CPUs.
    Executor();
    // Up to `threads` threads, the calling thread among them; at least one.
    explicit Executor(unsigned threads);
    ~Executor();
    Executor(const Executor&) = delete;
    Executor& operator=(const Executor&) = delete;
    Executor(Executor&&) = delete;
    Executor& operator=(Executor&&) = delete;

    // The number of threads a call runs its tasks on at most.
    unsigned threads() const { return threads_; }

    // Runs task(0) .. task(count - 1) on up to threads() threads, the calling thread among them,
    // taking the tasks in index order, and returns when every task started has ended. Tasks may
    // run calls of their own here. When tasks throw, the exception of the lowest index is
    // rethrown, which is the one that running the tasks one after another would raise, and no
    // task after that index is started. Calls may come from several threads at once.
    void run(std::size_t count, const std::function<void(std::size_t)>& task) const;

    // Calls visit(0) .. visit(count - 1) in runs of consecutive indexes, each run one task and in
    // index order.
    template <typename Visit>
    void forEachInChunks(std::size_t count, Visit visit) const {
        forEachRun(count, [&](std::size_t first, std::size_t end) {
            for (std::size_t i = first; i < end; ++i) visit(i);
        });
    }

private:
    // Calls run(first, end) for runs [first, end) that together cover 0 .. count - 1.
    void forEachRun(std::size_t count, const std::function<void(std::size_t, std::size_t)>& run) const;

    unsigned threads_;
    std::unique_ptr<ThreadCrew> crew_;
};

}  // namespace velorin
