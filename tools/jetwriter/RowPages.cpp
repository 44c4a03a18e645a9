/*
 * Packs rows into data pages, filling each from its end downwards while the table of row offsets
 * grows up from the header. A page is written once the next row does not fit, so finish is needed
 * to write the last one.
 */
#include "tools/jetwriter/RowPages.h"

#include "jet/JetFormat.h"
#include "jet/LittleEndian.h"

#include <algorithm>
#include <cassert>

namespace velorin::jetwriter {

RowPages::RowPages(PageFile& file, const jet::Format& format, std::uint32_t owner,
                   std::optional<std::uint32_t> firstPage)
    : file_(file), format_(format), owner_(owner), reservedPage_(firstPage) {}

std::size_t RowPages::roomOnOpenPage() const {
    if (!open_ || rows_ >= jet::mostRowsPerPage) return 0;
    // The offset entry of the row about to be added is counted as well, so the room returned is
    // for row bytes alone.
    const std::size_t used = format_.dataPageHeaderSize() + 2 * (rows_ + 1);
    return rowsStart_ > used ? rowsStart_ - used : 0;
}

std::uint32_t RowPages::add(std::span<const std::uint8_t> row) {
    assert(!row.empty() && row.size() <= format_.maxRowSize());
    if (roomOnOpenPage() < row.size()) {
        if (open_) writeOpenPage();
        begin();
    }
    rowsStart_ -= row.size();
    std::copy(row.begin(), row.end(), page_.begin() + static_cast<std::ptrdiff_t>(rowsStart_));
    jet::write16(page_, format_.dataPageHeaderSize() + 2 * rows_, static_cast<std::uint32_t>(rowsStart_));
    // The pointer takes the row's number on the page, counted from 0, before the counter moves on.
    return jet::rowPointer(pages_.back(), rows_++);
}

void RowPages::finish() {
    if (open_) writeOpenPage();
}

void RowPages::begin() {
    // A page reserved by the caller is used for the first page only; later ones come from the
    // file.
    pages_.push_back(reservedPage_ ? *reservedPage_ : file_.allocate());
    reservedPage_.reset();
    page_.fill(0);
    page_[0] = jet::dataPageType;
    page_[1] = 0x01;
    jet::write32(page_, jet::ownerOffset, owner_);
    open_ = true;
    rows_ = 0;
    rowsStart_ = format_.pageSize;
}

void RowPages::writeOpenPage() {
    // Free space is the gap between the last offset entry and the lowest row.
    jet::write16(page_, jet::freeSpaceOffset,
                 static_cast<std::uint32_t>(rowsStart_ - format_.dataPageHeaderSize() - 2 * rows_));
    jet::write16(page_, format_.rowCountOffset, static_cast<std::uint32_t>(rows_));
    file_.write(pages_.back(), page_);
    open_ = false;
}

}  // namespace velorin::jetwriter
