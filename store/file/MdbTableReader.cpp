#include "store/file/MdbTableReader.h"

#include "jet/ColumnTypes.h"
#include "jet/JetFormat.h"
#include "jet/JetHeader.h"
#include "jet/JetPageEncoding.h"
#include "jet/LittleEndian.h"
#include "store/StoreError.h"
#include "store/file/DatabaseFile.h"
#include "store/file/Jet3Text.h"
#include "store/file/Jet4Text.h"
#include "store/file/JetNumber.h"
#include "store/file/LibmdbColumnTypes.h"
#include "store/file/LongValuePages.h"
#include "store/file/PageRuns.h"
#include "store/file/check/CheckedTable.h"
#include "store/file/check/DataPageRows.h"
#include "store/file/check/JetFileCheck.h"
#include "store/file/check/RowCracker.h"

#include <glib.h>
#include <mdbtools.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace velorin {
namespace {

// libmdb takes debugging options and a search path for files from MDBOPTS and MDBPATH, and with
// them writes debugging output and warnings onto stderr or opens another file than the one named.
// The store reads no environment: both are taken away before main starts, while the process has
// one thread, so that no thread's libmdb finds them.
bool clearLibmdbEnvironment() {
    ::unsetenv("MDBOPTS");
    ::unsetenv("MDBPATH");
    return true;
}

[[maybe_unused]] const bool libmdbEnvironmentCleared = clearLibmdbEnvironment();

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return g_ascii_tolower(x) == g_ascii_tolower(y); });
}

// Whether a column of the type holds what is asked for.
bool holds(ColumnKind kind, const jet::ColumnType& type) {
    return kind == ColumnKind::Number ? type.kind == jet::ValueKind::Number : type.holdsText();
}

}  // namespace

// The Memo bytes that the reading of one table may take from long-value pages. In a sound file
// every such byte belongs to one value, so a table cannot read more of them than the file holds;
// a damaged file whose values point to the same pages over and over is refused before the reading
// grows without bound. The parts of a table, read at the same time, draw on one budget, so the
// outcome does not depend on how the table is divided.
class LongValueBudget {
public:
    explicit LongValueBudget(std::uintmax_t bytes) : limit_(bytes) {}

    // False when the bytes exceed what is left.
    bool take(std::uintmax_t bytes) { return taken_.fetch_add(bytes) + bytes <= limit_; }

private:
    const std::uintmax_t limit_;
    std::atomic<std::uintmax_t> taken_{0};
};

namespace {

// A requested column: libmdb's definition, the checks' one, for its field, its type, and the
// kind asked for, which its type was found to hold.
struct ChosenColumn {
    MdbColumn* column;
    const check::DefinedColumn* defined;
    const jet::ColumnType* type;
    ColumnKind kind;
};

// Decodes the requested columns of the rows of a data page, where the page was read. The rows
// are cracked by the checks' cracker, which found the very same fields as libmdb's mdb_crack_row
// on every row the checks passed, without its allocations and option lookups per row, and which
// refuses a field that does not lie within its row. They are not bound through mdb_fetch_row: a
// bound value cannot tell NULL from an empty text, and a text is cut at the bind buffer's size.
class RowDecoder {
public:
    static constexpr std::size_t maxRowsLibmdbFinds = 1001;

    RowDecoder(const jet::Format& format, std::vector<ChosenColumn> columns, const check::CheckedTable& checked,
               const std::string& shownName, LongValueBudget& longValueBudget, std::uint16_t codePage,
               LongValuePages longValues)
        : format_(format),
          columns_(std::move(columns)),
          checked_(checked),
          cracker_(format_),
          shownName_(shownName),
          longValueBudget_(longValueBudget),
          longValues_(std::move(longValues)),
          values_(columns_.size()),
          texts_(columns_.size()),
          jet3Text_(codePage) {}

    // Makes `page`, the data page `pageNumber`, the one whose rows are decoded, and returns its
    // rows in their order on the page. The page must stay where it is while they are decoded.
    std::vector<check::RowExtent> rows(std::span<const std::uint8_t> page, std::uint32_t pageNumber) {
        page_ = page;
        pageNumber_ = pageNumber;
        std::vector<check::RowExtent> rows;
        try {
            rows = check::rowExtents(page_, format_, pageNumber);
        } catch (const JetFileDamage&) {
            damaged();
        }
        // libmdb's row lookup, which the reader used, finds no row past a page's 1001st.
        if (rows.size() > maxRowsLibmdbFinds) damaged();
        return rows;
    }

