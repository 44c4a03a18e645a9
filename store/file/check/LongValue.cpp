#include "store/file/check/LongValue.h"

#include "jet/JetFormat.h"
#include "store/file/check/DataPageRows.h"

#include <set>

namespace velorin::check {
namespace {

// The bits of a field's length that libmdb tests for flags: with any but the two it knows it
// would go on along the chain of an earlier value.
constexpr std::uint32_t libmdbFlagBits = 0xf0000000;

}  // namespace

Bytes longValue(PageReader& file, std::span<const std::uint8_t> page, const Field& field, const std::string& where) {
    const std::uint32_t lengthAndFlags = read32(page, field.start);
    const std::uint32_t firstRow = read32(page, field.start + 4);
    if (lengthAndFlags & jet::longValueInline) {
        const auto start = page.begin() + static_cast<std::ptrdiff_t>(field.start);
        return Bytes(start + jet::longValueFieldSize, start + static_cast<std::ptrdiff_t>(field.size));
    }
    if (lengthAndFlags & jet::longValueSingleRow)
        return findRow(file, firstRow, where + ": its long value", RowPage::LongValue);
    require((lengthAndFlags & libmdbFlagBits) == 0, where + ": a long value has unknown flags");
    Bytes value;
    std::set<std::uint32_t> seen;
    for (std::uint32_t rowPointer = firstRow; rowPointer != 0;) {
        require(seen.insert(rowPointer).second, where + ": a long value's chain loops");
        const Bytes part = findRow(file, rowPointer, where + ": a long value's chain", RowPage::LongValue);
        require(part.size() >= jet::longValueLinkSize,
                where + ": a long value's chain has a row too short for its link");
        rowPointer = read32(part, 0);
        value.insert(value.end(), part.begin() + jet::longValueLinkSize, part.end());
    }
    return value;
}

}  // namespace velorin::check
