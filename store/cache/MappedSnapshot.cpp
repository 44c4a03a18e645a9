#include "store/cache/MappedSnapshot.h"

#include <sys/mman.h>

namespace velorin {

std::shared_ptr<const FileMapping> FileMapping::of(int descriptor, std::size_t bytes) {
    void* start = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, descriptor, 0);
    if (start == MAP_FAILED) return nullptr;
    return std::shared_ptr<const FileMapping>(new FileMapping(std::span(static_cast<const std::byte*>(start), bytes)));
}

FileMapping::~FileMapping() {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): munmap takes the address it gave out
    ::munmap(const_cast<std::byte*>(bytes_.data()), bytes_.size());
}

}  // namespace velorin
