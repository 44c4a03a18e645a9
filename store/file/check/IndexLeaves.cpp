#include "store/file/check/IndexLeaves.h"

#include "jet/JetFormat.h"

#include <vector>

namespace velorin::check {
namespace {

// Where the entries of an index page begin, and where the last one ends; empty on a page of no
// entries.
std::vector<std::size_t> entryBounds(std::span<const std::uint8_t> page, const jet::IndexPageOffsets& at,
                                     const std::string& where) {
    std::vector<std::size_t> bounds{at.entries};
    for (std::size_t byte = at.entryMask; byte < at.entries; ++byte) {
        if (page[byte] == 0) continue;
        for (unsigned bit = 0; bit < 8; ++bit) {
            if (page[byte] & (1u << bit)) bounds.push_back(at.entries + 8 * (byte - at.entryMask) + bit);
        }
    }
    require(bounds.back() <= page.size(), where + ": an entry lies past the end of its page");
    if (bounds.size() == 1) bounds.clear();
    return bounds;
}

}  // namespace

void forEachLeafEntry(PageReader& file, std::uint32_t rootPage, std::uint32_t tablePage, const std::string& where,
                      const std::function<void(std::span<const std::uint8_t>)>& visit) {
    const jet::IndexPageOffsets& at = file.format().indexPage;
    std::vector<bool> seen(file.pageCount());
    const auto indexPage = [&](std::uint32_t pageNumber) {
        require(pageNumber != 0 && file.contains(pageNumber),
                [&] { return where + " names page " + std::to_string(pageNumber) + ", which no index can own"; });
        require(!seen[pageNumber], where + ": its pages lead back to a page");
        seen[pageNumber] = true;
        const std::span<const std::uint8_t> page = file.readPrivately(pageNumber);
        require((page[0] == jet::indexNodePageType || page[0] == jet::indexLeafPageType) &&
                    read32(page, jet::ownerOffset) == tablePage,
                [&] { return where + " names page " + std::to_string(pageNumber) + ", which is none of its pages"; });
        return page;
    };

    std::span<const std::uint8_t> page = indexPage(rootPage);
    while (page[0] == jet::indexNodePageType) {
        const std::vector<std::size_t> bounds = entryBounds(page, at, where);
        require(bounds.size() >= 2 && bounds[1] - bounds[0] >= jet::indexChildPageSize,
                where + ": a page within its tree has no first entry");
        page = indexPage(readBigEndian(page, bounds[1] - jet::indexChildPageSize, jet::indexChildPageSize));
    }
    std::vector<std::uint8_t> entry;
    for (;;) {
        const std::vector<std::size_t> bounds = entryBounds(page, at, where);
        const std::size_t prefix = read16(page, at.prefixLength);
        for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
            const std::span<const std::uint8_t> stored = page.subspan(bounds[i], bounds[i + 1] - bounds[i]);
            // Every entry after the first begins with the first one's prefix, which it leaves out.
            if (i == 0) {
                entry.assign(stored.begin(), stored.end());
                require(prefix <= entry.size(), where + ": its entries share more than their first entry");
            } else {
                entry.resize(prefix);
                entry.insert(entry.end(), stored.begin(), stored.end());
            }
            visit(entry);
        }
        const std::uint32_t next = read32(page, at.nextPage);
        if (next == 0) return;
        page = indexPage(next);
        require(page[0] == jet::indexLeafPageType, where + ": its leaves lead to a page within its tree");
    }
}

}  // namespace velorin::check
