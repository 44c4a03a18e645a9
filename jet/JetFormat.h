#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The Jet database format (Access 97: Jet 3; Access 2000 to 2003: Jet 4), as far as Velorin reads,
// checks and writes it. The reader, its check, the writer and the tests take every page type,
// offset and flag from here. All numbers are little-endian (jet/LittleEndian.h).
//
// A file is a run of pages of one size: 2048 bytes in Jet 3, 4096 in Jet 4. Page 0 describes the
// database; every other page starts with its type. A row pointer names a row as page << 8 | row.
//
// Page 0, the database header (jet/JetHeader.h):
//   offset  size  meaning
//   0x00    4     00 01 00 00
//   0x04    16    "Standard Jet DB\0" (or "Standard ACE DB\0" for Access 2007 and later)
//   0x14    1     version: 0 Jet 3, 1 Jet 4, 2 to 6 ACE
//   0x18    126   masked with RC4 (key 0x6b39dac7); 128 bytes in Jet 4. Inside it:
//   0x3a    2       Jet 3: the database's sort order
//   0x3c    2       the code page of a Jet 3 file's texts
//   0x3e    4       the database key: not 0 when every page after page 0 is encoded
//   0x42    20      the password: 20 bytes (Jet 3) or 20 UCS-2 characters (Jet 4, 40 bytes)
//   0x6e    2       Jet 4: the database's sort order
//   0x72    8       Jet 4: the creation date, an OLE date that masks the password once more
//
// A data page (type 0x01), of a table's rows or of long values:
//   0       1     0x01
//   1       1     0x01
//   2       2     free space
//   4       4     owner: the table's definition page, or "LVAL" on a page of long values
//   8       4     Jet 4: a write stamp
//   8/12    2     row count (Format::rowCountOffset), then one 2-byte offset per row
//   The rows fill the page from its end; a row ends where the one before it starts. The high bits
//   of an offset are flags: 0x4000 a deleted row (with 0x8000), or the pointer left where a row
//   moved to another page; 0x8000 alone the moved row where it now lies, read there.
//
// A table definition page (type 0x02), continued on the page at offset 4 while that is not 0:
//   0       1     0x02
//   1       1     0x01
//   2       2     Jet 4: free space; Jet 3: "VC"
//   4       4     the next page of the definition; each continues after its first 8 bytes
//   8       4     the definition's length
//   12      4     Jet 4: the structure tag 1625
//   Format::table: row count, table type, column counts, index counts, the row pointers to the
//   usage maps of its pages, then one entry per real index, per column (Format::column, starting
//   with the code of its type, jet/ColumnTypes.h) and the column names, each after its length
//   (1 byte in Jet 3, 2 in Jet 4), then one block per real index (Format::realIndex): its key
//   columns, its root page and its flags.
//
// An index page (type 0x03 within the tree, 0x04 a leaf), of the index of a table whose
// definition page it names at offset 4 (Format::indexPage): the next page at its level, the
// length of the prefix that every entry after the page's first shares with the first, and a
// bitmask that marks where each entry after the first begins, the first beginning where the
// bitmask ends; the last mark ends the last entry. An entry is, for each key column, a flag byte
// (0x7f a value, 0x00 none; 0x80 and 0xff in a descending column, whose bytes are all inverted)
// and the value's bytes (a whole number big-endian with its sign bit inverted), then the row it
// names (3 bytes of page, big-endian, and 1 of row) and, within the tree, the child page
// (4 bytes, big-endian) whose last entry it is. The leaves of one index, in key order, are linked
// by their next pages.
//
// A usage map is a row: 0x00, the first page, then one bit per page; or 0x01, then the numbers of
// usage bitmap pages (type 0x05), each with one bit per page after its 4-byte header.
//
// A long value field (Memo, OLE) is 12 bytes in its row: its length (low 24 bits) and kind (high
// byte), a row pointer, and 4 bytes of stamp; an inline value follows the field.
namespace velorin::jet {

// Page types: the first byte of every page.
inline constexpr std::uint8_t databasePageType = 0x00;
inline constexpr std::uint8_t dataPageType = 0x01;
inline constexpr std::uint8_t tableDefinitionPageType = 0x02;
inline constexpr std::uint8_t usageBitmapPageType = 0x05;

// Pages with a fixed place.
inline constexpr std::uint32_t headerPage = 0;
inline constexpr std::uint32_t firstUsageMapPage = 1;
inline constexpr std::uint32_t catalogPage = 2;  // the table definition of MSysObjects

// Page 0.
inline constexpr std::array<std::uint8_t, 4> headerMagic{0x00, 0x01, 0x00, 0x00};
inline constexpr std::size_t formatNameOffset = 0x04;
inline constexpr std::string_view jetFormatName("Standard Jet DB\0", 16);
inline constexpr std::string_view aceFormatName("Standard ACE DB\0", 16);
inline constexpr std::size_t versionOffset = 0x14;
inline constexpr std::uint8_t jet3Version = 0x00;
inline constexpr std::uint8_t jet4Version = 0x01;
inline constexpr std::uint8_t newestVersion = 0x06;  // Access 2019, the newest that libmdb knows
inline constexpr std::size_t maskedRegionOffset = 0x18;
inline constexpr std::size_t jet3MaskedRegionLength = 126;
inline constexpr std::size_t jet4MaskedRegionLength = 128;
inline constexpr std::array<std::uint8_t, 4> headerMaskKey{0xc7, 0xda, 0x39, 0x6b};  // 0x6b39dac7
inline constexpr std::size_t codePageOffset = 0x3c;
inline constexpr std::size_t databaseKeyOffset = 0x3e;
inline constexpr std::size_t passwordOffset = 0x42;
inline constexpr std::size_t passwordCharacters = 20;
inline constexpr std::size_t creationDateOffset = 0x72;
// The bytes of page 0 that the header functions need at least: the end of the Jet 4 region.
inline constexpr std::size_t headerBytes = maskedRegionOffset + jet4MaskedRegionLength;

// The catalog (MSysObjects): the columns that name every object of the file, and what marks a
// table among them. An object's id is the page of its definition.
inline constexpr std::string_view catalogIdColumn = "Id";
inline constexpr std::string_view catalogNameColumn = "Name";
inline constexpr std::string_view catalogTypeColumn = "Type";
inline constexpr std::string_view catalogFlagsColumn = "Flags";
inline constexpr std::string_view catalogPropertiesColumn = "LvProp";
inline constexpr std::uint16_t objectTypeMask = 0x7f;  // the rest of Type are flags
inline constexpr std::uint16_t tableObjectType = 1;
inline constexpr std::uint16_t containerObjectType = 3;
inline constexpr std::uint32_t systemObjectFlags = 0x80000002;
inline constexpr std::uint32_t objectIdMask = 0x00ffffff;

// Data pages.
inline constexpr std::size_t freeSpaceOffset = 2;
inline constexpr std::size_t ownerOffset = 4;
inline constexpr std::uint32_t longValueOwner = 0x4c41564c;  // "LVAL"
inline constexpr std::size_t mostRowsPerPage = 255;          // a row pointer keeps the row in one byte
inline constexpr std::uint16_t rowOffsetMask = 0x1fff;       // the rest of a row offset are flags
inline constexpr std::uint16_t skippedRowFlag = 0x4000;      // a deleted row, or one that moved
inline constexpr std::uint16_t movedRowFlag = 0x8000;        // alone: a row that moved here

// Table definition pages.
inline constexpr std::size_t nextDefinitionPageOffset = 4;
inline constexpr std::size_t definitionContinuationHeader = 8;
inline constexpr std::size_t definitionLengthOffset = 8;
inline constexpr std::size_t jet4DefinitionTagOffset = 12;
inline constexpr std::size_t jet3SignatureOffset = 2;
inline constexpr std::array<std::uint8_t, 2> jet3Signature{'V', 'C'};
inline constexpr std::uint32_t structureTag = 1625;  // Jet 4: at the head of the definition and each column
inline constexpr std::uint8_t userTable = 0x4e;
inline constexpr std::uint8_t systemTable = 0x53;
// In a column entry.
inline constexpr std::size_t jet4ColumnTagOffset = 1;
inline constexpr std::size_t jet4TextFlagsOffset = 16;  // how the column's text is stored
inline constexpr std::size_t jet3CodePageOffset = 11;   // the code page of the column's text
inline constexpr std::uint8_t fixedLengthFlag = 0x01;
inline constexpr std::uint8_t updatableFlag = 0x02;
inline constexpr std::uint8_t compressedUnicodeFlag = 0x01;
// The general sort order (1033) that text columns and the database declare.
inline constexpr std::uint16_t generalSortOrder = 0x0409;

// Index pages.
inline constexpr std::uint8_t indexNodePageType = 0x03;
inline constexpr std::uint8_t indexLeafPageType = 0x04;
inline constexpr std::size_t indexRowPointerSize = 4;  // the row an entry names, after its key
inline constexpr std::size_t indexChildPageSize = 4;   // within the tree, the child page after that
inline constexpr std::size_t indexKeyColumns = 10;     // the key columns' places in a real index block
inline constexpr std::size_t indexKeyColumnSize = 3;   // a column number and its order
inline constexpr std::uint16_t noIndexKeyColumn = 0xffff;
inline constexpr std::uint8_t descendingKeyColumn = 0x00;  // a key column's order; any other ascends
inline constexpr std::uint8_t indexIgnoresNulls = 0x02;    // in a real index's flags: no entry for a null key
// An entry's flag byte for each key column, in ascending order; a descending column inverts it.
inline constexpr std::uint8_t indexKeyValue = 0x7f;
inline constexpr std::uint8_t indexKeyNull = 0x00;

// Usage maps.
inline constexpr std::uint8_t inlineUsageMap = 0x00;     // the first page, then a bit per page
inline constexpr std::uint8_t referenceUsageMap = 0x01;  // the numbers of usage bitmap pages
inline constexpr std::size_t usageBitmapHeaderSize = 4;

// Long values.
inline constexpr std::size_t longValueFieldSize = 12;
inline constexpr std::uint32_t longValueLengthMask = 0x00ffffff;
inline constexpr std::uint32_t longValueInline = 0x80000000;     // the value follows the field
inline constexpr std::uint32_t longValueSingleRow = 0x40000000;  // the value is one row
inline constexpr std::uint32_t longValueChain = 0x00000000;      // rows, each naming the next
inline constexpr std::size_t longValueLinkSize = 4;              // the row pointer that starts a chained row

// A page and a row on it, as rows point at each other: the page in the upper three bytes.
constexpr std::uint32_t rowPointer(std::uint32_t page, std::size_t row) {
    return (page << 8) | static_cast<std::uint32_t>(row);
}
constexpr std::uint32_t pageOf(std::uint32_t rowPointer) { return rowPointer >> 8; }
constexpr std::size_t rowOf(std::uint32_t rowPointer) { return rowPointer & 0xff; }

// Where a table definition keeps its fields, from the start of the definition.
struct TableDefinitionOffsets {
    std::size_t rowCount;
    std::size_t tableType;
    std::size_t maxColumns;  // the most columns a row has, deleted ones too
    std::size_t variableColumns;
    std::size_t columnCount;
    std::size_t indexCount;
    std::size_t realIndexCount;
    std::size_t usedPages;  // row pointer to the usage map of the table's data pages
    std::size_t freePages;  // ... of its pages with free space
    std::size_t entries;    // the real index entries, then the column entries
    std::size_t realIndexEntrySize;
};

// Where a column entry keeps its fields, from the start of the entry.
struct ColumnEntryOffsets {
    std::size_t entrySize;
    std::size_t number;    // the column's bit in a row's null mask
    std::size_t varIndex;  // its place among a row's variable-length fields
    std::size_t id;
    std::size_t sortOrder;  // a text's sort order; a Decimal's precision and scale
    std::size_t flags;
    std::size_t fixedOffset;  // its place among a row's fixed-length fields
    std::size_t size;         // its size in bytes
};

// Where a table definition's block of one real index keeps its fields, from the start of the block.
struct RealIndexOffsets {
    std::size_t blockSize;
    std::size_t keyColumns;  // jet::indexKeyColumns places of a column number (2 bytes) and order (1)
    std::size_t rootPage;
    std::size_t flags;
};

// Where an index page keeps its fields.
struct IndexPageOffsets {
    std::size_t nextPage;      // the next page at its level, 0 at the last
    std::size_t prefixLength;  // of the bytes that every entry after the first shares with the first
    std::size_t entryMask;     // one bit per byte of the entries: where an entry begins
    std::size_t entries;       // the first entry, where the mask ends
};

// What differs between Jet 3 and Jet 4.
struct Format {
    bool jet3;
    std::size_t pageSize;
    std::size_t rowCountOffset;   // a data page's row count, before the row offsets
    std::size_t countSize;        // bytes of a row's column count and of a column name's length
    std::size_t sortOrderOffset;  // page 0: the database's sort order
    TableDefinitionOffsets table;
    ColumnEntryOffsets column;
    RealIndexOffsets realIndex;
    IndexPageOffsets indexPage;

