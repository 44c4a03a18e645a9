#include "store/file/check/TableDefinitionCheck.h"

#include "store/file/check/ColumnLayout.h"
#include "store/file/check/DataPageRows.h"
#include "store/file/check/DefinitionChain.h"
#include "store/file/check/UsageMap.h"

namespace velorin::check {

CheckedTable checkTableDefinition(PageReader& file, std::uint32_t firstPage, bool rowCountKept) {
    const jet::Format& format = file.format();
    DefinitionChain table(file, firstPage);
    const Bytes& head = table.bytes(format.table.entries);
    const std::string& where = table.where();
    const std::uint64_t maxRows = file.pageCount() * ((format.pageSize - format.dataPageHeaderSize()) / 2);
    const std::uint32_t rowCount = read32(head, format.table.rowCount);
    require(rowCount <= maxRows, where + ": more rows than the file can hold");
    // libmdb only asks whether there are any variable-length columns; the columns are held
    // against the count.
    const std::size_t varColumnSlots = read16(head, format.table.variableColumns);
    const std::uint32_t usageMap = read32(head, format.table.usedPages);
    findRow(file, read32(head, format.table.freePages), where + ": free space map");
    CheckedTable checked{firstPage,       where,  varColumnSlots > 0, read16(head, format.table.maxColumns),
                         table.columns(), {},     rowCount,           rowCountKept,
                         nullptr,         nullptr};
    checkColumnLayout(checked.columns, checked.maxColumns, varColumnSlots, where);
    checked.pages = mappedPages(file, usageMap, where + ": usage map");
    // With no page to count on, the rows are missing already.
    require(!checked.pages.empty() || rowCount == 0 || !rowCountKept,
            [&] { return where + ": its usage map names no page for its " + std::to_string(rowCount) + " rows"; });
    checked.liveRows = std::make_unique<LiveRowTally>(checked.pages.size());
    checked.indexedKeys = IndexedKeys::read(file, checked, table.realIndexes());
    return checked;
}

}  // namespace velorin::check
