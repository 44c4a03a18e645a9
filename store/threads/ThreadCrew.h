#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace velorin {

class ParallelJob;

// Threads kept for the runInParallel calls made while the crew lives: those of the thread that
// made it and those of the crew's own threads, down through nested calls. Without a crew every
// call starts threads of its own and ends them before it returns, which at some fifteen threads
// costs about a millisecond a call: an open makes dozens of calls, one step after another. With
// one, a call hands its tasks to the idle threads of the crew instead; the crew's threads end
// when it does, so that none outlives the scope that made it.
class ThreadCrew {
public:
    // A crew of `threads` threads besides the one making it.
    explicit ThreadCrew(unsigned threads);
    ~ThreadCrew();
    ThreadCrew(const ThreadCrew&) = delete;
    ThreadCrew& operator=(const ThreadCrew&) = delete;
    ThreadCrew(ThreadCrew&&) = delete;
    ThreadCrew& operator=(ThreadCrew&&) = delete;

    // The crew of this thread's scope, if any.
    static ThreadCrew* current();

    // Asks up to `helpers` idle threads to work on the job beside the calling thread.
    void share(ParallelJob& job, std::size_t helpers);
    // Takes back the job's requests that no thread took up and waits for the threads that did
    // to leave it: the job may then end.
    void withdraw(ParallelJob& job);

private:
    void serve();
    // Takes the first request and works on its job; called and returning with the lock held.
    void help(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable requested_;  // a job asks for help, or the crew ends
    std::condition_variable left_;       // a thread left a job
    std::deque<ParallelJob*> requests_;  // one entry per thread a job asks for
    bool ending_ = false;
    ThreadCrew* outer_;  // the crew of the making thread's scope before this one
    std::vector<std::jthread> threads_;
};

}  // namespace velorin
