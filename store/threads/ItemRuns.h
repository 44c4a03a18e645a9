#pragma once

#include <algorithm>
#include <cstddef>

namespace velorin {

// Items 0 .. count-1 (a table's data pages, a list of texts) divided into runs of consecutive
// items of about equal length, each run one task: a few runs per thread, so that a thread that
// finishes early finds more, but none shorter than `minimumRun` items unless there are fewer
// items. With one thread the items are one run.
class ItemRuns {
public:
    ItemRuns(std::size_t count, unsigned threads, std::size_t minimumRun = 1)
        : count_(count),
          runs_(threads > 1
                    ? std::clamp<std::size_t>(count / std::max<std::size_t>(minimumRun, 1), 1, runsPerThread * threads)
                    : 1) {}

    std::size_t count() const { return runs_; }
    // The run's items: [first, end).
    std::size_t first(std::size_t run) const { return count_ * run / runs_; }
    std::size_t end(std::size_t run) const { return first(run + 1); }

private:
    static constexpr std::size_t runsPerThread = 4;
    std::size_t count_;
    std::size_t runs_;
};

}  // namespace velorin
