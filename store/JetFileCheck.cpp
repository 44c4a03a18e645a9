#include "store/JetFileCheck.h"

#include "store/StoreError.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace velorin {
namespace {

// Where the structures that libmdb follows lie, for the two page sizes of Jet.
struct JetLayout {
    std::size_t pageSize;
    std::size_t rowCountOffset;     // data page: number of rows, then one 16-bit offset per row
    std::size_t tableRowCount;      // table definition: number of rows of the table
    std::size_t tableVarColumns;    // ... number of variable-length columns
    std::size_t tableColumns;       // ... number of columns
    std::size_t tableRealIndexes;   // ... number of index structures
    std::size_t tableUsageMap;      // ... row pointer to the map of the table's data pages
    std::size_t tableFreeMap;       // ... row pointer to the map of pages with free space
    std::size_t tableEntriesStart;  // ... first index entry, then the column entries
    std::size_t realIndexEntrySize;
    std::size_t columnEntrySize;
    std::size_t columnNumber;       // column entry: the column's bit in a row's null mask (one byte)
    std::size_t columnVarIndex;     // ... its place among the row's variable-length fields
    std::size_t columnFlags;        // ... flags; 0x01 marks a fixed-length column
    std::size_t columnFixedOffset;  // ... its place among the row's fixed-length fields
    std::size_t columnSize;         // ... its size in bytes
    std::size_t countSize;          // bytes of a column count or a name length
};

constexpr JetLayout jet3Layout{2048, 8, 12, 23, 25, 31, 35, 39, 43, 8, 18, 1, 3, 13, 14, 16, 1};
constexpr JetLayout jet4Layout{4096, 12, 16, 43, 45, 51, 55, 59, 63, 12, 25, 5, 7, 15, 21, 23, 2};

enum PageType : std::uint8_t { DatabasePage = 0x00, DataPage = 0x01, TablePage = 0x02, UsageMapPage = 0x05 };
enum ColumnType : std::uint8_t { BooleanColumn = 0x01, OleColumn = 0x0b, MemoColumn = 0x0c };

constexpr std::uint32_t catalogPage = 2;            // the table definition of the system catalog
constexpr std::string_view catalogPropertiesColumn = "LvProp";
constexpr std::string_view catalogIdColumn = "Id";
constexpr std::string_view catalogTypeColumn = "Type";
constexpr std::uint16_t catalogTableType = 1;
constexpr std::size_t maxColumns = 256;             // libmdb keeps a row's fields in arrays of this size
constexpr std::size_t maxTableChainPages = 64;      // far more than the largest table definition needs
constexpr std::uint16_t rowOffsetMask = 0x1fff;     // the rest of a row offset are flags
constexpr std::uint16_t deletedRowFlag = 0x4000;    // libmdb skips such rows
constexpr std::size_t versionOffset = 0x14;
constexpr std::size_t ownerOffset = 4;              // data page: its table; table page: its next page
constexpr std::size_t longValueFieldSize = 12;      // length and flags, row pointer, stamp
constexpr std::array<std::string_view, 2> signatures{"Standard Jet DB", "Standard ACE DB"};

// The first damage found; caught by findJetFileDamage.
struct Damage {
    std::string description;
};

void require(bool sound, std::string_view description) {
    if (!sound) throw Damage{std::string(description)};
}

// For the checks that run on every row and field: the description is put together only when the
// check fails, since building it each time would cost more than the whole check.
template <typename Describe>
    requires std::invocable<Describe&>
void require(bool sound, Describe&& describe) {
    if (!sound) throw Damage{describe()};
}

using Bytes = std::vector<std::uint8_t>;

std::uint16_t read16(const Bytes& bytes, std::size_t offset) {
    require(offset + 2 <= bytes.size(), "a value lies past the end of its structure");
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t read32(const Bytes& bytes, std::size_t offset) {
    return read16(bytes, offset) | static_cast<std::uint32_t>(read16(bytes, offset + 2)) << 16;
}

// The pages of the file, read on demand.
class PageFile {
public:
    explicit PageFile(const std::filesystem::path& path) : stream_(path, std::ios::binary) {
        require(stream_.is_open(), "the file cannot be opened");
        stream_.seekg(0, std::ios::end);
        const auto size = static_cast<std::uint64_t>(stream_.tellg());
        std::array<char, versionOffset + 1> head{};
        stream_.seekg(0);
        require(size >= head.size() && stream_.read(head.data(), head.size()), "the file is too short for a header");
        nextOffset_ = head.size();
        require(static_cast<std::uint8_t>(head[versionOffset]) <= 6, "unknown Jet version");
        layout_ = head[versionOffset] == 0 ? jet3Layout : jet4Layout;
        require(size % layout_.pageSize == 0, "the file is not a whole number of pages");
        pageCount_ = size / layout_.pageSize;
        require(pageCount_ > catalogPage, "the file ends before the catalog");
    }

    const JetLayout& layout() const { return layout_; }
    std::uint64_t pageCount() const { return pageCount_; }
    bool contains(std::uint64_t pageNumber) const { return pageNumber < pageCount_; }

    // Long values and usage maps make reads jump back and forth among a few pages, so the last
    // pages read are kept.
    Bytes read(std::uint64_t pageNumber) {
        if (const auto kept = recent_.find(pageNumber); kept != recent_.end()) return kept->second;
        if (recent_.size() >= recentPages) recent_.clear();
        Bytes& page = recent_[pageNumber];
        readInto(pageNumber, page);
        return page;
    }

    // Reads a page into `page` without keeping it: for the walks that visit each page once, so
    // that one buffer serves every page.
    void readInto(std::uint64_t pageNumber, Bytes& page) {
        require(contains(pageNumber), [&] { return "page " + std::to_string(pageNumber) + " lies past the end of the file"; });
        page.resize(layout_.pageSize);
        // A walk reads page after page: seeking to where the stream already is would only cost
        // a system call and the stream's buffer.
        const std::uint64_t offset = pageNumber * layout_.pageSize;
        if (offset != nextOffset_) stream_.seekg(static_cast<std::streamoff>(offset));
        require(static_cast<bool>(stream_.read(reinterpret_cast<char*>(page.data()), static_cast<std::streamsize>(page.size()))),
                [&] { return "page " + std::to_string(pageNumber) + " cannot be read"; });
        nextOffset_ = offset + layout_.pageSize;
    }

private:
    static constexpr std::size_t recentPages = 16;
    std::ifstream stream_;
    std::map<std::uint64_t, Bytes> recent_;
    std::uint64_t nextOffset_ = 0;  // where the stream stands after the last read
    JetLayout layout_{};
    std::uint64_t pageCount_ = 0;
};

// One row of a data page: [start, end) within the page.
struct RowExtent {
    std::size_t start;
    std::size_t end;
    bool deleted;

    std::size_t size() const { return end - start; }
};

// The rows of a data page, as libmdb finds them: a row ends where the row before it starts.
std::vector<RowExtent> rowExtents(const Bytes& page, const JetLayout& layout, std::uint64_t pageNumber) {
    const std::string where = "data page " + std::to_string(pageNumber);
    const std::size_t rowCount = read16(page, layout.rowCountOffset);
    const std::size_t headerEnd = layout.rowCountOffset + 2 + 2 * rowCount;
    require(headerEnd <= layout.pageSize, where + ": row count " + std::to_string(rowCount) + " does not fit in a page");
    std::vector<RowExtent> rows;
    rows.reserve(rowCount);
    std::size_t end = layout.pageSize;
    for (std::size_t row = 0; row < rowCount; ++row) {
        const std::uint16_t offset = read16(page, layout.rowCountOffset + 2 + 2 * row);
        const std::size_t start = offset & rowOffsetMask;
        require(start >= headerEnd && start <= end, [&] { return where + ": row " + std::to_string(row) + " lies outside its place"; });
        rows.push_back({start, end, (offset & deletedRowFlag) != 0});
        end = start;
    }
    return rows;
}

// A column as libmdb reads it from a table definition.
struct ColumnLayout {
    std::uint8_t type;
    unsigned number;
    unsigned varIndex;
    bool fixed;
    unsigned fixedOffset;
    unsigned size;
    std::string name;  // the low byte of each character: enough to recognize a system column
};

// A table definition as one run of bytes: it starts on its first page and goes on after the
// 8-byte header of each following page of its chain.
class TableDefinition {
public:
    TableDefinition(PageFile& file, std::uint32_t firstPage) : layout_(file.layout()) {
        const std::string where = "table definition at page " + std::to_string(firstPage);
        std::set<std::uint32_t> seen;
        for (std::uint32_t pageNumber = firstPage;;) {
            require(seen.insert(pageNumber).second, where + ": its page chain loops");
            require(seen.size() <= maxTableChainPages, where + ": its page chain is too long");
            Bytes page = file.read(pageNumber);
            require(page[0] == TablePage, where + ": page " + std::to_string(pageNumber) + " is not a table page");
            pageNumber = read32(page, ownerOffset);
            bytes_.insert(bytes_.end(), page.begin() + static_cast<std::ptrdiff_t>(bytes_.empty() ? 0 : headerSize), page.end());
            if (pageNumber == 0) break;
            require(file.contains(pageNumber), where + ": its next page lies past the end of the file");
        }
    }

    const Bytes& bytes() const { return bytes_; }

    // The column entries and the names after them, in the order of the definition.
    std::vector<ColumnLayout> columns(const std::string& where) const {
        const std::size_t count = read16(bytes_, layout_.tableColumns);
        require(count <= maxColumns, where + ": too many columns");
        const std::size_t realIndexes = read32(bytes_, layout_.tableRealIndexes);
        require(realIndexes <= bytes_.size(), where + ": too many indexes");
        std::size_t entry = layout_.tableEntriesStart + realIndexes * layout_.realIndexEntrySize;
        std::size_t name = entry + count * layout_.columnEntrySize;
        std::vector<ColumnLayout> columns;
        for (std::size_t column = 0; column < count; ++column, entry += layout_.columnEntrySize) {
            require(entry + layout_.columnEntrySize <= bytes_.size() && name + layout_.countSize <= bytes_.size(),
                    where + ": its column entries run past its end");
            const std::size_t nameLength = layout_.countSize == 2 ? read16(bytes_, name) : bytes_[name];
            name += layout_.countSize;
            require(name + nameLength <= bytes_.size(), where + ": its column names run past its end");
            std::string text;
            for (std::size_t at = name; at < name + nameLength; at += layout_.countSize) text.push_back(static_cast<char>(bytes_[at]));
            name += nameLength;
            columns.push_back({bytes_[entry], bytes_[entry + layout_.columnNumber], read16(bytes_, entry + layout_.columnVarIndex),
                               (bytes_[entry + layout_.columnFlags] & 0x01) != 0, read16(bytes_, entry + layout_.columnFixedOffset),
                               // libmdb keeps a Yes/No value in the null mask alone
                               bytes_[entry] == BooleanColumn ? 0u : read16(bytes_, entry + layout_.columnSize), std::move(text)});
        }
        return columns;
    }

private:
    static constexpr std::size_t headerSize = 8;
    const JetLayout& layout_;
    Bytes bytes_;
};

// The fields of one row, found the way libmdb finds them: [start, start + size) within the page.
struct Field {
    const ColumnLayout* column;
    std::size_t start;
    std::size_t size;
};

class JetFileChecker {
public:
    explicit JetFileChecker(const std::filesystem::path& path) : file_(path), layout_(file_.layout()) {}

    void run() {
        checkHeader();
        const std::set<std::uint32_t> continuations = scanPages();
        require(file_.read(catalogPage)[0] == TablePage, "page 2 does not hold the catalog");
        checkTable(catalogPage);
        // A definition starts on every table page that the catalog names, and on every table
        // page that no other one continues.
        std::set<std::uint32_t> firstPages = catalogTables_;
        for (std::uint32_t pageNumber : tablePages_) {
            if (!continuations.contains(pageNumber)) firstPages.insert(pageNumber);
        }
        firstPages.erase(catalogPage);
        for (std::uint32_t pageNumber : firstPages) checkTable(pageNumber);
    }

private:
    void checkHeader() {
        const Bytes header = file_.read(0);
        require(header[0] == DatabasePage, "page 0 is not a database header");
        bool known = false;
        for (std::string_view expected : signatures) {
            known = known || std::memcmp(header.data() + 4, expected.data(), expected.size() + 1) == 0;
        }
        require(known, "page 0 carries no Jet signature");
    }

    // Checks the row offsets of every data page and sorts the pages by owner; returns the table
    // pages that continue another table page's definition.
    std::set<std::uint32_t> scanPages() {
        std::set<std::uint32_t> continuations;
        Bytes page;
        for (std::uint32_t pageNumber = 1; pageNumber < file_.pageCount(); ++pageNumber) {
            file_.readInto(pageNumber, page);
            if (page[0] == DataPage) {
                rowExtents(page, layout_, pageNumber);
                const std::uint32_t owner = read32(page, ownerOffset);
                dataPagesByOwner_[owner].push_back(pageNumber);
                dataPageOwners_[pageNumber] = owner;
            } else if (page[0] == TablePage) {
                tablePages_.push_back(pageNumber);
                if (const std::uint32_t next = read32(page, ownerOffset); next != 0) continuations.insert(next);
            }
        }
        return continuations;
    }

    void checkTable(std::uint32_t pageNumber) {
        const TableDefinition table(file_, pageNumber);
        const std::string where = "table definition at page " + std::to_string(pageNumber);
        const Bytes& head = table.bytes();
        const std::vector<ColumnLayout> columns = table.columns(where);
        const std::size_t varColumns = read16(head, layout_.tableVarColumns);
        require(varColumns <= columns.size(), where + ": more variable columns than columns");
        const std::uint64_t maxRows = file_.pageCount() * ((layout_.pageSize - layout_.rowCountOffset - 2) / 2);
        require(read32(head, layout_.tableRowCount) <= maxRows, where + ": more rows than the file can hold");
        checkUsageMap(read32(head, layout_.tableUsageMap), pageNumber, where + ": usage map");
        findRow(read32(head, layout_.tableFreeMap), where + ": free space map");

        const bool isCatalog = pageNumber == catalogPage;
        Bytes page;
        for (std::uint32_t dataPage : dataPagesByOwner_[pageNumber]) {
            file_.readInto(dataPage, page);
            const std::string rowWhere = where + ": a row on page " + std::to_string(dataPage);
            for (const RowExtent& row : rowExtents(page, layout_, dataPage)) {
                if (row.deleted || row.size() == 0) continue;
                const std::vector<Field> present = fields(page, row, columns, varColumns > 0, rowWhere);
                for (const Field& field : present) {
                    if (field.column->type != MemoColumn && field.column->type != OleColumn) continue;
                    if (field.size < longValueFieldSize) continue;
                    const Bytes value = longValue(page, field, rowWhere);
                    if (isCatalog && field.column->name == catalogPropertiesColumn) checkProperties(value, rowWhere);
                }
                if (isCatalog) noteCatalogTable(page, present, rowWhere);
            }
        }
    }

    // A catalog row of a table names the page where libmdb will read the table's definition.
    void noteCatalogTable(const Bytes& page, const std::vector<Field>& present, const std::string& where) {
        std::optional<std::uint32_t> id;
        std::optional<std::uint16_t> type;
        for (const Field& field : present) {
            if (field.column->name == catalogIdColumn && field.size >= 4) id = read32(page, field.start);
            if (field.column->name == catalogTypeColumn && field.size >= 2) type = read16(page, field.start);
        }
        if (!id || !type || (*type & 0x7f) != catalogTableType) return;
        const std::uint32_t tablePage = *id & 0x00ffffff;
        require(file_.contains(tablePage) && file_.read(tablePage)[0] == TablePage,
                where + ": the catalog names a table whose definition is not on a table page");
        catalogTables_.insert(tablePage);
    }

    // The fields of a row that is not null, as libmdb cracks the row; refuses a field that does
    // not lie within its row.
    std::vector<Field> fields(const Bytes& page, const RowExtent& row, const std::vector<ColumnLayout>& columns,
                              bool hasVarColumns, const std::string& where) const {
        const std::size_t rowColumns = layout_.countSize == 2 ? read16(page, row.start) : page[row.start];
        const std::size_t maskSize = (rowColumns + 7) / 8;
        require(layout_.countSize + maskSize <= row.size(), [&] { return where + ": its null mask does not fit"; });
        const std::vector<std::size_t> varOffsets = hasVarColumns ? varColumnOffsets(page, row, maskSize, where) : std::vector<std::size_t>{0};
        const std::size_t rowVarColumns = varOffsets.size() - 1;
        const std::size_t rowFixedColumns = rowColumns - std::min(rowColumns, rowVarColumns);
        const std::size_t maskStart = row.end - maskSize;

        std::vector<Field> fields;
        fields.reserve(columns.size());
        std::size_t fixedFound = 0;
        for (const ColumnLayout& column : columns) {
            const std::size_t maskByte = maskStart + column.number / 8;
            const bool present = maskByte >= page.size() || (page[maskByte] & (1u << (column.number % 8))) != 0;
            std::size_t start = 0;
            std::size_t end = 0;
            if (column.fixed && fixedFound < rowFixedColumns) {
                ++fixedFound;
                start = column.fixedOffset + layout_.countSize;
                end = start + column.size;
            } else if (!column.fixed && column.varIndex < rowVarColumns) {
                start = varOffsets[column.varIndex];
                end = varOffsets[column.varIndex + 1];
                require(start <= end, [&] { return where + ": a variable-length field ends before it starts"; });
            } else {
                continue;
            }
            require(end <= row.size(), [&] { return where + ": a field lies past the end of its row"; });
            if (present) fields.push_back({&column, row.start + start, end - start});
        }
        return fields;
    }

    // The offsets within the row of its variable-length fields, and the end of the last one.
    std::vector<std::size_t> varColumnOffsets(const Bytes& page, const RowExtent& row, std::size_t maskSize,
                                              const std::string& where) const {
        const std::size_t last = row.end - 1;  // libmdb counts from the row's last byte
        std::vector<std::size_t> offsets;
        if (layout_.countSize == 2) {
            require(layout_.countSize + maskSize + 2 <= row.size(), [&] { return where + ": its field table does not fit"; });
            const std::size_t count = read16(page, last - maskSize - 1);
            require(layout_.countSize + maskSize + 2 + 2 * (count + 1) <= row.size(),
                    [&] { return where + ": its field table does not fit"; });
            offsets.reserve(count + 1);
            for (std::size_t i = 0; i <= count; ++i) offsets.push_back(read16(page, last - maskSize - 3 - 2 * i));
        } else {
            // Jet 3 keeps one byte per offset and a table of jumps that add 256 each.
            require(layout_.countSize + maskSize + 1 <= row.size(), [&] { return where + ": its field table does not fit"; });
            const std::size_t count = page[last - maskSize];
            std::size_t jumps = (row.size() - 1) / 256;
            const std::size_t tableEnd = last - maskSize - jumps - 1;
            require(maskSize + jumps + 1 + count + 1 <= row.size(), [&] { return where + ": its field table does not fit"; });
            if ((tableEnd - row.start - count) / 256 < jumps) --jumps;
            std::size_t jumpsUsed = 0;
            for (std::size_t i = 0; i <= count; ++i) {
                while (jumpsUsed < jumps && i == page[last - maskSize - jumpsUsed - 1]) ++jumpsUsed;
                offsets.push_back(page[tableEnd - i] + 256 * jumpsUsed);
            }
        }
        return offsets;
    }

    // The bytes of the row that a row pointer (page number << 8 | row number) names.
    Bytes findRow(std::uint32_t rowPointer, const std::string& where) {
        const std::uint32_t pageNumber = rowPointer >> 8;
        const std::size_t row = rowPointer & 0xff;
        require(file_.contains(pageNumber), where + " lies past the end of the file");
        const Bytes page = file_.read(pageNumber);
        require(page[0] == DataPage, where + " does not lie on a data page");
        const std::vector<RowExtent> rows = rowExtents(page, layout_, pageNumber);
        require(row < rows.size(), where + " names no row");
        return Bytes(page.begin() + static_cast<std::ptrdiff_t>(rows[row].start), page.begin() + static_cast<std::ptrdiff_t>(rows[row].end));
    }

    // The value of a Memo or OLE field: in the field itself, in one long value row, or in a
    // chain of long value rows, each starting with the pointer to the next.
    Bytes longValue(const Bytes& page, const Field& field, const std::string& where) {
        const std::uint32_t lengthAndFlags = read32(page, field.start);
        const std::uint32_t firstRow = read32(page, field.start + 4);
        if (lengthAndFlags & 0x80000000) {
            const auto start = page.begin() + static_cast<std::ptrdiff_t>(field.start);
            return Bytes(start + longValueFieldSize, start + static_cast<std::ptrdiff_t>(field.size));
        }
        if (lengthAndFlags & 0x40000000) return findRow(firstRow, where + ": its long value");
        require((lengthAndFlags & 0xff000000) == 0, where + ": a long value has unknown flags");
        Bytes value;
        std::set<std::uint32_t> seen;
        for (std::uint32_t rowPointer = firstRow; rowPointer != 0;) {
            require(seen.insert(rowPointer).second, where + ": a long value's chain loops");
            const Bytes part = findRow(rowPointer, where + ": a long value's chain");
            require(part.size() >= 4, where + ": a long value's chain has a row too short for its link");
            rowPointer = read32(part, 0);
            value.insert(value.end(), part.begin() + 4, part.end());
        }
        return value;
    }

    // The properties of a catalog entry, which libmdb reads as a list of length-prefixed records.
    static void checkProperties(const Bytes& value, const std::string& where) {
        if (value.size() < 4 || (std::memcmp(value.data(), "KKD", 4) != 0 && std::memcmp(value.data(), "MR2", 4) != 0)) return;
        const std::string what = where + ": its properties";
        std::size_t names = 0;
        for (std::size_t pos = 4; pos < value.size();) {
            require(pos + 6 <= value.size(), what + " end within a record header");
            const std::uint32_t length = read32(value, pos);
            require(length >= 6 && length <= value.size() - pos, what + " hold a record of a wrong length");
            const std::uint16_t type = read16(value, pos + 4);
            const Bytes record(value.begin() + static_cast<std::ptrdiff_t>(pos + 6), value.begin() + static_cast<std::ptrdiff_t>(pos + length));
            if (type == 0x80) {
                names = checkPropertyNames(record, what);
            } else if (type <= 0x02) {
                checkPropertyBlock(record, names, what);
            }
            pos += length;
        }
    }

    static std::size_t checkPropertyNames(const Bytes& record, const std::string& what) {
        std::size_t count = 0;
        for (std::size_t pos = 0; pos < record.size(); ++count) {
            pos += 2 + read16(record, pos);
            require(pos <= record.size(), what + " hold a name past the end of its record");
        }
        return count;
    }

    static void checkPropertyBlock(const Bytes& record, std::size_t names, const std::string& what) {
        std::size_t pos = 6 + static_cast<std::size_t>(read16(record, 4));
        require(pos <= record.size(), what + " hold a block name past the end of its record");
        while (pos < record.size()) {
            require(pos + 8 <= record.size(), what + " end within a property");
            const std::size_t length = read16(record, pos);
            if (read16(record, pos + 4) >= names) return;  // libmdb stops at an unknown name
            require(length >= 8 && pos + length <= record.size(), what + " hold a property of a wrong length");
            require(8 + static_cast<std::size_t>(read16(record, pos + 6)) <= length, what + " hold a value longer than its property");
            pos += length;
        }
    }

    // Every page that the usage map names must be a data page of this table.
    void checkUsageMap(std::uint32_t rowPointer, std::uint32_t tablePage, const std::string& where) {
        const Bytes map = findRow(rowPointer, where);
        require(!map.empty(), where + " is empty");
        // The scan has seen every page already: its data pages and their owners are known.
        const auto requireTablePage = [&](std::uint64_t pageNumber) {
            require(file_.contains(pageNumber), [&] { return where + " names a page past the end of the file"; });
            const auto owner = dataPageOwners_.find(static_cast<std::uint32_t>(pageNumber));
            require(owner != dataPageOwners_.end() && owner->second == tablePage, [&] {
                return where + " names page " + std::to_string(pageNumber) + ", which is not one of the table's data pages";
            });
        };
        if (map[0] == 0) {  // the first page, then one bit per page
            const std::uint64_t first = read32(map, 1);
            forEachBit(map, 5, [&](std::uint64_t bit) { requireTablePage(first + bit); });
        } else if (map[0] == 1) {  // the numbers of usage map pages, each holding one bit per page
            const std::uint64_t pagesPerMapPage = (layout_.pageSize - 4) * 8;
            for (std::size_t entry = 0; 1 + 4 * entry + 4 <= map.size(); ++entry) {
                const std::uint32_t mapPageNumber = read32(map, 1 + 4 * entry);
                if (mapPageNumber == 0) continue;
                require(file_.contains(mapPageNumber), where + " names a map page past the end of the file");
                const Bytes mapPage = file_.read(mapPageNumber);
                require(mapPage[0] == UsageMapPage, where + " names page " + std::to_string(mapPageNumber) + ", which is no map page");
                forEachBit(mapPage, 4, [&](std::uint64_t bit) { requireTablePage(entry * pagesPerMapPage + bit); });
            }
        }
    }

    template <typename Visit>
    static void forEachBit(const Bytes& bytes, std::size_t from, Visit visit) {
        for (std::size_t byte = from; byte < bytes.size(); ++byte) {
            for (unsigned bit = 0; bit < 8; ++bit) {
                if (bytes[byte] & (1u << bit)) visit(std::uint64_t{8} * (byte - from) + bit);
            }
        }
    }

    PageFile file_;
    const JetLayout& layout_;
    std::vector<std::uint32_t> tablePages_;
    std::set<std::uint32_t> catalogTables_;  // the first pages of the tables the catalog names
    std::map<std::uint32_t, std::vector<std::uint32_t>> dataPagesByOwner_;
    std::unordered_map<std::uint32_t, std::uint32_t> dataPageOwners_;  // data page -> its table's page
};

}  // namespace

std::optional<std::string> findJetFileDamage(const std::filesystem::path& file) {
    try {
        JetFileChecker(file).run();
        return std::nullopt;
    } catch (const Damage& damage) {
        return damage.description;
    }
}

void checkJetFile(const std::filesystem::path& file, std::string_view shownName) {
    if (findJetFileDamage(file)) {
        throw StoreError(3343, "Unrecognized database format '" + std::string(shownName) + "'.");
    }
}

}  // namespace velorin
