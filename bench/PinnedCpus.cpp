/*
 * Narrows the calling thread's CPU mask, the thread that pid 0 stands for, and puts the saved mask
 * back only if narrowing succeeded: from CPUs 2, 3 and 6, a count of 2 keeps 2 and 3.
 */
#include "bench/PinnedCpus.h"

namespace velorin::bench {

PinnedCpus::PinnedCpus(int count) {
    if (sched_getaffinity(0, sizeof original_, &original_) != 0 || CPU_COUNT(&original_) < count) return;
    cpu_set_t narrower;
    CPU_ZERO(&narrower);
    for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < count; ++cpu) {
        if (CPU_ISSET(cpu, &original_)) {
            CPU_SET(cpu, &narrower);
            ++kept;
        }
    }
    pinned_ = sched_setaffinity(0, sizeof narrower, &narrower) == 0;
}

PinnedCpus::~PinnedCpus() {
    if (pinned_) sched_setaffinity(0, sizeof original_, &original_);
}

}  // namespace velorin::bench
