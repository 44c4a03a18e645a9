#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velorin {

class ParallelJob;

// Threads kept for the calls that run tasks while the crew lives, from any thread and from the
// tasks of calls, nested. Starting threads for every call and ending them before it returns would
// cost a noticeable share of an open, which makes dozens of calls one step after another: a call
// hands its tasks to the idle threads of the crew instead. A thread is started when a call asks
// for more helpers than there are idle threads, so that a small open starts only the few it uses;
// the crew's threads end when it does.
class ThreadCrew {
public:
    // A crew of up to `threads` threads besides the one making it.
    explicit ThreadCrew(unsigned threads);
    ~ThreadCrew();
    ThreadCrew(const ThreadCrew&) = delete;
    ThreadCrew& operator=(const ThreadCrew&) = delete;
    ThreadCrew(ThreadCrew&&) = delete;
    ThreadCrew& operator=(ThreadCrew&&) = delete;

    // Runs task(0) .. task(count - 1) on up to `threads` threads, the calling thread among them,
    // as Executor::run does.
    void run(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task);

private:
    // Asks up to `helpers` idle threads to work on the job beside the calling thread.
    void share(ParallelJob& job, std::size_t helpers);
    // Starts threads while there are fewer idle ones than requests, up to the crew's size; called
    // with the lock held.
    void startThreadsForRequests();
    // Takes back the job's requests that no thread took up and waits for the threads that did
    // to leave it: the job may then end.
    void withdraw(ParallelJob& job);
    void serve();
    // Takes the first request and works on its job; called and returning with the lock held.
    void help(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable requested_;  // a job asks for help, or the crew ends
    std::condition_variable left_;       // a thread left a job
    std::deque<ParallelJob*> requests_;  // one entry per thread a job asks for
    bool ending_ = false;
    std::size_t most_;  // threads that may be started
    // Threads waiting for a request, counted from their start: those woken for a request count
    // until they take it, as the request counts until it is taken.
    std::size_t idle_ = 0;
    std::vector<std::jthread> threads_;
};

}  // namespace velorin
