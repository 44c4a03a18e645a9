#pragma once

#include "jet/JetFormat.h"
#include "store/file/check/CheckedTable.h"
#include "store/file/check/DataPageRows.h"
#include "store/file/check/Require.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velorin::check {

// One field of a row, found the way libmdb finds it: [start, start + size) within the page.
struct Field {
    const DefinedColumn* column;
    std::size_t start;
    std::size_t size;
};

// Cracks rows into their fields as libmdb does, refusing a field that does not lie within its
// row. Its buffers are kept from row to row, so that checking a row allocates nothing.
class RowCracker {
public:
    explicit RowCracker(const jet::Format& format) : format_(format) {}

    // The fields of the row that are not null. Valid until the next row's fields are asked for.
    // `where` names the row in a refusal.
    template <typename Where>
    const std::vector<Field>& fields(std::span<const std::uint8_t> page, const RowExtent& row,
                                     const CheckedTable& table, const Where& where);

private:
    // The offsets within the row of its variable-length fields, and the end of the last one, in
    // varOffsets_.
    template <typename Where>
    void varColumnOffsets(std::span<const std::uint8_t> page, const RowExtent& row, std::size_t maskSize,
                          const Where& where);

    const jet::Format& format_;
    std::vector<Field> fields_;
    std::vector<std::size_t> varOffsets_;
};

template <typename Where>
const std::vector<Field>& RowCracker::fields(std::span<const std::uint8_t> page, const RowExtent& row,
                                             const CheckedTable& table, const Where& where) {
    const std::size_t countSize = format_.countSize;
    const std::size_t rowColumns = countSize == 2 ? read16(page, row.start) : page[row.start];
    // libmdb places the null mask and the offsets by the row's own count: a count that no
    // row of the table can have would read them from the wrong bytes.
    require(rowColumns <= table.maxColumns, [&] { return where() + ": it has more columns than its table ever had"; });
    const std::size_t maskSize = (rowColumns + 7) / 8;
    require(countSize + maskSize <= row.size(), [&] { return where() + ": its null mask does not fit"; });
    if (table.hasVarColumns) {
        varColumnOffsets(page, row, maskSize, where);
    } else {
        varOffsets_.assign(1, 0);
    }
    const std::vector<std::size_t>& varOffsets = varOffsets_;
    const std::size_t rowVarColumns = varOffsets.size() - 1;
    const std::size_t rowFixedColumns = rowColumns - std::min(rowColumns, rowVarColumns);
    const std::size_t maskStart = row.end - maskSize;
    // The fixed-length fields come first; the variable-length ones, or else the null mask, follow.
    const std::size_t fixedEnd = table.hasVarColumns ? varOffsets[0] : row.size() - maskSize;

    std::vector<Field>& fields = fields_;
    fields.clear();
    std::size_t fixedFound = 0;
    for (const DefinedColumn& column : table.columns) {
        const std::size_t maskByte = maskStart + column.number / 8;
        const bool present = maskByte >= page.size() || (page[maskByte] & (1u << (column.number % 8))) != 0;
        std::size_t start = 0;
        std::size_t end = 0;
        if (column.fixed && fixedFound < rowFixedColumns) {
            ++fixedFound;
            start = column.fixedOffset + countSize;
            end = start + column.size;
            require(column.size == 0 || end <= fixedEnd,
                    [&] { return where() + ": a fixed-length field lies past the fixed-length part"; });
        } else if (!column.fixed && column.varIndex < rowVarColumns) {
            start = varOffsets[column.varIndex];
            end = varOffsets[column.varIndex + 1];
            require(start <= end, [&] { return where() + ": a variable-length field ends before it starts"; });
        } else {
            continue;
        }
        require(end <= row.size(), [&] { return where() + ": a field lies past the end of its row"; });
        if (present) fields.push_back({&column, row.start + start, end - start});
    }
    return fields;
}

template <typename Where>
void RowCracker::varColumnOffsets(std::span<const std::uint8_t> page, const RowExtent& row, std::size_t maskSize,
                                  const Where& where) {
    const std::size_t countSize = format_.countSize;
    const std::size_t last = row.end - 1;  // libmdb counts from the row's last byte
    const auto tableDoesNotFit = [&] { return where() + ": its field table does not fit"; };
    std::vector<std::size_t>& offsets = varOffsets_;
    offsets.clear();
    if (countSize == 2) {
        require(countSize + maskSize + 2 <= row.size(), tableDoesNotFit);
        const std::size_t count = read16(page, last - maskSize - 1);
        require(countSize + maskSize + 2 + 2 * (count + 1) <= row.size(), tableDoesNotFit);
        offsets.reserve(count + 1);
        for (std::size_t i = 0; i <= count; ++i) offsets.push_back(read16(page, last - maskSize - 3 - 2 * i));
    } else {
        // Jet 3 keeps one byte per offset and a table of jumps that add 256 each.
        require(countSize + maskSize + 1 <= row.size(), tableDoesNotFit);
        const std::size_t count = page[last - maskSize];
        std::size_t jumps = (row.size() - 1) / 256;
        const std::size_t tableEnd = last - maskSize - jumps - 1;
        require(maskSize + jumps + 1 + count + 1 <= row.size(), tableDoesNotFit);
        if ((tableEnd - row.start - count) / 256 < jumps) --jumps;
        std::size_t jumpsUsed = 0;
        for (std::size_t i = 0; i <= count; ++i) {
            while (jumpsUsed < jumps && i == page[last - maskSize - jumpsUsed - 1]) ++jumpsUsed;
            offsets.push_back(page[tableEnd - i] + 256 * jumpsUsed);
        }
    }
}

}  // namespace velorin::check
