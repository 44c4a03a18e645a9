/*
 * Builds usage maps: page numbers become bits in bitmap pages, and a row lists those bitmap pages
 * slot by slot. Bitmaps are filled in memory first, and only those with a mark get a page in the
 * file.
 */
#include "tools/jetwriter/UsageMap.h"

#include "jet/JetFormat.h"
#include "jet/LittleEndian.h"

#include <algorithm>

namespace velorin::jetwriter {

std::size_t usageBitmapSlots(std::uint32_t pageCount, const jet::Format& format) {
    const std::uint32_t perBitmap = format.pagesPerUsageBitmap();
    // Rounds up, and gives one slot even for a file of no pages.
    return std::max<std::size_t>(1, (pageCount + perBitmap - 1) / perBitmap);
}

std::vector<std::uint8_t> writeUsageMap(PageFile& file, const jet::Format& format,
                                        const std::vector<std::uint32_t>& pages, std::size_t slots) {
    const std::uint32_t perBitmap = format.pagesPerUsageBitmap();
    std::vector<std::uint8_t> row(1 + 4 * slots, 0);
    row[0] = 0x01;
    std::vector<Page> bitmaps(slots);
    std::vector<bool> used(slots, false);
    for (const std::uint32_t page : pages) {
        // With 1000 pages per bitmap, page 2345 is bit 345 of slot 2: byte 43 after the header,
        // bit 1. The slot count must exceed the highest page's slot, or this indexes past the
        // bitmaps.
        const std::size_t slot = page / perBitmap;
        const std::uint32_t bit = page % perBitmap;
        bitmaps[slot][jet::usageBitmapHeaderSize + bit / 8] |= static_cast<std::uint8_t>(1U << (bit % 8));
        used[slot] = true;
    }
    for (std::size_t slot = 0; slot < slots; ++slot) {
        if (!used[slot]) continue;
        Page& bitmap = bitmaps[slot];
        bitmap[0] = jet::usageBitmapPageType;
        bitmap[1] = 0x01;
        const std::uint32_t number = file.allocate();
        file.write(number, bitmap);
        jet::write32(row, 1 + 4 * slot, number);
    }
    return row;
}

}  // namespace velorin::jetwriter