    std::size_t dataPageHeaderSize() const { return rowCountOffset + 2; }
    // The largest row a data page holds: the page less its header and the row's offset.
    std::size_t maxRowSize() const { return pageSize - dataPageHeaderSize() - 2; }
    std::uint32_t pagesPerUsageBitmap() const {
        return static_cast<std::uint32_t>((pageSize - usageBitmapHeaderSize) * 8);
    }
};

inline constexpr Format jet3Format{
    .jet3 = true,
    .pageSize = 2048,
    .rowCountOffset = 0x08,
    .countSize = 1,
    .sortOrderOffset = 0x3a,
    .table = {.rowCount = 12,
              .tableType = 20,
              .maxColumns = 21,
              .variableColumns = 23,
              .columnCount = 25,
              .indexCount = 27,
              .realIndexCount = 31,
              .usedPages = 35,
              .freePages = 39,
              .entries = 43,
              .realIndexEntrySize = 8},
    .column = {.entrySize = 18,
               .number = 1,
               .varIndex = 3,
               .id = 5,
               .sortOrder = 9,
               .flags = 13,
               .fixedOffset = 14,
               .size = 16},
    .realIndex = {.blockSize = 39, .keyColumns = 0, .rootPage = 34, .flags = 38},
    .indexPage = {.nextPage = 12, .prefixLength = 20, .entryMask = 0x16, .entries = 0xf8},
};

inline constexpr Format jet4Format{
    .jet3 = false,
    .pageSize = 4096,
    .rowCountOffset = 0x0c,
    .countSize = 2,
    .sortOrderOffset = 0x6e,
    .table = {.rowCount = 16,
              .tableType = 40,
              .maxColumns = 41,
              .variableColumns = 43,
              .columnCount = 45,
              .indexCount = 47,
              .realIndexCount = 51,
              .usedPages = 55,
              .freePages = 59,
              .entries = 63,
              .realIndexEntrySize = 12},
    .column = {.entrySize = 25,
               .number = 5,
               .varIndex = 7,
               .id = 9,
               .sortOrder = 11,
               .flags = 15,
               .fixedOffset = 21,
               .size = 23},
    .realIndex = {.blockSize = 52, .keyColumns = 4, .rootPage = 38, .flags = 46},
    .indexPage = {.nextPage = 16, .prefixLength = 24, .entryMask = 0x1b, .entries = 0x1e0},
};

}  // namespace velorin::jet
