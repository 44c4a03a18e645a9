#pragma once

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

// The sections of a cache file that passed every check, in the order they were saved, over the
// file's mapping. Each section begins at an offset of the file that is a multiple of 64 and the
// mapping begins on a page, so a section's bytes may be read in place as an array of any type
// of an alignment up to 64 (std::uint32_t, std::uint64_t, double). The checks vouch that the
// bytes are those saved for the identity, not what they mean: whoever reads the sections checks
// their number, their sizes and every offset or index they hold, as against any input. A copy
// shares the mapping, which stays as long as any copy or any holder of mapping() does.
class MappedSnapshot {
public:
    // The snapshot in a mapped cache file once every check of its bytes passes: its header's
    // sizes and checksum, the identity it holds equal to `identity`, its sections' bounds and the
    // checksum of every block (checked on the executor's threads); nothing otherwise.
    static std::optional<MappedSnapshot> of(std::shared_ptr<const FileMapping> mapping,
                                            std::span<const std::byte, CacheIdentity::recordBytes> identity,
                                            const Executor& executor);

    std::size_t sectionCount() const { return sections_.size(); }
    // Raises std::out_of_range for an index at or past sectionCount().
    std::span<const std::byte> section(std::size_t index) const { return sections_.at(index); }

    const std::shared_ptr<const FileMapping>& mapping() const { return mapping_; }

private:
    MappedSnapshot(std::shared_ptr<const FileMapping> mapping, std::vector<std::span<const std::byte>> sections)
        : mapping_(std::move(mapping)), sections_(std::move(sections)) {}

    std::shared_ptr<const FileMapping> mapping_;
    std::vector<std::span<const std::byte>> sections_;
};

}  // namespace velorin
