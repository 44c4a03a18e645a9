#include "store/cache/MappedSnapshot.h"

#include "store/cache/CacheFileFormat.h"

#include <sys/mman.h>

#include <algorithm>

namespace velorin {

// The pages are not populated here (MAP_POPULATE): most are never read by a process that answers a
// few lookups, and those that the open's checksums read are faulted in on all the executor's
// threads at once, which is faster than populating them on one.
std::shared_ptr<const FileMapping> FileMapping::of(int descriptor, std::size_t bytes) {
    void* start = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, descriptor, 0);
    if (start == MAP_FAILED) return nullptr;
    return std::shared_ptr<const FileMapping>(new FileMapping(std::span(static_cast<const std::byte*>(start), bytes)));
}

FileMapping::~FileMapping() {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): munmap takes the address it gave out
    ::munmap(const_cast<std::byte*>(bytes_.data()), bytes_.size());
}

struct MappedSnapshot::Checks {
    Checks(std::shared_ptr<const FileMapping> mapping, const cachefile::CacheFileHeader& header)
        : mapping(std::move(mapping)), blocks(header) {}

    std::shared_ptr<const FileMapping> mapping;
    cachefile::BlockChecks blocks;
};

std::optional<MappedSnapshot> MappedSnapshot::of(std::shared_ptr<const FileMapping> mapping,
                                                 std::span<const std::byte, CacheIdentity::recordBytes> identity,
                                                 const Executor& executor) {
    const std::optional<cachefile::CacheFileHeader> header = cachefile::CacheFileHeader::read(mapping->bytes());
    if (!header || !std::ranges::equal(header->identity(), identity)) return std::nullopt;
    std::optional<std::vector<SnapshotSection>> sections = header->sections();
    if (!sections) return std::nullopt;
    auto checks = std::make_shared<const Checks>(mapping, *header);
    if (!checks->blocks.checkAtOpen(*sections, executor)) return std::nullopt;
    return MappedSnapshot(std::move(mapping), std::move(*sections), std::move(checks));
}

UseCheck MappedSnapshot::useCheck() const {
    return [checks = checks_](std::span<const std::byte> bytes) { return checks->blocks.check(bytes); };
}

}  // namespace velorin
