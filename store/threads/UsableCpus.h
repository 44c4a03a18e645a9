#pragma once

namespace velorin {

// How many CPUs this process may run on: the CPUs of its affinity mask, which is narrower than the
// machine when the process is pinned (taskset, sched_setaffinity, a container's cpuset). At least 1.
unsigned usableCpuCount();

}  // namespace velorin
