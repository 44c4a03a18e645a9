#pragma once

#include <functional>
#include <string>

namespace velorin::testing {

// How a piece of work ended that ran in a child process.
struct BoundedOutcome {
    bool exited = false;      // false when a signal ended it (a crash, or the memory limit)
    int status = -1;          // the exit status when it exited
    int signal = 0;           // the signal that ended it otherwise
    long maxResidentKiB = 0;  // the child's peak resident memory
    std::string report;       // what the work wrote to its report stream
};

// Runs `work` in a forked child whose address space is limited to `memoryLimitMiB` (not under
// AddressSanitizer, which reserves a vast address space; the peak resident memory still shows
// what the work used). The work returns the child's exit status and may write a report for the
// parent; an exception it lets escape ends the child with status 125.
BoundedOutcome runBounded(const std::function<int(std::string& report)>& work, long memoryLimitMiB);

}  // namespace velorin::testing
