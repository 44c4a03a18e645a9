#pragma once

#include "jet/JetFormat.h"
#include "store/file/FileIdentity.h"
#include "store/file/PageRuns.h"
#include "store/file/check/CheckedPages.h"
#include "store/file/check/Require.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>

namespace velorin::check {

// Whether a reader keeps the pages it reads for libmdb (CheckedPages), which then reads them
// rather than the file; a page read before is then read again as kept, so that the check and
// libmdb see the same bytes however often it is read.
enum class KeepPages { ForLibmdb, No };

// The pages of the file, read on demand and decrypted as libmdb decrypts them. Opening refuses a
// file whose header is no Jet database's.
class PageReader {
public:
    explicit PageReader(const std::filesystem::path& path, KeepPages keep = KeepPages::No);

    const jet::Format& format() const { return *format_; }
    std::uint64_t pageCount() const { return pageCount_; }
    bool contains(std::uint64_t pageNumber) const { return pageNumber < pageCount_; }
    const std::optional<FileIdentity>& identity() const { return identity_; }
    // Whether nothing replaced, truncated or wrote the file since it was opened.
    bool unchanged() const { return FileIdentity::ofStream(stream_.get()) == identity_; }
    int descriptor() const { return ::fileno(stream_.get()); }
    // Page 0, as stored (never encrypted).
    const Bytes& headerPage() const { return headerPage_; }
    // The pages kept for libmdb; null for a reader that keeps none.
    const CheckedPages* keptPages() const { return kept_ ? &*kept_ : nullptr; }

    // Usage maps and long values make reads jump back and forth among a few pages, so the last
    // pages read are kept.
    Bytes read(std::uint64_t pageNumber);

    // The page pages[place], valid until the next call of this function: for the walks along a
    // list of pages that visit each page once. The pages that follow it in the list and in the
    // file are read along with it, and it is not kept among the last pages read.
    std::span<const std::uint8_t> readFromList(std::span<const std::uint32_t> pages, std::size_t place);

    // A page that libmdb never reads (of an index), valid until the next call of this function:
    // never kept for libmdb.
    std::span<const std::uint8_t> readPrivately(std::uint64_t pageNumber);

private:
    enum class ForLibmdb { Keep, Pass };
    void readInto(std::uint64_t pageNumber, Bytes& page, ForLibmdb forLibmdb = ForLibmdb::Keep);

    struct FileCloser {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };

    static constexpr std::size_t recentPages = 16;
    std::unique_ptr<std::FILE, FileCloser> stream_;
    std::optional<FileIdentity> identity_;
    std::map<std::uint64_t, Bytes> recent_;
    const jet::Format* format_ = nullptr;
    std::uint64_t pageCount_ = 0;
    std::uint32_t key_ = 0;
    Bytes headerPage_;
    std::optional<CheckedPages> kept_;
    std::optional<PageRuns> runs_;
    Bytes onePage_;  // the last page read from a list by a keeping reader, or read privately
};

}  // namespace velorin::check
