#pragma once

#include <cstddef>

namespace velorin::bench {

// Bytes currently allocated from malloc in this process, by C++ and C code alike, including the
// allocator's rounding and chunk headers.
std::size_t liveHeapBytes();

// The resident set of this process in bytes, as the system counts it now.
std::size_t residentBytes();

// The resident set after handing freed heap pages back to the system, so that memory released
// by a finished step is not counted as held.
std::size_t trimmedResidentBytes();

}  // namespace velorin::bench