    // The requested values of the row in slot `slot` of that page, or an empty span when the
    // slot holds no row: a deleted row, or the pointer of a row that now lies on another page of
    // the table, where the scan reads it. The row must hold the key the table's index gives it
    // there, as the check requires (check/IndexedKeys.h).
    std::span<const FieldValue> decode(const check::RowExtent& row, std::size_t slot) {
        // libmdb's row lookup, which the reader used, refuses a row that starts at the page's end.
        if (row.start >= format_.pageSize) damaged();
        if (row.skipped) return {};
        if (row.size() == 0) damaged();
        const std::vector<check::Field>* present = nullptr;
        try {
            present = &cracker_.fields(page_, row, checked_, [] { return std::string("a row"); });
        } catch (const JetFileDamage&) {
            damaged();
        }
        if (checked_.indexedKeys && !checked_.indexedKeys->holds(pageNumber_, slot, row, page_, *present)) damaged();
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            values_[i] = FieldValue{};
            const auto field = std::find_if(present->begin(), present->end(), [&](const check::Field& candidate) {
                return candidate.column == columns_[i].defined;
            });
            if (field != present->end()) decodeField(i, *field);
        }
        return values_;
    }

private:
    [[noreturn]] void damaged() const { throw unrecognizedDatabaseFormat(shownName_); }

    void decodeField(std::size_t i, const check::Field& field) {
        MdbColumn* column = columns_[i].column;
        values_[i].isNull = false;
        const unsigned char* data = page_.data() + field.start;
        const std::size_t length = field.size;
        if (columns_[i].kind == ColumnKind::Number) {
            // libmdb names a Decimal column's two bytes the other way round: its col_prec holds
            // the scale (the second byte), col_scale the precision.
            const std::optional<double> number =
                jetNumber(*columns_[i].type, {data, length}, static_cast<unsigned>(column->col_prec));
            if (!number) damaged();
            values_[i].number = *number;
        } else {
            const std::string_view raw = columns_[i].type->kind == jet::ValueKind::Memo
                                             ? memoBytes(data, length)
                                             : std::string_view(reinterpret_cast<const char*>(data), length);
            const DecodedText text = decodeText(raw, i);
            values_[i].text = text.utf8;
            values_[i].textBelowU0300 = text.belowU0300;
        }
    }

    // The whole stored value of a Memo, whatever its length: inline, on one page, or on a chain
    // of pages whose every link carries the next link's place before its share of the data.
    std::string_view memoBytes(const unsigned char* header, std::size_t length) {
        if (length < jet::longValueFieldSize) damaged();
        const std::span<const std::uint8_t> field(header, length);
        const std::uint32_t word = jet::read32(field, 0);
        const std::size_t memoLength = word & jet::longValueLengthMask;
        std::string& bytes = memoBuffer_;
        bytes.clear();
        switch (word & ~jet::longValueLengthMask) {
        case jet::longValueInline:
            if (memoLength > length - jet::longValueFieldSize) damaged();
            return std::string_view(reinterpret_cast<const char*>(header) + jet::longValueFieldSize, memoLength);
        case jet::longValueSingleRow: {
            const std::string_view part = pageRow(jet::read32(field, 4));
            if (part.size() < memoLength) damaged();
            bytes.assign(part.substr(0, memoLength));
            return bytes;
        }
        case jet::longValueChain: {
            // Each link adds at least one byte, so even a looping chain ends at the stated length;
            // a sound chain ends there too, with the last link pointing nowhere.
            std::uint32_t link = jet::read32(field, 4);
            while (bytes.size() < memoLength) {
                const std::string_view part = pageRow(link);
                if (part.size() <= jet::longValueLinkSize) damaged();
                link = jet::read32({reinterpret_cast<const std::uint8_t*>(part.data()), part.size()}, 0);
                bytes.append(part.substr(jet::longValueLinkSize, memoLength - bytes.size()));
            }
            if (link != 0) damaged();
            return bytes;
        }
        default:
            damaged();
        }
    }

    // The bytes of the row at `place` (page number << 8 | row number) on a page of long values.
    std::string_view pageRow(std::uint32_t place) {
        const std::optional<std::span<const std::uint8_t>> row = longValues_.row(place);
        if (!row || !longValueBudget_.take(row->size())) damaged();
        return std::string_view(reinterpret_cast<const char*>(row->data()), row->size());
    }

    // A Jet 3 text in its code page is not looked at for where its characters lie.
    DecodedText decodeText(std::string_view raw, std::size_t column) {
        std::string& utf8 = texts_[column];
        if (!format_.jet3) return decodeJet4Text(raw, utf8);
        return {jet3Text_.decode(raw, utf8), false};
    }

