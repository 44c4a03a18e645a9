#include "store/cache/CacheFileFormat.h"

#include "store/Executor.h"
#include "store/cache/Digest.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <string_view>

namespace velorin::cachefile {
namespace {

constexpr std::string_view signature{"VELORIN\0", 8};
constexpr std::size_t checksumAt = 8;
constexpr std::size_t fileBytesAt = 16;
constexpr std::size_t headerBytesAt = 24;
constexpr std::size_t sectionCountAt = 32;
constexpr std::size_t identityAt = 40;
constexpr std::size_t tableAt = identityAt + CacheIdentity::recordBytes;
constexpr std::size_t tableEntryBytes = 24;
constexpr std::size_t checksumBytes = 8;

constexpr std::array<std::byte, sectionAlignment> zeros{};

std::uint64_t loadNumber(std::span<const std::byte> bytes, std::size_t at) {
    std::uint64_t number = 0;
    std::memcpy(&number, bytes.data() + at, sizeof number);
    return number;
}

void storeNumber(std::span<std::byte> bytes, std::size_t at, std::uint64_t number) {
    std::memcpy(bytes.data() + at, &number, sizeof number);
}

std::uint64_t aligned(std::uint64_t offset) {
    return (offset + sectionAlignment - 1) / sectionAlignment * sectionAlignment;
}

std::uint64_t blockCountOf(std::uint64_t bodyBytes) { return (bodyBytes + blockBytes - 1) / blockBytes; }

std::size_t checksumsAt(std::uint64_t sectionCount) { return tableAt + sectionCount * tableEntryBytes; }

// The sizes a file's header gives, once they fit the file and each other.
struct Extent {
    std::uint64_t headerBytes;
    std::uint64_t sectionCount;
    std::uint64_t blockCount;
};

std::optional<Extent> extentOf(std::span<const std::byte> file) {
    if (file.size() < tableAt || std::memcmp(file.data(), signature.data(), signature.size()) != 0) return std::nullopt;
    const std::uint64_t fileBytes = loadNumber(file, fileBytesAt);
    const std::uint64_t headerBytes = loadNumber(file, headerBytesAt);
    const std::uint64_t sectionCount = loadNumber(file, sectionCountAt);
    if (fileBytes != file.size() || headerBytes % sectionAlignment != 0 || headerBytes < tableAt ||
        headerBytes > fileBytes || sectionCount > (headerBytes - tableAt) / tableEntryBytes)
        return std::nullopt;
    const std::uint64_t blockCount = blockCountOf(fileBytes - headerBytes);
    if (blockCount > (headerBytes - checksumsAt(sectionCount)) / checksumBytes) return std::nullopt;
    return Extent{headerBytes, sectionCount, blockCount};
}

std::uint64_t headerChecksumOf(std::span<const std::byte> file, const Extent& extent) {
    return checksumOf(file.subspan(fileBytesAt, extent.headerBytes - fileBytesAt));
}

std::span<const std::byte> blockOf(std::span<const std::byte> file, const Extent& extent, std::uint64_t block) {
    const std::uint64_t start = extent.headerBytes + block * blockBytes;
    return file.subspan(start, std::min<std::uint64_t>(blockBytes, file.size() - start));
}

}  // namespace

CacheFileLayout::CacheFileLayout(const CacheIdentity::Record& identity, std::span<const SnapshotSection> sections,
                                 const Executor& executor) {
    // The body's pieces, each with its offset from the body's start.
    std::vector<std::span<const std::byte>> body;
    std::vector<std::uint64_t> bodyOffsets;
    std::vector<std::uint64_t> sectionOffsets;
    std::uint64_t bodyBytes = 0;
    const auto addPiece = [&](std::span<const std::byte> piece) {
        if (piece.empty()) return;
        body.push_back(piece);
        bodyOffsets.push_back(bodyBytes);
        bodyBytes += piece.size();
    };
    for (const SnapshotSection& section : sections) {
        addPiece(std::span(zeros).first(aligned(bodyBytes) - bodyBytes));
        sectionOffsets.push_back(bodyBytes);
        addPiece(section.bytes);
    }
    const std::uint64_t blockCount = blockCountOf(bodyBytes);
    const std::uint64_t headerBytes = aligned(checksumsAt(sections.size()) + blockCount * checksumBytes);
    fileBytes_ = headerBytes + bodyBytes;

    header_.resize(headerBytes);
    const std::span<std::byte> header(header_);
    std::memcpy(header.data(), signature.data(), signature.size());
    storeNumber(header, fileBytesAt, fileBytes_);
    storeNumber(header, headerBytesAt, headerBytes);
    storeNumber(header, sectionCountAt, sections.size());
    std::memcpy(header.data() + identityAt, identity.data(), identity.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        storeNumber(header, tableAt + i * tableEntryBytes, headerBytes + sectionOffsets[i]);
        storeNumber(header, tableAt + i * tableEntryBytes + 8, sections[i].bytes.size());
        storeNumber(header, tableAt + i * tableEntryBytes + 16, sections[i].checkedOnUse ? 1 : 0);
    }

    // Each block's checksum runs over the parts of the pieces that lie in it.
    executor.run(blockCount, [&](std::size_t block) {
        const std::uint64_t start = block * blockBytes;
        const std::uint64_t end = std::min(start + blockBytes, bodyBytes);
        std::size_t piece = static_cast<std::size_t>(std::upper_bound(bodyOffsets.begin(), bodyOffsets.end(), start) -
                                                     bodyOffsets.begin() - 1);
        ChecksumStream checksum;
        for (; piece < body.size() && bodyOffsets[piece] < end; ++piece) {
            const std::uint64_t from = std::max(start, bodyOffsets[piece]) - bodyOffsets[piece];
            const std::uint64_t to = std::min<std::uint64_t>(end - bodyOffsets[piece], body[piece].size());
            checksum.add(body[piece].subspan(from, to - from));
        }
        storeNumber(header, checksumsAt(sections.size()) + block * checksumBytes, checksum.finish());
    });
    storeNumber(header, checksumAt, headerChecksumOf(header_, Extent{headerBytes, sections.size(), blockCount}));

    pieces_.push_back(header_);
    pieces_.insert(pieces_.end(), body.begin(), body.end());
}

std::optional<CacheFileHeader> CacheFileHeader::read(std::span<const std::byte> file) {
    const std::optional<Extent> extent = extentOf(file);
    if (!extent || loadNumber(file, checksumAt) != headerChecksumOf(file, *extent)) return std::nullopt;
    return CacheFileHeader(file);
}

std::span<const std::byte, CacheIdentity::recordBytes> CacheFileHeader::identity() const {
    return file_.subspan<identityAt, CacheIdentity::recordBytes>();
}

std::optional<std::vector<SnapshotSection>> CacheFileHeader::sections() const {
    const Extent extent = *extentOf(file_);
    std::vector<SnapshotSection> sections;
    std::uint64_t end = extent.headerBytes;
    for (std::size_t i = 0; i < extent.sectionCount; ++i) {
        const std::uint64_t offset = loadNumber(file_, tableAt + i * tableEntryBytes);
        const std::uint64_t bytes = loadNumber(file_, tableAt + i * tableEntryBytes + 8);
        const std::uint64_t checkedOnUse = loadNumber(file_, tableAt + i * tableEntryBytes + 16);
        if (offset % sectionAlignment != 0 || offset < end || offset > file_.size() || bytes > file_.size() - offset ||
            checkedOnUse > 1)
            return std::nullopt;
        sections.push_back({file_.subspan(offset, bytes), checkedOnUse == 1});
        end = offset + bytes;
    }
    return sections;
}

BlockChecks::BlockChecks(const CacheFileHeader& header) : file_(header.file_) {
    const Extent extent = *extentOf(file_);
    headerBytes_ = extent.headerBytes;
    blockCount_ = extent.blockCount;
    checksumsAt_ = checksumsAt(extent.sectionCount);
    checked_ = std::make_unique<std::atomic<bool>[]>(blockCount_);
}

bool BlockChecks::checkBlock(std::uint64_t block) const {
    // Acquire and release: a thread that finds the mark reads the bytes only after the check that
    // set it.
    if (checked_[block].load(std::memory_order_acquire)) return true;
    const Extent extent{headerBytes_, 0, blockCount_};
    if (checksumOf(blockOf(file_, extent, block)) != loadNumber(file_, checksumsAt_ + block * checksumBytes))
        return false;
    checked_[block].store(true, std::memory_order_release);
    return true;
}

bool BlockChecks::checkAtOpen(std::span<const SnapshotSection> sections, const Executor& executor) const {
    std::vector<std::uint64_t> blocks;
    for (const SnapshotSection& section : sections) {
        if (section.checkedOnUse || section.bytes.empty()) continue;
        const auto offset = static_cast<std::uint64_t>(section.bytes.data() - file_.data()) - headerBytes_;
        for (std::uint64_t block = offset / blockBytes; block <= (offset + section.bytes.size() - 1) / blockBytes;
             ++block)
            if (blocks.empty() || blocks.back() != block) blocks.push_back(block);
    }
    // A task checks a run of blocks, a mebibyte or so: enough to be worth handing out, few enough
    // that every thread gets some.
    constexpr std::size_t blocksPerTask = 16;
    std::atomic<bool> sound = true;
    executor.run((blocks.size() + blocksPerTask - 1) / blocksPerTask, [&](std::size_t task) {
        const std::size_t end = std::min(blocks.size(), (task + 1) * blocksPerTask);
        for (std::size_t i = task * blocksPerTask; i < end && sound.load(std::memory_order_relaxed); ++i)
            if (!checkBlock(blocks[i])) sound.store(false, std::memory_order_relaxed);
    });
    return sound.load();
}

bool BlockChecks::check(std::span<const std::byte> bytes) const {
    if (bytes.empty()) return true;
    if (bytes.data() < file_.data() + headerBytes_ || bytes.data() + bytes.size() > file_.data() + file_.size())
        return false;
    const auto offset = static_cast<std::uint64_t>(bytes.data() - file_.data()) - headerBytes_;
    for (std::uint64_t block = offset / blockBytes; block <= (offset + bytes.size() - 1) / blockBytes; ++block)
        if (!checkBlock(block)) return false;
    return true;
}

void resealCacheFile(std::span<std::byte> file) {
    const std::optional<Extent> extent = extentOf(file);
    if (!extent) return;
    const std::size_t checksums = checksumsAt(extent->sectionCount);
    for (std::uint64_t block = 0; block < extent->blockCount; ++block)
        storeNumber(file, checksums + block * checksumBytes, checksumOf(blockOf(file, *extent, block)));
    storeNumber(file, checksumAt, headerChecksumOf(file, *extent));
}

}  // namespace velorin::cachefile
