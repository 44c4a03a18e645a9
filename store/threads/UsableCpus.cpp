#include "store/threads/UsableCpus.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace velorin {

unsigned usableCpuCount() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0)
        return static_cast<unsigned>(CPU_COUNT(&cpus));
    // A mask of more CPUs than cpu_set_t holds: the machine's count is the best estimate left.
    return std::max(1U, std::thread::hardware_concurrency());
}

}  // namespace velorin
