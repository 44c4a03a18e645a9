#pragma once

#include "store/SnapshotSection.h"
#include "store/cache/CacheIdentity.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velorin {

class Executor;

// The layout of a cache file. Numbers are unsigned, 64 bits, in the byte order of the machine
// that wrote them (the identity names the byte order, so a cache of another is never believed):
//
//   0    "VELORIN" and a NUL
//   8    the header checksum, over bytes 16 up to the header's end
//   16   the file's size in bytes
//   24   the header's size in bytes, a multiple of 64: where the first section may begin
//   32   the number of sections
//   40   the identity record (CacheIdentity::recordBytes)
//   144  per section its offset, its size in bytes, and 1 when its blocks are checked on their
//        first use, 0 when at the open
//        per block of blockBytes bytes after the header, its checksum; the last block may be shorter
//        zero bytes up to the header's end
//
// and after the header the sections, in the order of the table, each beginning at an offset
// that is a multiple of sectionAlignment, with zero bytes between. Checksums of the header and of
// every block cover all of the file. The blocks are small, so that a block checked on its first
// use costs a query microseconds.
namespace cachefile {

inline constexpr std::size_t sectionAlignment = 64;
inline constexpr std::size_t blockBytes = std::size_t{1} << 16U;

// The bytes of a cache file holding the sections, in file order, as pieces to be written one
// after another; the checksums of its blocks are made on the executor's threads when it is laid out.
class CacheFileLayout {
public:
    CacheFileLayout(const CacheIdentity::Record& identity, std::span<const SnapshotSection> sections,
                    const Executor& executor);

    std::uint64_t fileBytes() const { return fileBytes_; }
    // The header, then the sections with the zero bytes between them: the whole file, in order,
    // without an empty piece.
    const std::vector<std::span<const std::byte>>& pieces() const { return pieces_; }

private:
    std::uint64_t fileBytes_ = 0;
    std::vector<std::byte> header_;
    std::vector<std::span<const std::byte>> pieces_;
};

// A cache file's header once its size fields fit the file and its checksum matches.
class CacheFileHeader {
public:
    // Nothing when the file is too short, has another signature, its sizes do not fit it or its
    // header checksum does not match.
    static std::optional<CacheFileHeader> read(std::span<const std::byte> file);

    std::span<const std::byte, CacheIdentity::recordBytes> identity() const;

    // Every section, once the table holds each inside the file after the header, beginning at an
    // aligned offset and after the end of the one before, with a flag of 0 or 1; nothing
    // otherwise. Their blocks' checksums are BlockChecks'.
    std::optional<std::vector<SnapshotSection>> sections() const;

private:
    friend class BlockChecks;
    explicit CacheFileHeader(std::span<const std::byte> file) : file_(file) {}

    std::span<const std::byte> file_;
};

// The checks of a cache file's blocks against their checksums, each block checked once, from any
// number of threads: a block found as saved is marked so, and its bytes may be read from then on.
class BlockChecks {
public:
    // The blocks of the file whose header it is, which must outlive the checks.
    explicit BlockChecks(const CacheFileHeader& header);

    // Whether every block that holds bytes of a section checked at the open is as saved, those
    // blocks checked on the executor's threads.
    bool checkAtOpen(std::span<const SnapshotSection> sections, const Executor& executor) const;
    // Whether every block that holds any of the bytes, which lie in the file after its header, is
    // as saved.
    bool check(std::span<const std::byte> bytes) const;

private:
    bool checkBlock(std::uint64_t block) const;

    std::span<const std::byte> file_;
    std::uint64_t headerBytes_;
    std::uint64_t blockCount_;
    std::size_t checksumsAt_;
    std::unique_ptr<std::atomic<bool>[]> checked_;
};

// Rewrites the checksums of a cache file as a writer would, wherever its size fields fit the
// file, so that damage elsewhere reaches the checks behind the checksums: for the tests and the
// fuzzer.
void resealCacheFile(std::span<std::byte> file);

}  // namespace cachefile
}  // namespace velorin
