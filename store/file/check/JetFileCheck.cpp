#include "store/file/check/JetFileCheck.h"

#include "jet/JetHeader.h"
#include "jet/JetPageEncoding.h"
#include "store/file/check/LiveRowTally.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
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
    std::size_t tableMaxColumns;    // table definition: the most columns a row has (deleted ones too)
};

constexpr JetLayout jet3Layout{2048, 8, 12, 23, 25, 31, 35, 39, 43, 8, 18, 1, 3, 13, 14, 16, 1, 21};
constexpr JetLayout jet4Layout{4096, 12, 16, 43, 45, 51, 55, 59, 63, 12, 25, 5, 7, 15, 21, 23, 2, 41};

enum PageType : std::uint8_t { DatabasePage = 0x00, DataPage = 0x01, TablePage = 0x02, UsageMapPage = 0x05 };
enum ColumnType : std::uint8_t {
    BooleanColumn = 0x01,
    IntegerColumn = 0x03,
    LongColumn = 0x04,
    TextColumn = 0x0a,
    OleColumn = 0x0b,
    MemoColumn = 0x0c,
    GuidColumn = 0x0f,
    ComplexColumn = 0x12,
};

// The types of property values that libmdb turns into text without a complaint on stderr: a Yes/No,
// the numbers, dates, texts, binary and OLE data (shown by their length), a GUID, a complex value;
// a Memo it takes for a text.
bool isQuietPropertyType(std::uint8_t type) {
    return (type >= BooleanColumn && type <= MemoColumn) || type == GuidColumn || type == ComplexColumn;
}

constexpr std::uint32_t catalogPage = 2;            // the table definition of the system catalog
constexpr std::string_view catalogPropertiesColumn = "LvProp";
constexpr std::string_view catalogNameColumn = "Name";
constexpr std::string_view catalogIdColumn = "Id";
constexpr std::string_view catalogTypeColumn = "Type";
constexpr std::string_view catalogFlagsColumn = "Flags";
constexpr std::uint16_t catalogTableType = 1;
constexpr std::uint32_t systemObjectFlags = 0x80000002;
constexpr std::size_t maxColumns = 256;             // more than Access allows (255)
constexpr std::size_t maxTableChainPages = 64;      // far more than the largest table definition needs
constexpr std::uint16_t rowOffsetMask = 0x1fff;     // the rest of a row offset are flags
// A deleted row, or the pointer to a row that moved to another page. libmdb (and the store's
// reader) skip such a row; a row that moved carries only 0x8000 and is read where it now lies.
constexpr std::uint16_t skippedRowFlag = 0x4000;
constexpr std::size_t versionOffset = 0x14;
constexpr std::size_t ownerOffset = 4;              // data page: its table; table page: its next page
constexpr std::string_view longValueOwner = "LVAL";  // in place of the table, on a page of long values
constexpr std::size_t tableContinuationHeader = 8;  // a table page's bytes before its share of the definition
constexpr std::size_t longValueFieldSize = 12;      // length and flags, row pointer, stamp
constexpr std::uint16_t propertyNamesRecord = 0x80;   // the names, then blocks of types 0 to 2
constexpr std::uint16_t lastPropertyBlockRecord = 0x02;
constexpr std::array<std::string_view, 2> signatures{"Standard Jet DB", "Standard ACE DB"};

// For the checks that run on every row and field: the description is put together only when the
// check fails, since building it each time would cost more than the whole check.
template <typename Describe>
    requires std::invocable<Describe&>
void require(bool sound, Describe&& describe) {
    if (!sound) throw JetFileDamage(describe());
}

void require(bool sound, std::string_view description) {
    if (!sound) throw JetFileDamage(std::string(description));
}

using Bytes = std::vector<std::uint8_t>;

std::uint16_t read16(const Bytes& bytes, std::size_t offset) {
    require(offset + 2 <= bytes.size(), "a value lies past the end of its structure");
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t read32(const Bytes& bytes, std::size_t offset) {
    return read16(bytes, offset) | static_cast<std::uint32_t>(read16(bytes, offset + 2)) << 16;
}

struct FileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};

