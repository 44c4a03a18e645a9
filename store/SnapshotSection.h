#pragma once

#include <cstddef>
#include <functional>
#include <span>

namespace velorin {

// One array of a snapshot as a cache file keeps it. The checksums of a cache are checked before
// its bytes are used: most sections' at the open, but those of a section that a query reads only
// here and there (the meaning rows, most of a cache's bytes) on their first use, so that an open
// does not read every page of the cache.
struct SnapshotSection {
    std::span<const std::byte> bytes;
    bool checkedOnUse = false;
};

// Whether bytes of a section checked on use are as they were saved, each part checked once; given
// bytes inside that section.
using UseCheck = std::function<bool(std::span<const std::byte>)>;

}  // namespace velorin
