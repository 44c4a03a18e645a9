/*
 * Gives a value its place on long value pages and writes its length and first row pointer into the
 * caller's field. Rows pass through a RowPages member that holds the open page back, so finish has
 * to follow the last store and come before the PageFile is finished.
 */
#include "tools/jetwriter/LongValues.h"

#include "jet/JetFormat.h"
#include "jet/LittleEndian.h"

#include <algorithm>

namespace velorin::jetwriter {

LongValues::LongValues(PageFile& file, const jet::Format& format)
    : format_(format), pages_(file, format, jet::longValueOwner) {}

void LongValues::store(std::span<const std::uint8_t> value, std::span<std::uint8_t> field) {
    const auto length = static_cast<std::uint32_t>(value.size());
    std::fill(field.begin(), field.end(), std::uint8_t{0});
    if (value.size() <= format_.maxRowSize()) {
        jet::write32(field, 0, length | jet::longValueSingleRow);
        jet::write32(field, 4, pages_.add(value));
        return;
    }
    // Each row names the next one, so the chain is stored from its last piece back to its first.
    const std::size_t piece = format_.maxRowSize() - jet::longValueLinkSize;
    // With pieces of 100 bytes, a value of 250 is cut at 200, 100 and 0: only the last piece can
    // be short, and the zero pointer it carries ends the chain.
    std::size_t end = value.size();
    std::uint32_t next = 0;
    while (end > 0) {
        const std::size_t start = ((end - 1) / piece) * piece;
        row_.assign(jet::longValueLinkSize, 0);
        jet::write32(row_, 0, next);
        row_.insert(row_.end(), value.begin() + static_cast<std::ptrdiff_t>(start),
                    value.begin() + static_cast<std::ptrdiff_t>(end));
        next = pages_.add(row_);
        end = start;
    }
    jet::write32(field, 0, length);
    jet::write32(field, 4, next);
}

void LongValues::finish() { pages_.finish(); }

}  // namespace velorin::jetwriter
