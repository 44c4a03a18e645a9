#pragma once

#include "store/file/check/Catalog.h"
#include "store/file/check/CheckedTable.h"
#include "store/file/check/PageReader.h"
#include "store/file/check/RowCracker.h"

#include <cstddef>
#include <cstdint>

namespace velorin::check {

// Checks the rows on the table's pages [first, end) (places in its list of pages); for the
// catalog, given `catalog`, checks its rows and notes the tables they name. Once every page of the
// table is checked, by this part or others, the live rows found must be the rows that the
// definition counts: libmdb, and the reader with it, passes over a mapped page that is no data
// page of the table, so a page whose type or owner was damaged, a usage map that names wrong
// pages, or a page written over another would otherwise lose or repeat rows without a word. Where
// the table has an index the check can use (IndexedKeys.h), they must also be the rows it names,
// and each row it cracks must hold the key the index gives it where it lies: a page written over
// another page of the same table leaves the count as it was.
// Returns the live rows found on the pages [first, end). Without a `cracker` the rows are counted
// but not cracked into their fields: for a reader that cracks each of them with a cracker of its
// own right after.
std::uint64_t checkTableRows(PageReader& file, RowCracker* cracker, const CheckedTable& table, std::size_t first,
                             std::size_t end, CatalogEntries* catalog);

}  // namespace velorin::check
