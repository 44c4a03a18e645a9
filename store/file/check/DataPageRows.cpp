#include "store/file/check/DataPageRows.h"

#include "store/file/check/JetFileCheck.h"

namespace velorin::check {

std::vector<RowExtent> rowExtents(std::span<const std::uint8_t> page, const jet::Format& format,
                                  std::uint64_t pageNumber) {
    const auto where = [&] { return "data page " + std::to_string(pageNumber); };
    const std::size_t rowCount = read16(page, format.rowCountOffset);
    const std::size_t headerEnd = format.dataPageHeaderSize() + 2 * rowCount;
    require(headerEnd <= format.pageSize,
            [&] { return where() + ": row count " + std::to_string(rowCount) + " does not fit in a page"; });
    std::vector<RowExtent> rows;
    rows.reserve(rowCount);
    std::size_t end = format.pageSize;
    for (std::size_t row = 0; row < rowCount; ++row) {
        const std::uint16_t offset = read16(page, format.dataPageHeaderSize() + 2 * row);
        const std::size_t start = offset & jet::rowOffsetMask;
        require(start >= headerEnd && start <= end,
                [&] { return where() + ": row " + std::to_string(row) + " lies outside its place"; });
        const bool skipped = (offset & jet::skippedRowFlag) != 0;
        rows.push_back({start, end, skipped, !skipped && (offset & jet::movedRowFlag) != 0});
        end = start;
    }
    return rows;
}

Bytes findRow(PageReader& file, std::uint32_t rowPointer, const std::string& where, RowPage kind) {
    const std::uint32_t pageNumber = jet::pageOf(rowPointer);
    const std::size_t row = jet::rowOf(rowPointer);
    require(file.contains(pageNumber), where + " lies past the end of the file");
    // The page number is tested before this read, and the page type before its bytes are taken for
    // a row table.
    const Bytes page = file.read(pageNumber);
    require(page[0] == jet::dataPageType, where + " does not lie on a data page");
    require(kind == RowPage::Data || isLongValuePage(page), where + " does not lie on a page of long values");
    const std::vector<RowExtent> rows = rowExtents(page, file.format(), pageNumber);
    require(row < rows.size(), where + " names no row");
    return Bytes(page.begin() + static_cast<std::ptrdiff_t>(rows[row].start),
                 page.begin() + static_cast<std::ptrdiff_t>(rows[row].end));
}

}  // namespace velorin::check
