#pragma once

#include <cstddef>

namespace velorin::bench {

// Bytes currently allocated through C++ operator new in this program (the benchmark replaces
// the global operator new and delete to count them), including the allocator's rounding.
std::size_t liveHeapBytes();

// The resident set of this process in bytes, after handing freed heap pages back to the system
// so that memory released by a finished step is not counted as held.
std::size_t residentBytes();

}  // namespace velorin::bench
