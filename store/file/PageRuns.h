#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velorin {

// The pages of a list read from a file in runs: a page, and with it the pages after it in the
// list that follow it in the file too, up to a block, in one positioned read, each decrypted as
// libmdb decrypts it. A table's data pages lie mostly one after another, so a walk over them makes
// a system call every few dozen pages instead of one a page.
class PageRuns {
public:
    PageRuns(int descriptor, std::size_t pageSize, std::uint32_t databaseKey);

    // The page pages[place], valid until the next call; empty when the file does not hold it
    // whole.
    std::span<const std::uint8_t> read(std::span<const std::uint32_t> pages, std::size_t place);

private:
    static constexpr std::size_t blockPages = 32;

    int descriptor_;
    std::size_t pageSize_;
    std::uint32_t databaseKey_;
    std::vector<std::uint8_t> block_;
    // The block holds the pages from runStart_ on, for the places [runFirst_, runEnd_) of a list.
    std::uint64_t runStart_ = 0;
    std::size_t runFirst_ = 0;
    std::size_t runEnd_ = 0;
};

}  // namespace velorin
