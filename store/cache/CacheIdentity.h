#pragma once

#include "store/DictionaryDirection.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velorin {

// What a cached snapshot was built from, so that it is believed only for that: one database file
// in one state, one direction, one build of the program.
//
// The file is told by its device, inode and size and its modification and change times to the
// nanosecond, with a digest of its header page: a file rewritten in place, replaced, truncated or
// touched has another identity (the change time moves on any write, even one that puts the
// modification time back). The direction is told by a digest of everything that shapes its
// snapshot (its tables, whether it hides marked headwords, its alphabet, its name). The build is
// told by the cache format version, the ICU version (whose collation data orders the headwords),
// the byte order and the word size. Whose cache it is is not part of it: the cache folder and
// file must belong to the user that reads them (SnapshotCache).
class CacheIdentity {
public:
    // Raised by hand whenever the layout of a cached snapshot changes, so that a cache of an older
    // build is set aside.
    static constexpr std::uint32_t formatVersion = 2;
    // The identity as it is stored in a cache file and compared.
    static constexpr std::size_t recordBytes = 104;
    using Record = std::array<std::byte, recordBytes>;

    // The identity of the file as it is now, taken from one open descriptor: its status before
    // and after its header page is read must agree. Nothing when the file cannot be opened, is
    // no regular file, is no Jet database by its header, or changes while it is read (its open
    // then raises the error or reads it as it is).
    static std::optional<CacheIdentity> of(const std::filesystem::path& file, const DictionaryDirection& direction);

    // The header page that was digested: 2048 bytes in Jet 3, 4096 in Jet 4, as stored (masked).
    std::span<const unsigned char> headerPage() const { return headerPage_; }

    const Record& record() const { return record_; }

    // The cache file's name: a digest of what stays while the file changes, the file's canonical
    // path and the direction, so that a changed file's new cache replaces its old one.
    const std::string& cacheName() const { return cacheName_; }

    friend bool operator==(const CacheIdentity& a, const CacheIdentity& b) { return a.record_ == b.record_; }

private:
    CacheIdentity() = default;

    Record record_{};
    std::vector<unsigned char> headerPage_;
    std::string cacheName_;
};

}  // namespace velorin
