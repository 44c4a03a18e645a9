#include "store/file/check/TableRowsCheck.h"

#include "jet/JetFormat.h"
#include "store/file/check/DataPageRows.h"

#include <optional>

namespace velorin::check {

std::uint64_t checkTableRows(PageReader& file, RowCracker* cracker, const CheckedTable& table, std::size_t first,
                             std::size_t end, CatalogEntries* catalog) {
    require(cracker != nullptr || catalog == nullptr, "the catalog's rows are checked field by field");
    std::uint64_t partRows = 0;
    for (std::size_t place = first; place < end; ++place) {
        const std::uint32_t pageNumber = table.pages.at(place);
        const std::span<const std::uint8_t> page = file.readFromList(table.pages, place);
        std::uint64_t liveRows = 0;
        const bool owned = page[0] == jet::dataPageType && read32(page, jet::ownerOffset) == table.firstPage;
        // libmdb reads the catalog row by row through its own scan, which warns on stderr of
        // every mapped page that is no data page of the catalog.
        require(owned || catalog == nullptr, [&] {
            return table.where + ": its usage map names page " + std::to_string(pageNumber) + ", which is not its own";
        });
        if (owned) {
            const auto rowWhere = [&] { return table.where + ": a row on page " + std::to_string(pageNumber); };
            const std::vector<RowExtent> rows = rowExtents(page, file.format(), pageNumber);
            for (std::size_t slot = 0; slot < rows.size(); ++slot) {
                const RowExtent& row = rows[slot];
                // A deleted row, and the stub of a row that moved to another page, where it is
                // read and counted; an empty row libmdb passes over.
                if (row.skipped || row.size() == 0) continue;
                ++liveRows;
                if (cracker == nullptr) continue;
                const std::vector<Field>& present = cracker->fields(page, row, table, rowWhere);
                require(!table.indexedKeys || table.indexedKeys->holds(pageNumber, slot, row, page, present),
                        [&] { return rowWhere() + ": its index names it not, or with another key"; });
                if (catalog != nullptr) catalog->checkRow(file, page, present, rowWhere());
            }
        }
        partRows += liveRows;
        if (const std::optional<std::uint64_t> found = table.liveRows->count(place, liveRows)) {
            // A file that was not closed properly may carry a count of 0 whatever it holds.
            require(!table.rowCountKept || *found == table.rowCount || table.rowCount == 0, [&] {
                return table.where + ": its data pages hold " + std::to_string(*found) +
                       " rows, its definition counts " + std::to_string(table.rowCount);
            });
            require(!table.indexedKeys || *found == table.indexedKeys->size(), [&] {
                return table.where + ": its data pages hold " + std::to_string(*found) + " rows, its index names " +
                       std::to_string(table.indexedKeys->size());
            });
        }
    }
    return partRows;
}

}  // namespace velorin::check
