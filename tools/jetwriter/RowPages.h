#pragma once

#include "jet/JetFormat.h"
#include "tools/jetwriter/PageFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velorin::jetwriter {

// Fills data pages (page type 1) with rows, one page after the other, and writes each page when
// the next row no longer fits. Data rows, long value rows and usage map rows all live on such pages;
// `owner` is the table definition page, or jet::longValueOwner.
class RowPages {
public:
    // `firstPage` is a page number reserved beforehand for the first page; later pages are
    // allocated from the file as they are begun.
    RowPages(PageFile& file, const jet::Format& format, std::uint32_t owner,
             std::optional<std::uint32_t> firstPage = std::nullopt);

    // Places the row and returns where it is (see jet::rowPointer). The row must be at most
    // the format's maxRowSize() long.
    std::uint32_t add(std::span<const std::uint8_t> row);
    // The room left on the open page for one more row, or 0 when no page is open.
    std::size_t roomOnOpenPage() const;
    // Writes the open page, if any.
    void finish();
    // Every page begun, in order.
    const std::vector<std::uint32_t>& pages() const { return pages_; }

private:
    void begin();
    void writeOpenPage();

    PageFile& file_;
    const jet::Format& format_;
    std::uint32_t owner_;
    std::optional<std::uint32_t> reservedPage_;
    std::vector<std::uint32_t> pages_;
    Page page_{};
    bool open_ = false;
    std::size_t rows_ = 0;
    std::size_t rowsStart_ = 0;  // where the lowest row begins
};

}  // namespace velorin::jetwriter
