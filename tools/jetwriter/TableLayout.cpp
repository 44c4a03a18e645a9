#include "tools/jetwriter/TableLayout.h"

#include "tools/jetwriter/JetText.h"
#include "tools/jetwriter/WriteError.h"

namespace jet {

using namespace format;

namespace {

// Offsets in a Jet 4 table definition page.
constexpr std::size_t kDefinitionLengthOffset = 8;
constexpr std::size_t kTagOffset = 12;
constexpr std::size_t kRowCountOffsetInDefinition = 16;
constexpr std::size_t kTableTypeOffset = 40;
constexpr std::size_t kMaxColumnsOffset = 41;
constexpr std::size_t kVariableColumnsOffset = 43;
constexpr std::size_t kColumnCountOffset = 45;
constexpr std::size_t kIndexCountOffset = 47;
constexpr std::size_t kRealIndexCountOffset = 51;
constexpr std::size_t kUsedPagesOffset = 55;
constexpr std::size_t kFreePagesOffset = 59;
constexpr std::size_t kColumnsOffset = 63;
constexpr std::size_t kColumnEntrySize = 25;

constexpr std::uint32_t kStructureTag = 1625;  // repeated at the head of the definition and each column
constexpr std::uint8_t kUserTable = 0x4e;
constexpr std::uint8_t kSystemTable = 0x53;
constexpr std::uint8_t kFixedLengthFlag = 0x01;
constexpr std::uint8_t kUpdatableFlag = 0x02;
constexpr std::uint8_t kCompressedUnicodeFlag = 0x01;

std::uint16_t fixedSizeOf(std::uint8_t type) {
    switch (type) {
    case kByteType: return 1;
    case kIntegerType: return 2;
    case kLongType: return 4;
    default: return 0;
    }
}

std::uint8_t storedType(ColumnType type) {
    switch (type) {
    case ColumnType::Byte: return kByteType;
    case ColumnType::Integer: return kIntegerType;
    case ColumnType::Long: return kLongType;
    case ColumnType::Text: return kTextType;
    case ColumnType::Memo: return kMemoType;
    }
    return kMemoType;
}

bool isTextual(std::uint8_t type) { return type == kTextType || type == kMemoType; }

}  // namespace

std::vector<ColumnSpec> columnSpecs(const std::vector<ColumnDef>& columns) {
    std::vector<ColumnSpec> specs;
    specs.reserve(columns.size());
    for (const ColumnDef& column : columns) specs.push_back({column.name, storedType(column.type), column.textLength});
    return specs;
}

TableLayout layoutTable(const std::string& name, const std::vector<ColumnSpec>& columns, bool system) {
    TableLayout table{name, system, {}, 0, 0};
    for (const ColumnSpec& declared : columns) {
        StoredColumn column{declared.name, declared.type, declared.textLength};
        column.number = static_cast<std::uint16_t>(table.columns.size());
        column.fixed = fixedSizeOf(declared.type) > 0;
        if (column.fixed) {
            column.size = fixedSizeOf(declared.type);
            column.fixedOffset = table.fixedSize;
            table.fixedSize = static_cast<std::uint16_t>(table.fixedSize + column.size);
        } else {
            column.size = declared.type == kTextType ? static_cast<std::uint16_t>(2 * declared.textLength) : 0;
            column.varIndex = table.variableColumns++;
        }
        table.columns.push_back(column);
    }
    return table;
}

format::Page tableDefinitionPage(const TableLayout& table, std::uint32_t rowCount, std::uint32_t usedPages,
                                 std::uint32_t freePages) {
    Page page{};
    page[0] = kTableDefinitionPageType;
    page[1] = 0x01;
    put32(page, kTagOffset, kStructureTag);
    put32(page, kRowCountOffsetInDefinition, rowCount);
    page[kTableTypeOffset] = table.system ? kSystemTable : kUserTable;
    const auto columnCount = static_cast<std::uint32_t>(table.columns.size());
    put16(page, kMaxColumnsOffset, columnCount);
    put16(page, kVariableColumnsOffset, table.variableColumns);
    put16(page, kColumnCountOffset, columnCount);
    put32(page, kIndexCountOffset, 0);
    put32(page, kRealIndexCountOffset, 0);
    put32(page, kUsedPagesOffset, usedPages);
    put32(page, kFreePagesOffset, freePages);

    std::size_t at = kColumnsOffset;
    auto fail = [&] { throw WriteError("the definition of table " + table.name + " does not fit on one page"); };
    for (const StoredColumn& column : table.columns) {
        if (at + kColumnEntrySize > kPageSize) fail();
        page[at] = column.type;
        put32(page, at + 1, kStructureTag);
        put16(page, at + 5, column.number);
        put16(page, at + 7, column.varIndex);
        put16(page, at + 9, column.number);  // the column's id, which never changes
        if (isTextual(column.type)) put16(page, at + 11, kGeneralSortOrder);
        page[at + 15] = static_cast<std::uint8_t>(kUpdatableFlag | (column.fixed ? kFixedLengthFlag : 0));
        page[at + 16] = isTextual(column.type) ? kCompressedUnicodeFlag : 0;
        put16(page, at + 21, column.fixedOffset);
        put16(page, at + 23, column.size);
        at += kColumnEntrySize;
    }
    std::u16string name;
    for (const StoredColumn& column : table.columns) {
        toUtf16(column.name, name);
        if (at + 2 + 2 * name.size() > kPageSize) fail();
        put16(page, at, static_cast<std::uint32_t>(2 * name.size()));
        at += 2;
        for (const char16_t c : name) {
            put16(page, at, c);
            at += 2;
        }
    }
    // No long value usage maps follow: the list ends at once.
    if (at + 2 > kPageSize) fail();
    put16(page, at, 0xffff);
    at += 2;
    put32(page, kDefinitionLengthOffset, static_cast<std::uint32_t>(at));
    const std::size_t freeSpace = kPageSize - at;
    put16(page, 2, static_cast<std::uint32_t>(freeSpace > 8 ? freeSpace - 8 : 0));
    return page;
}

}  // namespace jet
