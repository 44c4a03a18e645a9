#include "store/Executor.h"
#include "tests/support/ProcessThreads.h"

#include <gtest/gtest.h>

#include <algorithm>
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

class ExecutorTest : public ::testing::TestWithParam<Spread> {};

TEST_P(ExecutorTest, RunsEveryTaskOnceOnAtMostTheThreadsGiven) {
    const Spread& s = GetParam();
    std::vector<std::atomic<int>> runs(s.tasks);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    const Executor executor(s.threads);
    EXPECT_EQ(executor.threads(), std::max(1U, s.threads));
    executor.run(s.tasks, [&](std::size_t task) {
        ++runs[task];
        const std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
    });
    for (std::size_t task = 0; task < s.tasks; ++task) EXPECT_EQ(runs[task], 1) << task;
    EXPECT_LE(threads.size(), std::max(1U, s.threads));
}

INSTANTIATE_TEST_SUITE_P(Spreads, ExecutorTest,
                         ::testing::Values(Spread{0, 4}, Spread{1, 4}, Spread{5, 1}, Spread{7, 3}, Spread{100, 8},
                                           Spread{3, 16}, Spread{10, 0}));

TEST(Executor, OneThreadRunsTheTasksInOrderOnTheCallingThread) {
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::size_t> order;
    std::set<std::thread::id> threads;
    Executor(1).run(6, [&](std::size_t task) {
        threads.insert(std::this_thread::get_id());
        order.push_back(task);
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(threads, std::set<std::thread::id>{caller});
}

// Task 2 fails late and task 6 at once: a run one after the other would have met task 2's error.
TEST(Executor, RaisesTheErrorOfTheLowestFailingTask) {
    const Executor executor(4);
    for (int attempt = 0; attempt < 20; ++attempt) {
        try {
            executor.run(8, [](std::size_t task) {
                if (task == 2) {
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

TEST(Executor, StartsNoTaskAfterAFailedOne) {
    std::vector<std::size_t> ran;
    EXPECT_THROW(Executor(1).run(6,
                                 [&](std::size_t task) {
                                     ran.push_back(task);
                                     if (task == 3) throw std::logic_error("stop");
                                 }),
                 std::logic_error);
    EXPECT_EQ(ran, (std::vector<std::size_t>{0, 1, 2, 3}));
}

// The executor starts no thread when it is made; its calls, a failing one among them, start the
// threads they need once, and the threads end with the executor.
TEST(Executor, StartsItsThreadsAsNeededOnceAndEndsThemWithIt) {
    const int before = testing::threadsOfThisProcess();
    ASSERT_GT(before, 0) << "/proc/self/status shows no thread count";
    {
        const Executor executor(8);
        EXPECT_EQ(testing::threadsOfThisProcess(), before);
        int during = 0;
        EXPECT_THROW(executor.run(40,
                                  [&](std::size_t task) {
                                      std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                      if (task == 0) during = testing::threadsOfThisProcess();
                                      if (task == 30) throw std::runtime_error("late");
                                  }),
                     std::runtime_error);
        EXPECT_EQ(during, before + 7);
        executor.forEachInChunks(100000, [](std::size_t) {});
        EXPECT_EQ(testing::threadsOfThisProcess(), before + 7);
    }
    EXPECT_EQ(testing::threadsOfThisProcess(), before);
}

// Calls from several threads at once, and from the tasks of calls, share the executor's threads:
// every task of every call runs once.
TEST(Executor, ServesCallsFromOtherThreadsAndFromTasks) {
    const Executor executor(4);
    constexpr std::size_t callers = 3;
    constexpr std::size_t outer = 6;
    constexpr std::size_t inner = 50;
    std::vector<std::atomic<int>> runs(callers * outer * inner);
    std::vector<std::thread> threads;
    for (std::size_t caller = 0; caller < callers; ++caller) {
        threads.emplace_back([&, caller] {
            executor.run(outer, [&](std::size_t outerTask) {
                executor.forEachInChunks(
                    inner, [&](std::size_t innerTask) { ++runs[(caller * outer + outerTask) * inner + innerTask]; });
            });
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << i;
}

// Runs of consecutive indexes, each in index order: every index is visited once, and within a
// thread's run the indexes ascend one by one.
TEST(Executor, VisitsEveryIndexOnceInRunsInOrder) {
    for (const unsigned threads : {1U, 3U, 8U}) {
        const Executor executor(threads);
        constexpr std::size_t count = 50000;
        std::vector<std::atomic<int>> visits(count);
        std::vector<std::atomic<bool>> followsItsPredecessor(count);
        thread_local std::size_t last = 0;
        executor.forEachInChunks(count, [&](std::size_t i) {
            ++visits[i];
            followsItsPredecessor[i] = i > 0 && last == i - 1;
            last = i;
        });
        std::size_t runStarts = 0;
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(visits[i], 1) << threads << " threads, " << i;
            if (!followsItsPredecessor[i]) ++runStarts;
        }
        EXPECT_LE(runStarts, threads == 1 ? 1U : 4 * threads) << threads << " threads";
    }
}

}  // namespace
}  // namespace velorin
