#pragma once

#include "jet/JetFormat.h"
#include "store/file/FileIdentity.h"
#include "store/file/PageRuns.h"
#include "store/file/check/Require.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>

namespace velorin::check {

// The pages of the file, read on demand and decrypted as libmdb decrypts them. Opening refuses a
// file whose header is no Jet database's.
class PageReader {
public:
    explicit PageReader(const std::filesystem::path& path);

    const jet::Format& format() const { return *format_; }
    std::uint64_t pageCount() const { return pageCount_; }
    bool contains(std::uint64_t pageNumber) const { return pageNumber < pageCount_; }
    const std::optional<FileIdentity>& identity() const { return identity_; }
    int descriptor() const { return ::fileno(stream_.get()); }

    // Usage maps and long values make reads jump back and forth among a few pages, so the last
    // pages read are kept.
    Bytes read(std::uint64_t pageNumber);

    // The page pages[place], valid until the next call of this function: for the walks along a
    // list of pages that visit each page once. The pages that follow it in the list and in the
    // file are read along with it, and it is not kept.
    std::span<const std::uint8_t> readFromList(std::span<const std::uint32_t> pages, std::size_t place);

private:
    void readInto(std::uint64_t pageNumber, Bytes& page);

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
    std::optional<PageRuns> runs_;
};

}  // namespace velorin::check
