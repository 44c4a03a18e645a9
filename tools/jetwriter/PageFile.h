#pragma once

#include "jet/JetFormat.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace velorin::jetwriter {

// A page being put together: a Jet 4 page, or a Jet 3 page in its first half.
using Page = std::array<std::uint8_t, jet::jet4Format.pageSize>;

// A database file being written page by page. Page numbers are handed out in order; pages may be
// written in any order, and every page handed out must be written before `finish`.
class PageFile {
public:
    // Creates or truncates the file, of pages of `pageSize` bytes (the start of each Page). With an
    // encoding key other than 0 every page but page 0 is encrypted as an encoded database's are.
    PageFile(const std::filesystem::path& path, std::size_t pageSize, std::uint32_t encodingKey);
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    std::uint32_t allocate();
    std::uint32_t pageCount() const { return pageCount_; }
    void write(std::uint32_t pageNumber, const Page& page);
    // Writes what is pending and closes the file. Throws WriteError.
    void finish();

private:
    void flush();

    std::filesystem::path path_;
    int descriptor_;
    std::size_t pageSize_;
    std::uint32_t encodingKey_;
    std::uint32_t pageCount_ = 0;
    // Pages that follow each other are gathered and written in one call.
    std::vector<std::uint8_t> pending_;
    std::uint32_t pendingFirst_ = 0;
};

}  // namespace velorin::jetwriter
