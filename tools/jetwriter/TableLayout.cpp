/*
 * Lays out a table's columns and encodes the table's definition page, with the offsets of both
 * formats held in two constant tables. The jet3 flag of the page layout picks the table, and it
 * also decides how wide characters are, how names are encoded and which header fields exist.
 * Column descriptions pass through columnSpecs and layoutTable before tableDefinitionPage, which
 * copies the numbers, offsets and sizes as it finds them. The functions share no changing state; a
 * definition too long for one page ends in a WriteError.
 */
#include "tools/jetwriter/TableLayout.h"

#include "tools/jetwriter/JetText.h"
#include "tools/jetwriter/NumberCell.h"
#include "tools/jetwriter/WriteError.h"

#include <algorithm>
#include <iterator>

namespace jet {

using namespace format;

namespace {

// Where a table definition page keeps its fields, in Jet 4 and in Jet 3.
struct DefinitionOffsets {
    // The offsets down to columns count from the start of the page. The first column entry begins
    // at columns, and the entries follow one another columnEntrySize bytes apart.
    std::size_t rowCount;
    std::size_t tableType;
    std::size_t maxColumns;
    std::size_t variableColumns;
    std::size_t columnCount;
    std::size_t indexCount;
    std::size_t realIndexCount;
    std::size_t usedPages;
    std::size_t freePages;
    std::size_t columns;
    std::size_t columnEntrySize;
    // In a column entry:
    std::size_t columnNumber;
    std::size_t columnVarIndex;
    std::size_t columnId;
    std::size_t columnSortOrder;
    std::size_t columnFlags;
    std::size_t columnFixedOffset;
    std::size_t columnSize;
};

// The values meet the fields of DefinitionOffsets by position alone, so a field added or moved
// there must be added or moved in both lists. For a table of two columns the names begin at 63 + 2
// * 25 = 113 in Jet 4 and at 43 + 2 * 18 = 79 in Jet 3.
constexpr DefinitionOffsets kJet4Definition{16, 40, 41, 43, 45, 47, 51, 55, 59, 63, 25, 5, 7, 9, 11, 15, 21, 23};
constexpr DefinitionOffsets kJet3Definition{12, 20, 21, 23, 25, 27, 31, 35, 39, 43, 18, 1, 3, 5, 9, 13, 14, 16};
constexpr std::size_t kDefinitionLengthOffset = 8;
// Jet 3 has its row count at this same offset, so the tag may be written for Jet 4 only.
constexpr std::size_t kTagOffset = 12;                // Jet 4: the structure tag, also in each column entry
constexpr std::size_t kColumnTagOffset = 1;
constexpr std::size_t kJet4TextFlagsOffset = 16;      // Jet 4 column entry: how its text is stored
// These two bytes lie between the sort order, at 9 and 10, and the flags at 13.
constexpr std::size_t kJet3CodePageOffset = 11;       // Jet 3 column entry: its text's code page
constexpr std::uint8_t kJet3Signature[] = {'V', 'C'};  // Jet 3: at 2, where Jet 4 counts free space

constexpr std::uint32_t kStructureTag = 1625;  // repeated at the head of the definition and each column
constexpr std::uint8_t kUserTable = 0x4e;
constexpr std::uint8_t kSystemTable = 0x53;
constexpr std::uint8_t kFixedLengthFlag = 0x01;
constexpr std::uint8_t kUpdatableFlag = 0x02;
constexpr std::uint8_t kCompressedUnicodeFlag = 0x01;

// The result also sorts the columns into kinds: layoutTable takes any size above 0 as fixed and 0
// as variable.
std::uint16_t fixedSizeOf(std::uint8_t type) {
    switch (type) {
    case kByteType: return 1;
    case kIntegerType: return 2;
    case kLongType:
    case kSingleType: return 4;
    case kDoubleType:
    case kCurrencyType: return 8;
    case kDecimalType: return kDecimalBytes;
    default: return 0;
    }
}

std::uint8_t storedType(ColumnType type) {
    switch (type) {
    case ColumnType::Byte: return kByteType;
    case ColumnType::Integer: return kIntegerType;
    case ColumnType::Long: return kLongType;
    case ColumnType::Single: return kSingleType;
    case ColumnType::Double: return kDoubleType;
    case ColumnType::Decimal: return kDecimalType;
    case ColumnType::Currency: return kCurrencyType;
    case ColumnType::Text: return kTextType;
    case ColumnType::Memo: return kMemoType;
    }
    // Every enumerator returns above, so this serves only a value cast from outside the
    // enumeration.
    return kMemoType;
}

bool isTextual(std::uint8_t type) { return type == kTextType || type == kMemoType; }

}  // namespace

std::vector<ColumnSpec> columnSpecs(const std::vector<ColumnDef>& columns) {
    std::vector<ColumnSpec> specs;
    specs.reserve(columns.size());
    for (const ColumnDef& column : columns) {
        specs.push_back({column.name, storedType(column.type), column.textLength, column.precision, column.scale});
    }
    return specs;
}

// Numbers run over all columns, while varIndex runs over the variable ones alone. Text, Integer,
// Memo get the numbers 0, 1, 2; the Text and the Memo get varIndex 0 and 1, and the Integer gets
// offset 0.
TableLayout layoutTable(const std::string& name, const std::vector<ColumnSpec>& columns, bool system, const PageLayout& pages) {
    TableLayout table{name, system, {}, 0, 0};
    for (const ColumnSpec& declared : columns) {
        StoredColumn column{declared.name, declared.type, declared.textLength, declared.precision, declared.scale};
        column.number = static_cast<std::uint16_t>(table.columns.size());
        column.fixed = fixedSizeOf(declared.type) > 0;
        if (column.fixed) {
            column.size = fixedSizeOf(declared.type);
            // The column starts where the earlier fixed ones end, so its offset must be taken
            // before its own size is added.
            column.fixedOffset = table.fixedSize;
            table.fixedSize = static_cast<std::uint16_t>(table.fixedSize + column.size);
        } else {
            const int bytesPerCharacter = pages.jet3 ? 1 : 2;
            // Only text declares a size; a Memo, like other variable types, gets 0.
            column.size = declared.type == kTextType ? static_cast<std::uint16_t>(bytesPerCharacter * declared.textLength) : 0;
            column.varIndex = table.variableColumns++;
        }
        table.columns.push_back(column);
    }
    return table;
}

// For Jet 3 the code page must not be null once the table has a column, since each name is encoded
// through it.
format::Page tableDefinitionPage(const TableLayout& table, const PageLayout& pages, const CodePageText* codePage,
                                 std::uint32_t rowCount, std::uint32_t usedPages, std::uint32_t freePages) {
    const DefinitionOffsets& at = pages.jet3 ? kJet3Definition : kJet4Definition;
    // The page starts out zeroed, so bytes that no step below sets stay 0.
    Page page{};
    page[0] = kTableDefinitionPageType;
    page[1] = 0x01;
    // Jet 3 has its signature in bytes 2 and 3. Jet 4 has the free space count there, which has to
    // wait until the whole definition is written.
    if (pages.jet3) {
        std::copy(std::begin(kJet3Signature), std::end(kJet3Signature), page.begin() + 2);
    } else {
        put32(page, kTagOffset, kStructureTag);
    }
    put32(page, at.rowCount, rowCount);
    page[at.tableType] = table.system ? kSystemTable : kUserTable;
    const auto columnCount = static_cast<std::uint32_t>(table.columns.size());
    put16(page, at.maxColumns, columnCount);
    put16(page, at.variableColumns, table.variableColumns);
    put16(page, at.columnCount, columnCount);
    put32(page, at.indexCount, 0);
    put32(page, at.realIndexCount, 0);
    put32(page, at.usedPages, usedPages);
    put32(page, at.freePages, freePages);

    std::size_t next = at.columns;
    auto fail = [&] { throw WriteError("the definition of table " + table.name + " does not fit on one page"); };
    for (const StoredColumn& column : table.columns) {
        if (next + at.columnEntrySize > pages.pageSize) fail();
        page[next] = column.type;
        put16(page, next + at.columnNumber, column.number);
        // A fixed column writes 0 here and a variable one writes 0 as its fixed offset, so only
        // the fixed-length flag tells which of the two fields counts.
        put16(page, next + at.columnVarIndex, column.varIndex);
        put16(page, next + at.columnId, column.number);  // the column's id, which never changes
        if (isTextual(column.type)) put16(page, next + at.columnSortOrder, kGeneralSortOrder);
        // A Decimal's precision and scale stand where a text's sort order does.
        if (column.type == kDecimalType) {
            page[next + at.columnSortOrder] = static_cast<std::uint8_t>(column.precision);
            page[next + at.columnSortOrder + 1] = static_cast<std::uint8_t>(column.scale);
        }
        page[next + at.columnFlags] = static_cast<std::uint8_t>(kUpdatableFlag | (column.fixed ? kFixedLengthFlag : 0));
        if (pages.jet3) {
            if (isTextual(column.type)) put16(page, next + kJet3CodePageOffset, codePage->number());
        } else {
            put32(page, next + kColumnTagOffset, kStructureTag);
            page[next + kJet4TextFlagsOffset] = isTextual(column.type) ? kCompressedUnicodeFlag : 0;
        }
        put16(page, next + at.columnFixedOffset, column.fixedOffset);
        put16(page, next + at.columnSize, column.size);
        next += at.columnEntrySize;
    }
    std::u16string name;
    std::vector<std::uint8_t> bytes;
    for (const StoredColumn& column : table.columns) {
        toUtf16(column.name, name);
        // The buffer serves every column, and the Jet 4 branch adds at its end; without the clear,
        // a name would begin with the one before it.
        bytes.clear();
        if (pages.jet3) {
            codePage->append(name, bytes);
        } else {
            for (const char16_t c : name) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8)});
        }
        // The length before a name counts bytes, not characters: "Id" is stored with the length 4
        // in Jet 4.
        const std::size_t lengthSize = pages.jet3 ? 1 : 2;
        if (next + lengthSize + bytes.size() > pages.pageSize) fail();
        if (pages.jet3) {
            page[next] = static_cast<std::uint8_t>(bytes.size());
        } else {
            put16(page, next, static_cast<std::uint32_t>(bytes.size()));
        }
        next += lengthSize;
        std::copy(bytes.begin(), bytes.end(), page.begin() + static_cast<std::ptrdiff_t>(next));
        next += bytes.size();
    }
    // No long value usage maps follow: the list ends at once.
    if (next + 2 > pages.pageSize) fail();
    put16(page, next, 0xffff);
    next += 2;
    // One Jet 4 column named "Id" gives 63 + 25 + 2 + 4 + 2 = 96: header, entry, name length, name
    // and end marker.
    put32(page, kDefinitionLengthOffset, static_cast<std::uint32_t>(next));
    if (!pages.jet3) {
        const std::size_t freeSpace = pages.pageSize - next;
        // With 96 bytes used of a 4096-byte page this stores 4096 - 96 - 8 = 3992. With 8 bytes or
        // fewer left it stores 0.
        put16(page, 2, static_cast<std::uint32_t>(freeSpace > 8 ? freeSpace - 8 : 0));
    }
    return page;
}

}  // namespace jet
