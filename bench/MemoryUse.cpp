#include "bench/MemoryUse.h"

#include <malloc.h>
#include <unistd.h>
#include <fstream>

namespace velorin::bench {

std::size_t liveHeapBytes() {
    // glibc sums these over all its arenas. Asking malloc, rather than counting in a replaced
    // operator new, leaves every allocation of the timed code at its normal cost: counting added
    // tens of nanoseconds to each, a third of a keystroke that takes a microsecond.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t totalPages = 0;
    std::size_t residentPages = 0;
    statm >> totalPages >> residentPages;
    return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t trimmedResidentBytes() {
    malloc_trim(0);
    return residentBytes();
}

}  // namespace velorin::bench
