#include "tests/robust/JetFileMap.h"

#include "jet/JetFormat.h"
#include "jet/JetPageEncoding.h"
#include "jet/LittleEndian.h"
#include "tests/support/FileBytes.h"

#include <glib.h>
#include <mdbtools.h>

#include <algorithm>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace velorin::testing {

namespace {

constexpr std::size_t rowCountOffset = jet::jet4Format.rowCountOffset;

}  // namespace

JetFileMap::JetFileMap(const std::filesystem::path& file) : file_(file) {
    const std::string contents = readBytes(file);
    bytes_.assign(contents.begin(), contents.end());
    // Zero is a multiple of the page size, so an empty file needs its own test. Past this line
    // there is at least one whole page.
    if (bytes_.empty() || bytes_.size() % pageSize != 0)
        throw std::runtime_error("not a file of whole pages: " + file.string());
    // The key must be set before the next line, because stored reads encodingKey_.
    encodingKey_ = jet::databaseKey(bytes_);
    bytes_ = stored(std::move(bytes_));  // the encryption undoes itself
}

std::vector<std::uint8_t> JetFileMap::stored(std::vector<std::uint8_t> bytes) const {
    // Page 0 is left as it is. The last piece may be short: with 4096-byte pages and 8292 bytes,
    // page 2 starts at 8192 and its size comes out as 100.
    for (std::size_t page = 1; page * pageSize < bytes.size(); ++page) {
        const std::size_t size = std::min(pageSize, bytes.size() - page * pageSize);
        jet::togglePageEncoding(std::span(bytes).subspan(page * pageSize, size), static_cast<std::uint32_t>(page),
                                encodingKey_);
    }
    return bytes;
}

std::uint16_t JetFileMap::read16(std::uint64_t offset) const {
    if (offset + 2 > bytes_.size()) throw std::out_of_range("a value past the end of the file");
    return jet::read16(bytes_, offset);
}

std::uint32_t JetFileMap::read32(std::uint64_t offset) const {
    if (offset + 4 > bytes_.size()) throw std::out_of_range("a value past the end of the file");
    return jet::read32(bytes_, offset);
}

std::uint32_t JetFileMap::tableDefinitionPage(std::string_view table) const {
    // The catalog entries belong to the handle, which closes on return or throw, so the page
    // number is copied out and no entry pointer leaves this method.
    const std::unique_ptr<MdbHandle, void (*)(MdbHandle*)> mdb(mdb_open(file_.c_str(), MDB_NOFLAGS), mdb_close);
    if (!mdb || !mdb_read_catalog(mdb.get(), MDB_TABLE))
        throw std::runtime_error("libmdb cannot read " + file_.string());
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        const auto* entry = static_cast<const MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && table == entry->object_name)
            return static_cast<std::uint32_t>(entry->table_pg);
    }
    throw std::runtime_error("no table " + std::string(table) + " in " + file_.string());
}

std::vector<std::uint32_t> JetFileMap::dataPages(std::string_view table) const {
    // The catalog's definition has a fixed page, so this name needs no lookup through libmdb.
    const std::uint32_t owner = table == "MSysObjects" ? jet::catalogPage : tableDefinitionPage(table);
    std::vector<std::uint32_t> pages;
    for (std::uint32_t page = 1; page < pageCount(); ++page) {
        if (bytes_[pageOffset(page)] == jet::dataPageType && read32(pageOffset(page) + jet::ownerOffset) == owner)
            pages.push_back(page);
    }
    return pages;
}

std::vector<std::uint32_t> JetFileMap::longValuePages() const {
    std::vector<std::uint32_t> pages;
    for (std::uint32_t page = 1; page < pageCount(); ++page) {
        if (bytes_[pageOffset(page)] == jet::dataPageType &&
            read32(pageOffset(page) + jet::ownerOffset) == jet::longValueOwner)
            pages.push_back(page);
    }
    return pages;
}

// Entries are two bytes each and follow the page header, so row 3 has its entry 6 bytes after the
// header's end.
std::uint64_t JetFileMap::rowOffsetEntry(std::uint32_t page, std::size_t row) {
    return pageOffset(page) + jet::jet4Format.dataPageHeaderSize() + 2 * row;
}