// The pages of the file, read on demand and decrypted as libmdb decrypts them.
class PageFile {
public:
    explicit PageFile(const std::filesystem::path& path) : stream_(std::fopen(path.c_str(), "rb")) {
        require(stream_ != nullptr, "the file cannot be opened");
        identity_ = FileIdentity::ofStream(stream_.get());
        require(identity_.has_value() && std::filesystem::is_regular_file(path), "the file is no regular file");
        const auto size = static_cast<std::uint64_t>(identity_->size);
        Bytes head(jetheader::kHeaderBytes);
        require(size >= head.size() && std::fread(head.data(), 1, head.size(), stream_.get()) == head.size(),
                "the file is too short for a header");
        require(head[versionOffset] <= 6, "unknown Jet version");
        layout_ = head[versionOffset] == 0 ? jet3Layout : jet4Layout;
        require(size % layout_.pageSize == 0, "the file is not a whole number of pages");
        pageCount_ = size / layout_.pageSize;
        require(pageCount_ > catalogPage, "the file ends before the catalog");
        key_ = jetheader::databaseKey(head);
    }

    const JetLayout& layout() const { return layout_; }
    std::uint64_t pageCount() const { return pageCount_; }
    bool contains(std::uint64_t pageNumber) const { return pageNumber < pageCount_; }
    const std::optional<FileIdentity>& identity() const { return identity_; }
    int descriptor() const { return ::fileno(stream_.get()); }

    // Usage maps and long values make reads jump back and forth among a few pages, so the last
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
        const std::uint64_t offset = pageNumber * layout_.pageSize;
        require(::fseeko(stream_.get(), static_cast<off_t>(offset), SEEK_SET) == 0 &&
                    std::fread(page.data(), 1, page.size(), stream_.get()) == page.size(),
                [&] { return "page " + std::to_string(pageNumber) + " cannot be read"; });
        jetheader::togglePageEncoding(page, static_cast<std::uint32_t>(pageNumber), key_);
    }

private:
    static constexpr std::size_t recentPages = 16;
    std::unique_ptr<std::FILE, FileCloser> stream_;
    std::optional<FileIdentity> identity_;
    std::map<std::uint64_t, Bytes> recent_;
    JetLayout layout_{};
    std::uint64_t pageCount_ = 0;
    std::uint32_t key_ = 0;
};

enum class RowPage { Data, LongValue };

// One row of a data page: [start, end) within the page.
struct RowExtent {
    std::size_t start;
    std::size_t end;
    bool skipped;

    std::size_t size() const { return end - start; }
};

