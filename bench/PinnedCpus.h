#pragma once

#include <sched.h>

namespace velorin::bench {

// Pins the calling thread, and so every thread it starts, to the first `count` CPUs that it may
// use, for as long as the object lives; the whole mask comes back after. A benchmark that runs
// `open` under it measures the open of a machine with that many cores.
class PinnedCpus {
public:
    explicit PinnedCpus(int count);
    ~PinnedCpus();
    PinnedCpus(const PinnedCpus&) = delete;
    PinnedCpus& operator=(const PinnedCpus&) = delete;

    // False when the thread may use fewer CPUs, or may not change its mask.
    bool pinned() const { return pinned_; }

private:
    cpu_set_t original_{};
    bool pinned_ = false;
};

}  // namespace velorin::bench
