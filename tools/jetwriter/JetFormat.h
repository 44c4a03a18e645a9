#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Constants of the Jet 4 (Access 2000) and Jet 3 (Access 97) file formats and little-endian
// stores into page buffers.
namespace jet::format {

// Jet 4 pages; a Jet 3 page uses the first half of a Page.
inline constexpr std::size_t kPageSize = 4096;
using Page = std::array<std::uint8_t, kPageSize>;

// Page types: the first byte of every page but page 0.
inline constexpr std::uint8_t kDataPageType = 0x01;
inline constexpr std::uint8_t kTableDefinitionPageType = 0x02;
inline constexpr std::uint8_t kUsageBitmapPageType = 0x05;

// Pages with a fixed place.
inline constexpr std::uint32_t kHeaderPage = 0;
inline constexpr std::uint32_t kFirstUsageMapPage = 1;
inline constexpr std::uint32_t kCatalogPage = 2;  // MSysObjects' table definition

// A data page: type, 1, free space, owner (table definition page, or "LVAL" for long values),
// in Jet 4 a write stamp, then the row count and one 2-byte offset per row; rows fill the page
// from its end.
inline constexpr std::size_t kMaxRowsPerPage = 255;  // a row pointer keeps the row number in one byte
inline constexpr std::uint32_t kLongValueOwner = 0x4c41564c;  // "LVAL"

// Usage bitmaps: a type-1 map row lists bitmap pages, each of which maps (page size - 4) * 8 pages.
inline constexpr std::size_t kUsageBitmapHeaderSize = 4;

// What differs between the two versions in the pages every table shares.
struct PageLayout {
    bool jet3;
    std::size_t pageSize;        // 2048 or 4096
    std::size_t rowCountOffset;  // a data page's row count, before the row offsets

    std::size_t dataPageHeaderSize() const { return rowCountOffset + 2; }
    std::size_t maxRowSize() const { return pageSize - dataPageHeaderSize() - 2; }
    std::uint32_t pagesPerUsageBitmap() const { return static_cast<std::uint32_t>((pageSize - kUsageBitmapHeaderSize) * 8); }
};

inline constexpr PageLayout kJet4Pages{false, 4096, 0x0c};
inline constexpr PageLayout kJet3Pages{true, 2048, 0x08};

// Column type codes.
inline constexpr std::uint8_t kByteType = 0x02;
inline constexpr std::uint8_t kIntegerType = 0x03;
inline constexpr std::uint8_t kLongType = 0x04;
inline constexpr std::uint8_t kCurrencyType = 0x05;
inline constexpr std::uint8_t kSingleType = 0x06;
inline constexpr std::uint8_t kDoubleType = 0x07;
inline constexpr std::uint8_t kDecimalType = 0x10;  // Access's Decimal, libmdb's "numeric"
inline constexpr std::uint8_t kTextType = 0x0a;
inline constexpr std::uint8_t kOleType = 0x0b;
inline constexpr std::uint8_t kMemoType = 0x0c;

// A long value (memo) field in a row: a 4-byte length whose top bits say where the value is,
// a row pointer to its first long value row, and 4 bytes of write stamp.
inline constexpr std::size_t kLongValueFieldSize = 12;
inline constexpr std::uint32_t kLongValueInline = 0x80000000;
inline constexpr std::uint32_t kLongValueSingleRow = 0x40000000;
inline constexpr std::size_t kLongValueLinkSize = 4;  // the next-row pointer that starts a chained row

// The general sort order (1033) that text columns and the database declare.
inline constexpr std::uint16_t kGeneralSortOrder = 0x0409;

// A page and a row on it, as rows point at each other: the page in the upper three bytes.
inline constexpr std::uint32_t rowPointer(std::uint32_t page, std::size_t row) {
    return (page << 8) | static_cast<std::uint32_t>(row);
}

inline void put16(std::span<std::uint8_t> to, std::size_t at, std::uint32_t value) {
    to[at] = static_cast<std::uint8_t>(value);
    to[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void put32(std::span<std::uint8_t> to, std::size_t at, std::uint32_t value) {
    put16(to, at, value & 0xffff);
    put16(to, at + 2, value >> 16);
}

}  // namespace jet::format
