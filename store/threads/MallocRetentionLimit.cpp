#include "store/threads/MallocRetentionLimit.h"

#include <malloc.h>

namespace velorin {
namespace {

constexpr int ownMappingFrom = 4 << 20;
constexpr int keptFreeTop = 1 << 20;
constexpr int usualOwnMappingFrom = 32 << 20;
constexpr int usualKeptFreeTop = 64 << 20;

}  // namespace

MallocRetentionLimit::MallocRetentionLimit() {
    mallopt(M_MMAP_THRESHOLD, ownMappingFrom);
    mallopt(M_TRIM_THRESHOLD, keptFreeTop);
}

MallocRetentionLimit::~MallocRetentionLimit() {
    malloc_trim(0);
    mallopt(M_MMAP_THRESHOLD, usualOwnMappingFrom);
    mallopt(M_TRIM_THRESHOLD, usualKeptFreeTop);
}

}  // namespace velorin
