#pragma once

#include "store/cache/CacheIdentity.h"
#include "store/cache/MappedSnapshot.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>

namespace velorin {

class Executor;

// The snapshots built from database files, kept in files of one folder so that a later open, in
// any process, maps one instead of reading its database file again.
//
// A cache is believed only when the folder and the file belong to the user running the program,
// are no symbolic links and cannot be written by the group or others, when its identity equals the
// database file's as it is now, and when its size, its sections' bounds and the checksums over
// all of its bytes are sound, each checked before the bytes it covers are used. A cache is
// written to a new file of its own and renamed into place, so that a reader never sees half of
// one and of two processes saving at once one whole cache is left. At most keptCaches caches
// are kept: the oldest go after a save.
class SnapshotCache {
public:
    static constexpr std::size_t keptCaches = 8;

    explicit SnapshotCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // $XDG_CACHE_HOME/velorin, or ~/.cache/velorin when XDG_CACHE_HOME is unset, empty or not an
    // absolute path; nothing when neither it nor HOME gives an absolute path.
    static std::optional<std::filesystem::path> defaultFolder();

    const std::filesystem::path& folder() const { return folder_; }
    // Where the cache of the identity is kept.
    std::filesystem::path fileOf(const CacheIdentity& identity) const;

    // The snapshot saved for the identity, the checksums of the sections checked at the open
    // checked on the executor's threads; nothing when there is none or it fails any check.
    std::optional<MappedSnapshot> load(const CacheIdentity& identity, const Executor& executor) const noexcept;

    // Keeps the sections as the snapshot of the identity, their checksums made on the executor's
    // threads, making the folder (0700) when it is missing. Does nothing at all on any failure (a
    // folder that cannot be written or is not to be trusted, a full disk, a quota), leaving no
    // file behind and saying nothing.
    void save(const CacheIdentity& identity, std::span<const SnapshotSection> sections,
              const Executor& executor) const noexcept;

private:
    std::filesystem::path folder_;
};

}  // namespace velorin
