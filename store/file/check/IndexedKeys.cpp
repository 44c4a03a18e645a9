#include "store/file/check/IndexedKeys.h"

#include "jet/ColumnTypes.h"
#include "jet/JetFormat.h"
#include "store/file/check/CheckedTable.h"
#include "store/file/check/DataPageRows.h"
#include "store/file/check/IndexLeaves.h"
#include "store/file/check/RowCracker.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace velorin::check {
namespace {

// A column whose values an index keeps as the check reads them: a whole number of its type's size.
bool isWholeNumber(const DefinedColumn& column) {
    const jet::ColumnType* type = jet::columnType(column.type);
    return (column.type == jet::byteType || column.type == jet::integerType || column.type == jet::longType) &&
           type->fixedSize == column.size;
}

}  // namespace

std::unique_ptr<const IndexedKeys> IndexedKeys::read(PageReader& file, const CheckedTable& table,
                                                     const std::vector<DefinedIndex>& indexes) {
    for (const DefinedIndex& index : indexes) {
        if (index.keys.size() != 1 || (index.flags & jet::indexIgnoresNulls) != 0) continue;
        const auto column = std::find_if(table.columns.begin(), table.columns.end(),
                                         [&](const DefinedColumn& c) { return c.number == index.keys[0].number; });
        if (column != table.columns.end() && isWholeNumber(*column))
            return std::make_unique<const IndexedKeys>(file, table, index, *column);
    }
    return nullptr;
}

IndexedKeys::IndexedKeys(PageReader& file, const CheckedTable& table, const DefinedIndex& index,
                         const DefinedColumn& column)
    : column_(column.number),
      keySize_(column.size),
      signed_(column.type != jet::byteType),
      ascending_(index.keys[0].ascending) {
    const std::string where = table.where + ": its index on column " + std::to_string(column.number);
    // A descending column keeps every byte of its key inverted, its flag too.
    const std::uint8_t inverted = ascending_ ? 0x00 : 0xff;
    std::vector<std::pair<std::uint32_t, Entry>> found;
    forEachLeafEntry(file, index.rootPage, table.firstPage, where, [&](std::span<const std::uint8_t> entry) {
        const std::uint8_t flag = entry.empty() ? 0xff : entry[0] ^ inverted;
        const bool null = flag == jet::indexKeyNull;
        const std::size_t keyBytes = null ? 0 : keySize_;
        require((null || flag == jet::indexKeyValue) && entry.size() == 1 + keyBytes + jet::indexRowPointerSize,
                where + ": an entry holds no key of its column");
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < keyBytes; ++i)
            value = value << 8 | static_cast<std::uint8_t>(entry[1 + i] ^ inverted);
        // The sign bit is inverted, so that negative numbers sort first.
        if (signed_ && keyBytes > 0) value ^= 1u << (8 * keyBytes - 1);
        const std::size_t pointer = 1 + keyBytes;
        found.push_back({readBigEndian(entry, pointer, jet::indexRowPointerSize - 1),
                         {value, entry[pointer + jet::indexRowPointerSize - 1], null}});
    });

    // Laid out page by page, each page's entries by slot.
    pageStarts_.assign(file.pageCount() + 1, 0);
    for (const auto& [pageNumber, entry] : found) {
        require(file.contains(pageNumber), where + ": an entry names a row past the end of the file");
        ++pageStarts_[pageNumber + 1];
    }
    std::partial_sum(pageStarts_.begin(), pageStarts_.end(), pageStarts_.begin());
    std::vector<std::uint32_t> next(pageStarts_.begin(), pageStarts_.end() - 1);
    entries_.resize(found.size());
    for (const auto& [pageNumber, entry] : found) entries_[next[pageNumber]++] = entry;
    const auto bySlot = [](const Entry& a, const Entry& b) { return a.slot < b.slot; };
    for (std::size_t page = 0; page + 1 < pageStarts_.size(); ++page) {
        const auto first = entries_.begin() + pageStarts_[page];
        const auto end = entries_.begin() + pageStarts_[page + 1];
        if (!std::is_sorted(first, end, bySlot)) std::sort(first, end, bySlot);
        require(std::adjacent_find(first, end, [](const Entry& a, const Entry& b) { return a.slot == b.slot; }) == end,
                where + ": two entries name one row");
    }
}

bool IndexedKeys::holds(std::uint32_t pageNumber, std::size_t slot, const RowExtent& row,
                        std::span<const std::uint8_t> page, const std::vector<Field>& present) const {
    if (row.moved) return true;
    const auto field =
        std::find_if(present.begin(), present.end(), [&](const Field& f) { return f.column->number == column_; });
    if (field != present.end() && field->size != keySize_) return false;
    std::uint32_t value = 0;
    if (field != present.end()) {
        for (std::size_t i = keySize_; i-- > 0;) value = value << 8 | page[field->start + i];
    }
    if (pageNumber + 1 >= pageStarts_.size()) return false;
    const auto end = entries_.begin() + pageStarts_[pageNumber + 1];
    const auto entry = std::lower_bound(entries_.begin() + pageStarts_[pageNumber], end, slot,
                                        [](const Entry& e, std::size_t s) { return e.slot < s; });
    const bool null = field == present.end();
    return entry != end && entry->slot == slot && entry->null == null && entry->value == value;
}

}  // namespace velorin::check
