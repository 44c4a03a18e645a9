/*
 * Tunes glibc's malloc to hand freed memory back to the system.
 */
#include "store/ReturnedMemory.h"

#include <malloc.h>

namespace velorin {
namespace {

constexpr int ownMappingFrom = 4 << 20;
constexpr int keptFreeTop = 1 << 20;

}  // namespace

void limitMallocRetention() {
    // Blocks from 4 MiB get their own mapping, which is unmapped when freed.
    mallopt(M_MMAP_THRESHOLD, ownMappingFrom);
    mallopt(M_TRIM_THRESHOLD, keptFreeTop);
}

void returnFreedMemory() {
    malloc_trim(0);
}

}  // namespace velorin