    const jet::Format& format_;
    std::vector<ChosenColumn> columns_;
    const check::CheckedTable& checked_;
    check::RowCracker cracker_;
    const std::string& shownName_;
    LongValueBudget& longValueBudget_;
    LongValuePages longValues_;
    std::span<const std::uint8_t> page_;
    std::uint32_t pageNumber_ = 0;
    std::vector<FieldValue> values_;
    std::vector<std::string> texts_;
    std::string memoBuffer_;
    Jet3Text jet3Text_;
};

struct TableDefinitionDeleter {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

using TableDefinition = std::unique_ptr<MdbTableDef, TableDefinitionDeleter>;

}  // namespace

struct MdbTableReader::CheckedFile {
    std::optional<FileIdentity> identity;
    std::vector<unsigned char> headerPage;
    // Shared by the handles on the file: its tables' definitions are checked through the first
    // handle, their rows part by part through any.
    std::shared_ptr<JetFileCheck> check;
};

struct MdbTableReader::Handle {
    std::shared_ptr<JetFileCheck> check;
    MdbHandle* mdb = nullptr;
    std::uintmax_t fileSize = 0;
    ~Handle() {
        if (mdb) mdb_close(mdb);
    }

    MdbCatalogEntry* catalogEntry(std::string_view tableName) const {
        for (guint i = 0; i < mdb->catalog->len; ++i) {
            auto* candidate = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (candidate->object_type == MDB_TABLE && equalsIgnoringAsciiCase(candidate->object_name, tableName))
                return candidate;
        }
        return nullptr;
    }

    // The definition of a table whose definition passed the checks, and the requested columns.
    static std::pair<TableDefinition, std::vector<ChosenColumn>> open(MdbCatalogEntry* entry,
                                                                      std::string_view tableName,
                                                                      std::span<const ColumnRequest> requests,
                                                                      const check::CheckedTable& checked,
                                                                      const std::string& shownName) {
        TableDefinition table(mdb_read_table(entry));
        if (!table || !mdb_read_columns(table.get())) throw unrecognizedDatabaseFormat(shownName);

        std::vector<ChosenColumn> columns;
        for (const ColumnRequest& request : requests) {
            MdbColumn* found = nullptr;
            for (guint i = 0; i < table->num_cols && !found; ++i) {
                auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
                if (equalsIgnoringAsciiCase(column->name, request.name)) found = column;
            }
            if (!found) throw columnNotFound(request.name, tableName);
            // A col_type past a byte would be found below to differ from the definition's.
            const jet::ColumnType* type = jet::columnType(static_cast<std::uint8_t>(found->col_type));
            if (!type || !holds(request.kind, *type)) throw unrecognizedDatabaseFormat(shownName);
            const auto defined =
                std::find_if(checked.columns.begin(), checked.columns.end(), [&](const check::DefinedColumn& column) {
                    return column.number == static_cast<unsigned>(found->col_num);
                });
            if (defined == checked.columns.end() || defined->type != found->col_type)
                throw unrecognizedDatabaseFormat(shownName);
            columns.push_back({found, &*defined, type, request.kind});
        }
        return {std::move(table), std::move(columns)};
    }
};

MdbTableReader::Table::Table(std::string name, std::span<const ColumnRequest> columns, JetFileCheck::Table checked,
                             std::uintmax_t longValueBudget)
    : name_(std::move(name)),
      columns_(columns.begin(), columns.end()),
      checked_(std::move(checked)),
      budget_(std::make_unique<LongValueBudget>(longValueBudget)) {}

MdbTableReader::Table::~Table() = default;
MdbTableReader::Table::Table(Table&&) noexcept = default;
MdbTableReader::Table& MdbTableReader::Table::operator=(Table&&) noexcept = default;

std::size_t MdbTableReader::Table::pageCount() const { return checked_.pages().size(); }

// In this order: the identity before anything is read, then the checks of the header and the
// catalog, which read the header that libmdb and the reader read after them.
MdbTableReader::CheckedFile MdbTableReader::checkFile(const std::filesystem::path& file, const std::string& shownName) {
    CheckedFile checked{FileIdentity::ofPath(file), {}, nullptr};
    requireReadableFile(file, shownName);
    try {
        checked.check = std::make_shared<JetFileCheck>(file);
    } catch (const JetFileDamage&) {
        throw unrecognizedDatabaseFormat(shownName);
    }
    checked.headerPage = checked.check->headerPage();
    return checked;
}

MdbTableReader::MdbTableReader(const std::filesystem::path& file, const std::string& shownName)
    : MdbTableReader(file, shownName, checkFile(file, shownName)) {}

