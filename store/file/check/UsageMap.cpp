/*
 * Turns a usage map into the list of page numbers it names, from either a bitmap held in the map's
 * own row or bitmaps on separate map pages. Both kinds pass their set bits through the same page
 * check.
 */
#include "store/file/check/UsageMap.h"

#include "jet/JetFormat.h"
#include "store/file/check/DataPageRows.h"

namespace velorin::check {
namespace {

// Bits are numbered from byte `from`, lowest bit first: bit 3 of byte from + 2 is visited as 8 * 2
// + 3 = 19.
template <typename Visit>
void forEachBit(const Bytes& bytes, std::size_t from, Visit visit) {
    for (std::size_t byte = from; byte < bytes.size(); ++byte) {
        if (bytes[byte] == 0) continue;
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (bytes[byte] & (1u << bit)) visit(std::uint64_t{8} * (byte - from) + bit);
        }
    }
}

}  // namespace

std::vector<std::uint32_t> mappedPages(PageReader& file, std::uint32_t rowPointer, const std::string& where) {
    const Bytes map = findRow(file, rowPointer, where);
    require(!map.empty(), where + " is empty");
    std::vector<std::uint32_t> pages;
    const auto visitPage = [&](std::uint64_t pageNumber) {
        require(pageNumber != 0 && file.contains(pageNumber),
                [&] { return where + " names page " + std::to_string(pageNumber) + ", which no table can own"; });
        pages.push_back(static_cast<std::uint32_t>(pageNumber));
    };
    if (map[0] == jet::inlineUsageMap) {
        // The bitmap starts at byte 5, after the kind and the first page's number. With first page
        // 100, bit 10 names page 110.
        const std::uint64_t first = read32(map, 1);
        forEachBit(map, 5, [&](std::uint64_t bit) { visitPage(first + bit); });
    } else if (map[0] == jet::referenceUsageMap) {
        const std::uint64_t pagesPerMapPage = file.format().pagesPerUsageBitmap();
        // A remainder shorter than four bytes is ignored; 9 bytes hold two entries.
        for (std::size_t entry = 0; 1 + 4 * entry + 4 <= map.size(); ++entry) {
            const std::uint32_t mapPageNumber = read32(map, 1 + 4 * entry);
            // An empty entry still uses up its range of page numbers, since the numbers below
            // follow from the entry's place.
            if (mapPageNumber == 0) continue;
            require(file.contains(mapPageNumber), where + " names a map page past the end of the file");
            const Bytes mapPage = file.read(mapPageNumber);
            require(mapPage[0] == jet::usageBitmapPageType,
                    where + " names page " + std::to_string(mapPageNumber) + ", which is no map page");
            // If a map page covered 1000 pages, bit 5 of entry 2 would name page 2005.
            forEachBit(mapPage, jet::usageBitmapHeaderSize,
                       [&](std::uint64_t bit) { visitPage(entry * pagesPerMapPage + bit); });
        }
    } else {
        require(false, where + " is of no known kind");
    }
    return pages;
}

}  // namespace velorin::check
