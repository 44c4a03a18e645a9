#include "store/ReturnedMemory.h"

#include <malloc.h>

namespace velorin {
namespace {

constexpr int retainedBytes = 4 << 20;

}  // namespace

void limitMallocRetention() {
    mallopt(M_MMAP_THRESHOLD, retainedBytes);
    mallopt(M_TRIM_THRESHOLD, retainedBytes);
}

void returnFreedMemory() {
    malloc_trim(0);
}

}  // namespace velorin