MdbTableReader::MdbTableReader(std::filesystem::path file, std::string shownName, CheckedFile checked)
    : file_(std::move(file)),
      shownName_(std::move(shownName)),
      identity_(checked.identity),
      headerPage_(std::move(checked.headerPage)),
      handle_(std::make_unique<Handle>()) {
    handle_->check = std::move(checked.check);
    // The file that the check opened is the one the path named before: nothing replaced or
    // rewrote it in between.
    if (!identity_ || handle_->check->identity() != identity_) throw unrecognizedDatabaseFormat(shownName_);
    handle_->fileSize = static_cast<std::uintmax_t>(identity_->size);
    handle_->mdb = mdb_open(handle_->check->libmdbFile().c_str(), MDB_NOFLAGS);
    if (!handle_->mdb || static_cast<std::size_t>(handle_->mdb->fmt->pg_size) != headerPage_.size() ||
        !mdb_read_catalog(handle_->mdb, MDB_TABLE))
        throw unrecognizedDatabaseFormat(shownName_);
}

MdbTableReader::~MdbTableReader() = default;
MdbTableReader::MdbTableReader(MdbTableReader&&) noexcept = default;
MdbTableReader& MdbTableReader::operator=(MdbTableReader&&) noexcept = default;

MdbTableReader MdbTableReader::anotherHandle() const {
    return MdbTableReader(file_, shownName_, CheckedFile{identity_, headerPage_, handle_->check});
}

MdbTableReader::Table MdbTableReader::findTable(std::string_view tableName,
                                                std::span<const ColumnRequest> columns) const {
    MdbCatalogEntry* entry = handle_->catalogEntry(tableName);
    if (!entry) throw tableNotFound(tableName);
    std::optional<JetFileCheck::Table> checked;
    try {
        checked.emplace(handle_->check->checkDefinition(static_cast<std::uint32_t>(entry->table_pg)));
    } catch (const JetFileDamage&) {
        throw unrecognizedDatabaseFormat(shownName_);
    }
    Handle::open(entry, tableName, columns, checked->definition(), shownName_);
    return Table(std::string(tableName), columns, std::move(*checked), handle_->fileSize);
}

void MdbTableReader::readRows(const Table& table, std::size_t firstPage, std::size_t endPage, const RowHandler& onRow,
                              const RowCountHandler& onRowCount) const {
    std::uint64_t rowCount = 0;
    try {
        rowCount =
            handle_->check->checkRows(table.checked_, firstPage, endPage, JetFileCheck::RowFields::CheckedByTheReader);
    } catch (const JetFileDamage&) {
        throw unrecognizedDatabaseFormat(shownName_);
    }
    MdbCatalogEntry* entry = handle_->catalogEntry(table.name_);
    if (!entry) throw unrecognizedDatabaseFormat(shownName_);  // the catalog read anew differs
    const check::CheckedTable& checked = table.checked_.definition();
    auto [definition, columns] = Handle::open(entry, table.name_, table.columns_, checked, shownName_);
    // The data pages and the long values are read from the checked file itself, which libmdb never
    // reads: it reads the pages the check read (JetFileCheck::libmdbFile).
    const int file = handle_->check->descriptor();
    const std::uint32_t databaseKey = jet::databaseKey(headerPage_);
    const jet::Format& format = jet::formatOf(headerPage_);
    RowDecoder decoder(format, std::move(columns), checked, shownName_, *table.budget_, jet::codePage(headerPage_),
                       LongValuePages(file, format, databaseKey, handle_->fileSize / headerPage_.size()));
    if (onRowCount) onRowCount(static_cast<std::size_t>(rowCount));
    const std::vector<std::uint32_t>& pages = table.checked_.pages();
    // The pages are read in runs, each decoded where it was read: libmdb's own page read asks for
    // the file's size and seeks twice before it reads each page, where a run of pages takes one read.
    PageRuns runs(file, headerPage_.size(), databaseKey);
    for (std::size_t place = firstPage; place < endPage; ++place) {
        // The checks found every page of the usage map in the file: one that cannot be read now
        // means that the file failed, and the table would come out cut short.
        const std::span<const std::uint8_t> page = runs.read(pages, place);
        if (page.size() != headerPage_.size()) throw unrecognizedDatabaseFormat(shownName_);
        // libmdb's scan passes over a page of the map that is no data page of the table.
        if (page[0] != jet::dataPageType || jet::read32(page, jet::ownerOffset) != entry->table_pg) continue;
        const std::vector<check::RowExtent> rows = decoder.rows(page, pages[place]);
        for (std::size_t slot = 0; slot < rows.size(); ++slot) {
            const std::span<const FieldValue> values = decoder.decode(rows[slot], slot);
            if (!values.empty()) onRow(values);
        }
    }
    // The rows are those of the checked file only if nothing wrote it while they were read.
    if (!handle_->check->unchanged()) throw unrecognizedDatabaseFormat(shownName_);
}

}  // namespace velorin
