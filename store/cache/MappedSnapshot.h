#pragma once

#include "store/SnapshotSection.h"
#include "store/cache/CacheIdentity.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velorin {

class Executor;

// A read-only, shared mapping of a whole file: processes that map the same file hold its pages
// once. Unmapped when the last owner lets go.
class FileMapping {
public:
    // The first `bytes` bytes of the open file; null when they cannot be mapped (as when there are none).
    static std::shared_ptr<const FileMapping> of(int descriptor, std::size_t bytes);
    ~FileMapping();
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;
    FileMapping(FileMapping&&) = delete;
    FileMapping& operator=(FileMapping&&) = delete;

    std::span<const std::byte> bytes() const { return bytes_; }

private:
    explicit FileMapping(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::span<const std::byte> bytes_;
};

// The sections of a cache file whose header passed every check, in the order they were saved,
// over the file's mapping. Each section begins at an offset of the file that is a multiple of 64
// and the mapping begins on a page, so a section's bytes may be read in place as an array of any
// type of an alignment up to 64 (std::uint32_t, std::uint64_t, double). The blocks of the
// sections checked at the open are found as saved; those of a section checked on use are checked
// by useCheck() before they are read. The checks vouch that the bytes are those saved for the
// identity, not what they mean: whoever reads the sections checks their number, their sizes and
// every offset or index they hold, as against any input. A copy shares the mapping and the
// checks, which stay as long as any copy, any holder of mapping() or any copy of useCheck() does.
class MappedSnapshot {
public:
    // The snapshot in a mapped cache file once its header's sizes and checksum, the identity it
    // holds equal to `identity`, its sections' bounds and the checksum of every block of the
    // sections checked at the open (checked on the executor's threads) pass; nothing otherwise.
    static std::optional<MappedSnapshot> of(std::shared_ptr<const FileMapping> mapping,
                                            std::span<const std::byte, CacheIdentity::recordBytes> identity,
                                            const Executor& executor);

    std::span<const SnapshotSection> sections() const { return sections_; }
    // The check of the bytes of the sections checked on use.
    UseCheck useCheck() const;

    const std::shared_ptr<const FileMapping>& mapping() const { return mapping_; }

private:
    struct Checks;  // the blocks' checks and the mapping they read
    MappedSnapshot(std::shared_ptr<const FileMapping> mapping, std::vector<SnapshotSection> sections,
                   std::shared_ptr<const Checks> checks)
        : mapping_(std::move(mapping)), sections_(std::move(sections)), checks_(std::move(checks)) {}

    std::shared_ptr<const FileMapping> mapping_;
    std::vector<SnapshotSection> sections_;
    std::shared_ptr<const Checks> checks_;
};

}  // namespace velorin