std::uint64_t JetFileMap::rowStart(std::uint32_t page, std::size_t row) const {
    if (row >= read16(pageOffset(page) + rowCountOffset)) throw std::out_of_range("no such row");
    // The mask drops the flag bits of the entry, so a flagged row still yields its place.
    return pageOffset(page) + (read16(rowOffsetEntry(page, row)) & jet::rowOffsetMask);
}

std::uint64_t JetFileMap::usageMapRow(std::string_view table) const {
    // One 32-bit pointer holds both the page and the row of the usage map.
    const std::uint32_t pointer = read32(pageOffset(tableDefinitionPage(table)) + jet::jet4Format.table.usedPages);
    return rowStart(jet::pageOf(pointer), jet::rowOf(pointer));
}

std::uint64_t JetFileMap::columnEntry(std::string_view table, std::string_view column) const {
    constexpr jet::TableDefinitionOffsets at = jet::jet4Format.table;
    constexpr std::size_t entrySize = jet::jet4Format.column.entrySize;
    const std::uint64_t definition = pageOffset(tableDefinitionPage(table));
    const std::uint64_t entries =
        definition + at.entries + std::uint64_t{at.realIndexEntrySize} * read32(definition + at.realIndexCount);
    const std::uint16_t count = read16(definition + at.columnCount);
    // The names follow the entries in the same order, each after its length, in UCS-2.
    std::uint64_t name = entries + std::uint64_t{entrySize} * count;
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint16_t length = read16(name);
        std::string ascii;
        for (std::uint64_t byte = name + 2; byte < name + 2 + length; byte += 2)
            ascii.push_back(static_cast<char>(bytes_.at(byte)));
        if (ascii == column) return entries + std::uint64_t{entrySize} * i;
        name += 2 + length;
    }
    throw std::runtime_error("no column " + std::string(column) + " in " + std::string(table));
}

std::uint64_t JetFileMap::catalogRow(std::string_view table) const {
    const std::uint32_t definition = tableDefinitionPage(table);
    for (std::uint32_t page : dataPages("MSysObjects")) {
        for (std::size_t row = 0; row < read16(pageOffset(page) + rowCountOffset); ++row) {
            if (read32(rowStart(page, row) + 2) == definition) return rowStart(page, row);
        }
    }
    throw std::runtime_error("no catalog row for " + std::string(table));
}

std::uint64_t JetFileMap::chainedLongValueLink() const {
    for (std::uint32_t page : longValuePages()) {
        for (std::size_t row = 0; row < read16(pageOffset(page) + rowCountOffset); ++row) {
            // In a row that does not continue, these four bytes can be anything, so the tests
            // below decide whether they are a link. The page count is compared before the page's
            // owner is read, or a wild value would throw instead of being passed over.
            const std::uint32_t next = read32(rowStart(page, row));
            const std::uint32_t nextPage = jet::pageOf(next);
            const bool namesLongValueRow = nextPage != page && nextPage < pageCount() &&
                                           read32(pageOffset(nextPage) + jet::ownerOffset) == jet::longValueOwner &&
                                           jet::rowOf(next) < read16(pageOffset(nextPage) + rowCountOffset);
            if (namesLongValueRow) return rowStart(page, row);
        }
    }
    throw std::runtime_error("no chained long value in " + file_.string());
}

std::uint64_t JetFileMap::inlineMemoHeader(std::string_view text) const {
    const std::string stored = "\xff\xfe" + std::string(text);  // the mark of a compressed text
    // The first match in the file wins. The cast matters where char is signed: there 0xFF would be
    // -1 and would not equal the byte 255.
    const auto found = std::search(bytes_.begin(), bytes_.end(), stored.begin(), stored.end(),
                                   [](std::uint8_t byte, char c) { return byte == static_cast<std::uint8_t>(c); });
    if (found == bytes_.end()) throw std::runtime_error("no Memo holds " + std::string(text));
    return static_cast<std::uint64_t>(found - bytes_.begin()) - jet::longValueFieldSize;
}

}  // namespace velorin::testing
