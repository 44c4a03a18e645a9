/*
 * Exercises runInParallel with tasks that record their index or thread id in captured locals,
 * which the test reads once the call has returned. The cases cover how tasks are spread over
 * threads, which error reaches the caller when tasks fail, and whether the threads are gone
 * afterwards. Tests that depend on the order of tasks pass one thread, which makes that order
 * fixed.
 */
#include "store/threads/ParallelTasks.h"
#include "tests/support/ProcessThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace velorin {
namespace {

struct Spread {
    std::size_t tasks;
    unsigned threads;
};

void PrintTo(const Spread& s, std::ostream* out) { *out << s.tasks << " tasks on " << s.threads << " threads"; }

class ParallelTasksTest : public ::testing::TestWithParam<Spread> {};

TEST_P(ParallelTasksTest, RunsEveryTaskOnceOnAtMostTheThreadsGiven) {
    const Spread& s = GetParam();
    // Atomic counters let a task that wrongly ran twice on two threads show up as 2 rather than as
    // a data race.
    std::vector<std::atomic<int>> runs(s.tasks);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    runInParallel(s.tasks, s.threads, [&](std::size_t task) {
        ++runs[task];
        const std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
    });
    for (std::size_t task = 0; task < s.tasks; ++task) EXPECT_EQ(runs[task], 1) << task;
    // Zero threads still has to run the tasks, as in Spread{10, 0}, so the bound is never below
    // one.
    EXPECT_LE(threads.size(), std::max(1U, s.threads));
}

INSTANTIATE_TEST_SUITE_P(Spreads, ParallelTasksTest,
                         ::testing::Values(Spread{0, 4}, Spread{1, 4}, Spread{5, 1}, Spread{7, 3}, Spread{100, 8},
                                           Spread{3, 16}, Spread{10, 0}));

TEST(ParallelTasks, OneThreadRunsTheTasksInOrderOnTheCallingThread) {
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::size_t> order;
    std::set<std::thread::id> threads;
    runInParallel(6, 1, [&](std::size_t task) {
        threads.insert(std::this_thread::get_id());
        // Needs no lock because one thread runs all six tasks; a second thread would make this a
        // race.
        order.push_back(task);
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(threads, std::set<std::thread::id>{caller});
}

// Task 2 fails late and task 6 at once: a run one after the other would have met task 2's error.
TEST(ParallelTasks, RaisesTheErrorOfTheLowestFailingTask) {
    // Which thread takes which task varies from run to run, so one passing attempt would prove
    // little.
    for (int attempt = 0; attempt < 20; ++attempt) {
        try {
            runInParallel(8, 4, [](std::size_t task) {
                if (task == 2) {
                    // The sleep gives task 6 time to throw first, so keeping merely the earliest
                    // error would report the wrong one.
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    throw std::runtime_error("task 2");
                }
                if (task == 6) throw std::runtime_error("task 6");
            });
            FAIL() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "task 2");
        }
    }
}

TEST(ParallelTasks, StartsNoTaskAfterAFailedOne) {
    std::vector<std::size_t> ran;
    EXPECT_THROW(runInParallel(6, 1,
                               [&](std::size_t task) {
                                   // Recorded before the throw, so the failing task 3 is itself in
                                   // the list while 4 and 5 must be missing.
                                   ran.push_back(task);
                                   if (task == 3) throw std::logic_error("stop");
                               }),
                 std::logic_error);
    EXPECT_EQ(ran, (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST(ParallelTasks, NoThreadOutlivesTheCall) {
    const int before = testing::threadsOfThisProcess();
    ASSERT_GT(before, 0) << "/proc/self/status shows no thread count";
    int during = 0;
    EXPECT_THROW(runInParallel(40, 8,
                               [&](std::size_t task) {
                                   // Keeps the tasks going long enough for the other threads to be
                                   // alive when task 0 counts them.
                                   std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                   if (task == 0) during = testing::threadsOfThisProcess();
                                   // Leaves the call by an exception, so the last check covers the
                                   // threads' end on the failing path.
                                   if (task == 30) throw std::runtime_error("late");
                               }),
                 std::runtime_error);
    EXPECT_GT(during, before);
    EXPECT_EQ(testing::threadsOfThisProcess(), before);
}

}  // namespace
}  // namespace velorin
