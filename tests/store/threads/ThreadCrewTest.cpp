#include "store/threads/ThreadCrew.h"

#include "tests/support/ProcessThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

namespace velorin {
namespace {

struct CrewCase {
    unsigned crewThreads;
    std::size_t tasks;
    unsigned threads;
};

void PrintTo(const CrewCase& c, std::ostream* out) {
    *out << c.tasks << " tasks on " << c.threads << " threads, a crew of " << c.crewThreads;
}

class ThreadCrewTest : public ::testing::TestWithParam<CrewCase> {};

TEST_P(ThreadCrewTest, RunsEveryTaskOnceOnAtMostTheThreadsGiven) {
    const CrewCase& c = GetParam();
    ThreadCrew crew(c.crewThreads);
    for (int call = 0; call < 3; ++call) {
        std::vector<std::atomic<int>> runs(c.tasks);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        crew.run(c.tasks, c.threads, [&](std::size_t task) {
            ++runs[task];
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
        for (std::size_t task = 0; task < c.tasks; ++task) EXPECT_EQ(runs[task], 1) << task << " call " << call;
        EXPECT_LE(threads.size(), std::max(1U, c.threads));
        EXPECT_LE(threads.size(), c.crewThreads + 1);
    }
}

// Calls inside the tasks of calls, three deep, as the open's steps run inside its reading and
// building tasks: every innermost task runs once, whether the crew has threads to spare or none.
TEST_P(ThreadCrewTest, RunsNestedCallsToTheEnd) {
    const CrewCase& c = GetParam();
    ThreadCrew crew(c.crewThreads);
    constexpr std::size_t middle = 9;
    constexpr std::size_t inner = 3;
    std::vector<std::atomic<int>> runs(c.tasks * middle * inner);
    crew.run(c.tasks, c.threads, [&](std::size_t outerTask) {
        crew.run(middle, c.threads, [&](std::size_t middleTask) {
            crew.run(inner, 2,
                     [&](std::size_t innerTask) { ++runs[(outerTask * middle + middleTask) * inner + innerTask]; });
        });
    });
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << i;
}

// Task 2 fails late and task 6 at once, at the outer call and inside each task of it; the crew
// serves the calls after a failure as before.
TEST_P(ThreadCrewTest, RaisesTheErrorOfTheLowestFailingTask) {
    const CrewCase& c = GetParam();
    ThreadCrew crew(c.crewThreads);
    const auto failing = [](std::size_t task) {
        if (task == 2) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            throw std::runtime_error("task 2");
        }
        if (task == 6) throw std::runtime_error("task 6");
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        EXPECT_THROW(
            {
                try {
                    crew.run(8, c.threads, failing);
                } catch (const std::runtime_error& error) {
                    EXPECT_STREQ(error.what(), "task 2");
                    throw;
                }
            },
            std::runtime_error);
        std::atomic<int> nestedFailures{0};
        crew.run(4, c.threads, [&](std::size_t) {
            try {
                crew.run(8, c.threads, failing);
            } catch (const std::runtime_error& error) {
                if (std::string_view(error.what()) == "task 2") ++nestedFailures;
            }
        });
        EXPECT_EQ(nestedFailures, 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Crews, ThreadCrewTest,
                         ::testing::Values(CrewCase{0, 10, 4}, CrewCase{1, 7, 3}, CrewCase{3, 100, 8},
                                           CrewCase{3, 1, 4}, CrewCase{7, 0, 4}, CrewCase{7, 30, 1},
                                           CrewCase{15, 200, 16}));

// The crew starts a thread only when a call asks for more helpers than there are idle threads,
// never more than its size, keeps them for the calls after, and ends them with it.
TEST(ThreadCrew, StartsItsThreadsAsCallsNeedThemAndEndsThemWithIt) {
    const int before = testing::threadsOfThisProcess();
    ASSERT_GT(before, 0) << "/proc/self/status shows no thread count";
    {
        ThreadCrew crew(6);
        EXPECT_EQ(testing::threadsOfThisProcess(), before);
        crew.run(1, 5, [](std::size_t) {});
        EXPECT_EQ(testing::threadsOfThisProcess(), before) << "a call of one task needs no helper";
        const auto threadsDuring = [&](std::size_t tasks, unsigned threads) {
            int during = 0;
            crew.run(tasks, threads, [&](std::size_t task) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (task == tasks / 2) during = testing::threadsOfThisProcess();
            });
            return during;
        };
        EXPECT_EQ(threadsDuring(3, 5), before + 2);
        EXPECT_EQ(threadsDuring(20, 5), before + 4);
        EXPECT_EQ(threadsDuring(20, 3), before + 4) << "a later call starts none while enough are idle";
        EXPECT_EQ(threadsDuring(40, 10), before + 6) << "no more than the crew's size";
        EXPECT_EQ(testing::threadsOfThisProcess(), before + 6);
    }
    EXPECT_EQ(testing::threadsOfThisProcess(), before);
}

// A thread other than the one that made the crew hands its tasks to the crew's threads too.
TEST(ThreadCrew, ServesCallsFromAnyThread) {
    ThreadCrew crew(2);
    std::thread other([&] {
        const std::thread::id caller = std::this_thread::get_id();
        std::set<std::thread::id> threads;
        std::mutex mutex;
        crew.run(40, 4, [&](std::size_t) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
        EXPECT_GT(threads.size(), 1U);
        EXPECT_LE(threads.size(), 3U);
        EXPECT_TRUE(threads.contains(caller));
    });
    other.join();
}

}  // namespace
}  // namespace velorin