// The rows of a data page, as libmdb finds them: a row ends where the row before it starts.
std::vector<RowExtent> rowExtents(const Bytes& page, const JetLayout& layout, std::uint64_t pageNumber) {
    const auto where = [&] { return "data page " + std::to_string(pageNumber); };
    const std::size_t rowCount = read16(page, layout.rowCountOffset);
    const std::size_t headerEnd = layout.rowCountOffset + 2 + 2 * rowCount;
    require(headerEnd <= layout.pageSize, [&] { return where() + ": row count " + std::to_string(rowCount) + " does not fit in a page"; });
    std::vector<RowExtent> rows;
    rows.reserve(rowCount);
    std::size_t end = layout.pageSize;
    for (std::size_t row = 0; row < rowCount; ++row) {
        const std::uint16_t offset = read16(page, layout.rowCountOffset + 2 + 2 * row);
        const std::size_t start = offset & rowOffsetMask;
        require(start >= headerEnd && start <= end, [&] { return where() + ": row " + std::to_string(row) + " lies outside its place"; });
        rows.push_back({start, end, (offset & skippedRowFlag) != 0});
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

// A table definition as one run of bytes, as libmdb reads it: it starts on its first page and
// goes on after the header of each following page of its chain. Pages are read only as far as
// the bytes asked for reach, since libmdb goes no further.
class TableDefinition {
public:
    TableDefinition(PageFile& file, std::uint32_t firstPage)
        : file_(file), layout_(file.layout()), where_("table definition at page " + std::to_string(firstPage)), next_(firstPage) {}

    const std::string& where() const { return where_; }

    // The definition's first `size` bytes; refuses a definition that ends before them.
    const Bytes& bytes(std::uint64_t size) {
        while (bytes_.size() < size) {
            require(next_ != 0 || bytes_.empty(), [&] { return where_ + " ends within its column entries or names"; });
            require(seen_.insert(next_).second, where_ + ": its page chain loops");
            require(seen_.size() <= maxTableChainPages, where_ + ": its page chain is too long");
            require(file_.contains(next_), where_ + ": its next page lies past the end of the file");
            const Bytes page = file_.read(next_);
            require(page[0] == TablePage, [&] { return where_ + ": page " + std::to_string(next_) + " is not a table page"; });
            next_ = read32(page, ownerOffset);
            bytes_.insert(bytes_.end(), page.begin() + static_cast<std::ptrdiff_t>(bytes_.empty() ? 0 : tableContinuationHeader), page.end());
        }
        return bytes_;
    }

    // The column entries and the names after them, in the order of the definition.
    std::vector<ColumnLayout> columns() {
        const std::size_t count = read16(bytes_, layout_.tableColumns);
        require(count <= maxColumns, where_ + ": too many columns");
        const std::uint64_t realIndexes = read32(bytes_, layout_.tableRealIndexes);
        std::uint64_t entry = layout_.tableEntriesStart + realIndexes * layout_.realIndexEntrySize;
        std::uint64_t name = entry + count * layout_.columnEntrySize;
        std::vector<ColumnLayout> columns;
        for (std::size_t column = 0; column < count; ++column, entry += layout_.columnEntrySize) {
            const Bytes& definition = bytes(std::max(entry + layout_.columnEntrySize, name + layout_.countSize));
            const std::size_t nameLength = layout_.countSize == 2 ? read16(definition, name) : definition[name];
            name += layout_.countSize;
            bytes(name + nameLength);
            std::string text;
            for (std::uint64_t at = name; at < name + nameLength; at += layout_.countSize) text.push_back(static_cast<char>(bytes_[at]));
            name += nameLength;
            columns.push_back({bytes_[entry], bytes_[entry + layout_.columnNumber], read16(bytes_, entry + layout_.columnVarIndex),
                               (bytes_[entry + layout_.columnFlags] & 0x01) != 0, read16(bytes_, entry + layout_.columnFixedOffset),
                               // libmdb keeps a Yes/No value in the null mask alone
                               bytes_[entry] == BooleanColumn ? 0u : read16(bytes_, entry + layout_.columnSize), std::move(text)});
        }
        return columns;
    }

private:
    PageFile& file_;
    const JetLayout& layout_;
    std::string where_;
    std::uint32_t next_;
    std::set<std::uint32_t> seen_;
    Bytes bytes_;
};

// The fields of one row, found the way libmdb finds them: [start, start + size) within the page.
struct Field {
    const ColumnLayout* column;
    std::size_t start;
    std::size_t size;
};

}  // namespace

// What checking the rows of a table needs, found in its definition and usage map.
struct JetFileCheck::Table::Layout {
    std::uint32_t firstPage;
    std::string where;
    bool hasVarColumns;
    std::size_t maxColumns;
    std::vector<ColumnLayout> columns;
    std::vector<std::uint32_t> pages;
    // The definition's count of the table's live rows, which Access keeps as it adds and deletes
    // them (a deleted row, and the stub left where a row moved to another page, count not), for
    // the catalog and the tables made by a user. Of its other system tables it does not: files
    // made by Access count fewer rows in MSysQueries and MSysACEs than they hold.
    std::uint32_t rowCount;
    bool rowCountKept;
    std::unique_ptr<LiveRowTally> liveRows;
};

class JetFileCheck::Checker {
public:
    using Layout = Table::Layout;

    explicit Checker(const std::filesystem::path& path) : file_(path), layout_(file_.layout()) {}

    const std::optional<FileIdentity>& identity() const { return file_.identity(); }
    int descriptor() const { return file_.descriptor(); }
    const std::vector<std::uint32_t>& catalogTables() const { return catalogTables_; }

    void checkHeaderAndCatalog() {
        checkHeader();
        const Layout catalog = definition(catalogPage);
        checkCatalogColumns(catalog);
        checkRows(catalog, 0, catalog.pages.size(), true);
    }

    Layout definition(std::uint32_t firstPage) {
        TableDefinition table(file_, firstPage);
        const Bytes& head = table.bytes(layout_.tableEntriesStart);
        const std::string& where = table.where();
        const std::uint64_t maxRows = file_.pageCount() * ((layout_.pageSize - layout_.rowCountOffset - 2) / 2);
        const std::uint32_t rowCount = read32(head, layout_.tableRowCount);
        require(rowCount <= maxRows, where + ": more rows than the file can hold");
        // Any number of variable-length columns is sound (deleted columns keep theirs): libmdb
        // only asks whether there are any.
        const bool hasVarColumns = read16(head, layout_.tableVarColumns) > 0;
        const std::uint32_t usageMap = read32(head, layout_.tableUsageMap);
        findRow(read32(head, layout_.tableFreeMap), where + ": free space map");
        const bool rowCountKept = firstPage == catalogPage || !systemTables_.contains(firstPage);
        Layout checked{firstPage,  where,    hasVarColumns, read16(head, layout_.tableMaxColumns), table.columns(), {},
                       rowCount,   rowCountKept, nullptr};
        forEachMappedPage(usageMap, where + ": usage map", [&](std::uint32_t pageNumber) { checked.pages.push_back(pageNumber); });
        // With no page to count on, the rows are missing already.
        require(!checked.pages.empty() || rowCount == 0 || !rowCountKept, [&] { return where + ": its usage map names no page for its " + std::to_string(rowCount) + " rows"; });
        checked.liveRows = std::make_unique<LiveRowTally>(checked.pages.size());
        return checked;
    }

    // Checks the rows on the table's pages [first, end); for the catalog, notes the tables that
    // it names. Once every page of the table is checked, by this part or
    // others, the live rows found must be the rows that the definition counts: libmdb, and the
    // reader with it, passes over a mapped page that is no data page of the table, so a page
    // whose type or owner was damaged, a usage map that names wrong pages, or a page written over
    // another would otherwise lose or repeat rows without a word.
    void checkRows(const Layout& table, std::size_t first, std::size_t end, bool catalog) {
        Bytes page;
        for (std::size_t place = first; place < end; ++place) {
            const std::uint32_t pageNumber = table.pages.at(place);
            file_.readInto(pageNumber, page);
            std::uint64_t liveRows = 0;
            const bool owned = page[0] == DataPage && read32(page, ownerOffset) == table.firstPage;
            // libmdb reads the catalog row by row through its own scan, which warns on stderr of
            // every mapped page that is no data page of the catalog.
            require(owned || !catalog, [&] { return table.where + ": its usage map names page " + std::to_string(pageNumber) + ", which is not its own"; });
            if (owned) {
                const auto rowWhere = [&] { return table.where + ": a row on page " + std::to_string(pageNumber); };
                for (const RowExtent& row : rowExtents(page, layout_, pageNumber)) {
                    // A deleted row, and the stub of a row that moved to another page, where it is
                    // read and counted; an empty row libmdb passes over.
                    if (row.skipped || row.size() == 0) continue;
                    ++liveRows;
                    const std::vector<Field>& present = fields(page, row, table, rowWhere);
                    if (catalog) checkCatalogRow(page, present, rowWhere);
                }
            }
            if (const std::optional<std::uint64_t> found = table.liveRows->count(place, liveRows); found && table.rowCountKept) {
                // A file that was not closed properly may carry a count of 0 whatever it holds.
                require(*found == table.rowCount || table.rowCount == 0, [&] {
                    return table.where + ": its data pages hold " + std::to_string(*found) + " rows, its definition counts " +
                           std::to_string(table.rowCount);
                });
            }
        }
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

    // libmdb binds these columns of the catalog by name, complaining on stderr of one that is
    // missing, and turns the values of the first four into text, complaining of any type it
    // cannot turn; the properties it reads as a long value.
    static void checkCatalogColumns(const Layout& catalog) {
        const std::pair<std::string_view, std::uint8_t> bound[] = {{catalogIdColumn, LongColumn},
                                                                   {catalogNameColumn, TextColumn},
                                                                   {catalogTypeColumn, IntegerColumn},
                                                                   {catalogFlagsColumn, LongColumn},
                                                                   {catalogPropertiesColumn, OleColumn}};
        for (const std::pair<std::string_view, std::uint8_t>& wanted : bound) {
            const bool found = std::any_of(catalog.columns.begin(), catalog.columns.end(), [&](const ColumnLayout& column) {
                return column.name == wanted.first && column.type == wanted.second;
            });
            require(found, catalog.where + ": it has no column " + std::string(wanted.first) + " of its type");
        }
    }

    // A catalog row names the page of a table's definition, and libmdb parses its properties.
    template <typename Where>
    void checkCatalogRow(const Bytes& page, const std::vector<Field>& present, const Where& where) {
        std::optional<std::uint32_t> id;
        std::optional<std::uint16_t> type;
        std::uint32_t flags = 0;
        for (const Field& field : present) {
            if (field.column->name == catalogIdColumn && field.size >= 4) id = read32(page, field.start);
            if (field.column->name == catalogTypeColumn && field.size >= 2) type = read16(page, field.start);
            if (field.column->name == catalogFlagsColumn && field.size >= 4) flags = read32(page, field.start);
            if (field.column->name == catalogPropertiesColumn) {
                // libmdb parses the properties of every entry whose value is not null, taking
                // the 12 bytes at the field's start for its header whatever the field's size.
                require(field.size >= longValueFieldSize, [&] { return where() + ": its properties are shorter than their header"; });
                checkProperties(longValue(page, field, where()), where());
            }
        }
        if (id && type && (*type & 0x7f) == catalogTableType) {
            catalogTables_.push_back(*id & 0x00ffffff);
            if (flags & systemObjectFlags) systemTables_.insert(*id & 0x00ffffff);
        }
    }

    // The fields of a row that is not null, as libmdb cracks the row; refuses a field that does
    // not lie within its row. Valid until the next row's fields are asked for.
    template <typename Where>
    const std::vector<Field>& fields(const Bytes& page, const RowExtent& row, const Layout& table, const Where& where) {
        const std::vector<ColumnLayout>& columns = table.columns;
        const std::size_t rowColumns = layout_.countSize == 2 ? read16(page, row.start) : page[row.start];
        // libmdb places the null mask and the offsets by the row's own count: a count that no
        // row of the table can have would read them from the wrong bytes.
        require(rowColumns <= table.maxColumns, [&] { return where() + ": it has more columns than its table ever had"; });
        const std::size_t maskSize = (rowColumns + 7) / 8;
        require(layout_.countSize + maskSize <= row.size(), [&] { return where() + ": its null mask does not fit"; });
        if (table.hasVarColumns) {
            varColumnOffsets(page, row, maskSize, where);
        } else {
            varOffsets_.assign(1, 0);
        }
        const std::vector<std::size_t>& varOffsets = varOffsets_;
        const std::size_t rowVarColumns = varOffsets.size() - 1;
        const std::size_t rowFixedColumns = rowColumns - std::min(rowColumns, rowVarColumns);
        const std::size_t maskStart = row.end - maskSize;

        std::vector<Field>& fields = fields_;
        fields.clear();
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
                require(start <= end, [&] { return where() + ": a variable-length field ends before it starts"; });
            } else {
                continue;
            }
            require(end <= row.size(), [&] { return where() + ": a field lies past the end of its row"; });
            if (present) fields.push_back({&column, row.start + start, end - start});
        }
        return fields;
    }

    // The offsets within the row of its variable-length fields, and the end of the last one, in
    // varOffsets_.
    template <typename Where>
    void varColumnOffsets(const Bytes& page, const RowExtent& row, std::size_t maskSize, const Where& where) {
        const std::size_t last = row.end - 1;  // libmdb counts from the row's last byte
        const auto tableDoesNotFit = [&] { return where() + ": its field table does not fit"; };
        std::vector<std::size_t>& offsets = varOffsets_;
        offsets.clear();
        if (layout_.countSize == 2) {
            require(layout_.countSize + maskSize + 2 <= row.size(), tableDoesNotFit);
            const std::size_t count = read16(page, last - maskSize - 1);
            require(layout_.countSize + maskSize + 2 + 2 * (count + 1) <= row.size(), tableDoesNotFit);
            offsets.reserve(count + 1);
            for (std::size_t i = 0; i <= count; ++i) offsets.push_back(read16(page, last - maskSize - 3 - 2 * i));
        } else {
            // Jet 3 keeps one byte per offset and a table of jumps that add 256 each.
            require(layout_.countSize + maskSize + 1 <= row.size(), tableDoesNotFit);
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

    // The bytes of the row that a row pointer (page number << 8 | row number) names, on a data
    // page or, for a long value, on a page of long values.
    Bytes findRow(std::uint32_t rowPointer, const std::string& where, RowPage kind = RowPage::Data) {
        const std::uint32_t pageNumber = rowPointer >> 8;
        const std::size_t row = rowPointer & 0xff;
        require(file_.contains(pageNumber), where + " lies past the end of the file");
        const Bytes page = file_.read(pageNumber);
        require(page[0] == DataPage, where + " does not lie on a data page");
        require(kind == RowPage::Data || isLongValuePage(page), where + " does not lie on a page of long values");
        const std::vector<RowExtent> rows = rowExtents(page, layout_, pageNumber);
        require(row < rows.size(), where + " names no row");
        return Bytes(page.begin() + static_cast<std::ptrdiff_t>(rows[row].start), page.begin() + static_cast<std::ptrdiff_t>(rows[row].end));
    }

    // The value of a long value field as libmdb reads it: in the field itself, in one long value
    // row, or in a chain of long value rows, each starting with the pointer to the next.
    Bytes longValue(const Bytes& page, const Field& field, const std::string& where) {
        const std::uint32_t lengthAndFlags = read32(page, field.start);
        const std::uint32_t firstRow = read32(page, field.start + 4);
        if (lengthAndFlags & 0x80000000) {
            const auto start = page.begin() + static_cast<std::ptrdiff_t>(field.start);
            return Bytes(start + longValueFieldSize, start + static_cast<std::ptrdiff_t>(field.size));
        }
        if (lengthAndFlags & 0x40000000) return findRow(firstRow, where + ": its long value", RowPage::LongValue);
        // With other flags libmdb would go on along the chain of an earlier value.
        require((lengthAndFlags & 0xf0000000) == 0, where + ": a long value has unknown flags");
        Bytes value;
        std::set<std::uint32_t> seen;
        for (std::uint32_t rowPointer = firstRow; rowPointer != 0;) {
            require(seen.insert(rowPointer).second, where + ": a long value's chain loops");
            const Bytes part = findRow(rowPointer, where + ": a long value's chain", RowPage::LongValue);
            require(part.size() >= 4, where + ": a long value's chain has a row too short for its link");
            rowPointer = read32(part, 0);
            value.insert(value.end(), part.begin() + 4, part.end());
        }
        return value;
    }

    // The properties of a catalog entry, which libmdb reads as a list of length-prefixed records
    // after a signature: the names, then blocks of values. Where it meets another signature, a
    // block before the names or a record of another type, libmdb writes a complaint (and for the
    // signature the whole value) onto the process's output.
    static void checkProperties(const Bytes& value, const std::string& where) {
        const std::string what = where + ": its properties";
        require(value.size() >= 4 && (std::memcmp(value.data(), "KKD", 4) == 0 || std::memcmp(value.data(), "MR2", 4) == 0),
                what + " carry no known signature");
        std::optional<std::size_t> names;
        for (std::size_t pos = 4; pos < value.size();) {
            require(pos + 6 <= value.size(), what + " end within a record header");
            const std::uint32_t length = read32(value, pos);
            require(length >= 6 && length <= value.size() - pos, what + " hold a record of a wrong length");
            const std::uint16_t type = read16(value, pos + 4);
            const Bytes record(value.begin() + static_cast<std::ptrdiff_t>(pos + 6), value.begin() + static_cast<std::ptrdiff_t>(pos + length));
            if (type == propertyNamesRecord) {
                names = checkPropertyNames(record, what);
            } else {
                require(type <= lastPropertyBlockRecord, what + " hold a record of an unknown type");
                require(names.has_value(), what + " hold values before their names");
                checkPropertyBlock(record, *names, what);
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
            require(isQuietPropertyType(record[pos + 3]), what + " hold a value of a type libmdb cannot show");
            pos += length;
        }
    }

    // Calls `visit` with every page that the usage map names, in the order libmdb reads them.
    // A page past the end of the file would end libmdb's reading of the table early, and page 0
    // would end it at once: either gives wrong rows.
    template <typename Visit>
    void forEachMappedPage(std::uint32_t rowPointer, const std::string& where, Visit visit) {
        const Bytes map = findRow(rowPointer, where);
        require(!map.empty(), where + " is empty");
        const auto visitPage = [&](std::uint64_t pageNumber) {
            require(pageNumber != 0 && file_.contains(pageNumber),
                    [&] { return where + " names page " + std::to_string(pageNumber) + ", which no table can own"; });
            visit(static_cast<std::uint32_t>(pageNumber));
        };
        if (map[0] == 0) {  // the first page, then one bit per page
            const std::uint64_t first = read32(map, 1);
            forEachBit(map, 5, [&](std::uint64_t bit) { visitPage(first + bit); });
        } else if (map[0] == 1) {  // the numbers of usage map pages, each holding one bit per page
            const std::uint64_t pagesPerMapPage = (layout_.pageSize - 4) * 8;
            for (std::size_t entry = 0; 1 + 4 * entry + 4 <= map.size(); ++entry) {
                const std::uint32_t mapPageNumber = read32(map, 1 + 4 * entry);
                if (mapPageNumber == 0) continue;
                require(file_.contains(mapPageNumber), where + " names a map page past the end of the file");
                const Bytes mapPage = file_.read(mapPageNumber);
                require(mapPage[0] == UsageMapPage, where + " names page " + std::to_string(mapPageNumber) + ", which is no map page");
                forEachBit(mapPage, 4, [&](std::uint64_t bit) { visitPage(entry * pagesPerMapPage + bit); });
            }
        } else {
            // libmdb would then read every page of the file in search of the table's.
            require(false, where + " is of no known kind");
        }
    }

    template <typename Visit>
    static void forEachBit(const Bytes& bytes, std::size_t from, Visit visit) {
        for (std::size_t byte = from; byte < bytes.size(); ++byte) {
            if (bytes[byte] == 0) continue;
            for (unsigned bit = 0; bit < 8; ++bit) {
                if (bytes[byte] & (1u << bit)) visit(std::uint64_t{8} * (byte - from) + bit);
            }
        }
    }

    PageFile file_;
    const JetLayout& layout_;
    std::vector<std::uint32_t> catalogTables_;  // the first pages of the tables the catalog names
    std::set<std::uint32_t> systemTables_;      // ... of those among them that Access keeps for itself
    // Kept from row to row, so that checking a row allocates nothing.
    std::vector<Field> fields_;
    std::vector<std::size_t> varOffsets_;
};

JetFileCheck::JetFileCheck(const std::filesystem::path& file) : file_(file), checker_(std::make_unique<Checker>(file)) {
    checker_->checkHeaderAndCatalog();
}

JetFileCheck::~JetFileCheck() = default;

std::optional<FileIdentity> JetFileCheck::identity() const { return checker_->identity(); }

std::filesystem::path JetFileCheck::checkedFile() const {
    std::filesystem::path opened = std::filesystem::path("/proc/self/fd") / std::to_string(checker_->descriptor());
    std::error_code error;
    return std::filesystem::exists(opened, error) ? opened : file_;
}

const std::vector<std::uint32_t>& JetFileCheck::catalogTables() const { return checker_->catalogTables(); }

const std::vector<std::uint32_t>& JetFileCheck::Table::pages() const { return layout_->pages; }

JetFileCheck::Table JetFileCheck::checkDefinition(std::uint32_t firstPage) {
    return Table(std::make_shared<const Table::Layout>(checker_->definition(firstPage)));
}

void JetFileCheck::checkRows(const Table& table, std::size_t first, std::size_t end) const {
    Checker part(file_);
    require(part.identity() == checker_->identity(), "the file changed after it was opened");
    part.checkRows(*table.layout_, first, end, false);
}

bool isLongValuePage(std::span<const std::uint8_t> page) {
    return page.size() >= ownerOffset + longValueOwner.size() && page[0] == DataPage &&
           std::equal(longValueOwner.begin(), longValueOwner.end(), page.begin() + ownerOffset);
}

std::optional<std::string> findJetFileDamage(const std::filesystem::path& file) {
    try {
        JetFileCheck check(file);
        for (const std::uint32_t firstPage : check.catalogTables()) {
            const JetFileCheck::Table table = check.checkDefinition(firstPage);
            check.checkRows(table, 0, table.pages().size());
        }
        return std::nullopt;
    } catch (const JetFileDamage& damage) {
        return damage.what();
    }
}

}  // namespace velorin
