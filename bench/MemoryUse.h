#pragma once

#include <cstddef>

namespace velorin::bench {

// Bytes currently allocated from malloc in this process, by C++ and C code alike, including the
// allocator's rounding and chunk headers.
std::size_t liveHeapBytes();

// The resident set of this process in bytes, after handing freed heap pages back to the system
// so that memory released by a finished step is not counted as held.
std::size_t residentBytes();

}  // namespace velorin::bench
