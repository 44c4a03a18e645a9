#include "tools/jetwriter/JetWriter.h"

#include "jet/JetFormat.h"
#include "jet/JetHeader.h"
#include "jet/JetPageEncoding.h"
#include "jet/LittleEndian.h"
#include "tools/jetwriter/Catalog.h"
#include "tools/jetwriter/CellValue.h"
#include "tools/jetwriter/JetText.h"
#include "tools/jetwriter/LongValues.h"
#include "tools/jetwriter/Names.h"
#include "tools/jetwriter/PageFile.h"
#include "tools/jetwriter/RowEncoder.h"
#include "tools/jetwriter/RowPages.h"
#include "tools/jetwriter/TableDefinition.h"
#include "tools/jetwriter/UsageMap.h"
#include "tools/jetwriter/ValueError.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace velorin::jetwriter {

namespace {

constexpr std::uint16_t westernCodePage = 1252;
// The key of an encoded database. Access draws one at random; a fixed one keeps the output of the
// same definition byte for byte the same.
constexpr std::uint32_t fixedEncodingKey = 0x5a17c3e9;

// What a table became on disk.
struct WrittenTable {
    StoredTable stored;
    std::uint32_t definitionPage;
    std::uint32_t rowCount = 0;
    std::vector<std::uint32_t> dataPages;
};

void checkDefinition(const DatabaseDef& database) {
    try {
        for (std::size_t t = 0; t < database.tables.size(); ++t) {
            const TableDef& table = database.tables[t];
            checkName("table", table.name);
            if (sameName(table.name, catalogName)) throw ValueError("table name " + table.name + " is reserved");
            for (std::size_t other = 0; other < t; ++other) {
                if (sameName(database.tables[other].name, table.name)) {
                    throw ValueError("table " + table.name + " is defined twice");
                }
            }
            if (table.columns.empty()) throw ValueError("table " + table.name + " has no columns");
            for (std::size_t c = 0; c < table.columns.size(); ++c) {
                const ColumnDef& column = table.columns[c];
                checkName("column", column.name);
                for (std::size_t other = 0; other < c; ++other) {
                    if (sameName(table.columns[other].name, column.name)) {
                        throw ValueError("column " + column.name + " of table " + table.name + " is defined twice");
                    }
                }
                const jet::ColumnType& type = typeOf(column.type);
                if (!isWritten(type)) {
                    throw ValueError("column " + column.name + " of table " + table.name + " is of type " +
                                     std::string(type.name) + ", which the writer does not write");
                }
                if (type.kind == jet::ValueKind::Text && (column.textLength < 1 || column.textLength > 255)) {
                    throw ValueError("text column " + column.name + " has length " + std::to_string(column.textLength) +
                                     ", not 1 to 255");
                }
            }
        }
    } catch (const ValueError& error) {
        throw WriteError(error.what());
    }
}

// Used for both the page file and the header, which must agree on the key; 0 stands for a database
// that is not encoded.
std::uint32_t encodingKey(const DatabaseDef& database) { return database.encoded ? fixedEncodingKey : 0; }

// Returns null for Jet 4, and that null is what the encoder and the table definitions receive.
std::unique_ptr<CodePageText> codePageOf(const DatabaseDef& database) {
    if (!database.jet3CodePage) return nullptr;
    try {
        return std::make_unique<CodePageText>(*database.jet3CodePage);
    } catch (const ValueError& error) {
        throw WriteError(error.what());
    }
}

const jet::Format& formatOf(const DatabaseDef& database) {
    return database.jet3CodePage ? jet::jet3Format : jet::jet4Format;
}

Page headerPage(const DatabaseDef& database) {
    Page page{};
    std::copy(jet::headerMagic.begin(), jet::headerMagic.end(), page.begin());
    std::copy(jet::jetFormatName.begin(), jet::jetFormatName.end(), page.begin() + jet::formatNameOffset);
    // The fields inside the masked region are written in the clear, then masked.
    jet::write16(page, formatOf(database).sortOrderOffset, jet::generalSortOrder);
    if (database.jet3CodePage) {
        page[jet::versionOffset] = jet::jet3Version;
        jet::write16(page, jet::codePageOffset, *database.jet3CodePage);
    } else {
        page[jet::versionOffset] = jet::jet4Version;
        jet::write16(page, jet::codePageOffset, westernCodePage);
        // Only a Jet 4 header gets the creation date here.
        std::memcpy(page.data() + jet::creationDateOffset, &database.creationDate, sizeof database.creationDate);
    }
    jet::toggleHeaderMask(page);
    // The key and the password go in after the mask has been applied, so both calls work on the
    // masked page; keep this order.
    jet::setDatabaseKey(page, encodingKey(database));
    try {
        jet::encodePassword(page, database.password.value_or(""));
    } catch (const std::invalid_argument& error) {
        throw WriteError(error.what());
    }
    return page;
}

class DatabaseWriter {
public:
    DatabaseWriter(const DatabaseDef& database, const std::filesystem::path& path)
        : database_(database),
          format_(formatOf(database)),
          codePage_(codePageOf(database)),
          file_(path, format_.pageSize, encodingKey(database)),
          longValues_(file_, format_) {}

    void write() {
        reserveFixedPages();
        // The catalog is stored like an ordinary table, with rows made from the reserved page
        // numbers. Its entries are complete here because tables_ no longer grows.
        writeRows(tables_.front(), catalogRows(catalogEntries()), {});
        for (std::size_t t = 0; t < database_.tables.size(); ++t) {
            const TableDef& table = database_.tables[t];
            // The catalog takes index 0, which shifts the database's tables by one: table 0 of the
            // definition is tables_[1].
            writeRows(tables_[t + 1], table.rows, table.moreRows);
        }
        // Has to come before the maps, whose size is worked out from the file's page count.
        longValues_.finish();
        writeMapsAndDefinitions();
        file_.write(jet::headerPage, headerPage(database_));
        file_.finish();
    }

private:
    void reserveFixedPages() {
        file_.allocate();  // the header
        file_.allocate();  // the first page of usage map rows
        tables_.push_back({storedTable(catalogName, catalogColumns(), true, format_), file_.allocate(), 0, {}});
        for (const TableDef& table : database_.tables) {
            tables_.push_back({storedTable(table.name, table.columns, false, format_), file_.allocate(), 0, {}});
        }
    }

    std::vector<CatalogEntry> catalogEntries() const {
        std::vector<CatalogEntry> entries;
        for (const WrittenTable& table : tables_) {
            entries.push_back({table.stored.name, table.definitionPage, table.stored.system});
        }
        return entries;
    }

    // Encodes the rows held in memory first, then those drawn from moreRows. Memo values may go to
    // pages of their own through longValues_, which all tables share.
    void writeRows(WrittenTable& table, const std::vector<Row>& rows, const RowSource& moreRows) {
        RowEncoder encoder(table.stored, longValues_, format_, codePage_.get());
        RowPages pages(file_, format_, table.definitionPage);
        auto add = [&](const Row& row) {
            try {
                pages.add(encoder.encode(row));
            } catch (const ValueError& error) {
                // The count goes up only after a row is stored, so +1 gives the failing row's
                // 1-based number. Numbering runs on into moreRows: after 3 rows in memory, its
                // first row is row 4.
                throw WriteError("table " + table.stored.name + ", row " + std::to_string(table.rowCount + 1) + ": " +
                                 error.what());
            }
            ++table.rowCount;
        };
        for (const Row& row : rows) add(row);
        if (moreRows) {
            // One Row serves the whole loop, so its storage is reused from row to row.
            Row row;
            while (moreRows(row)) add(row);
        }
        // Finish before asking for the page list, so that the last page is complete.
        pages.finish();
        table.dataPages = pages.pages();
    }

    // The usage maps can only be made once every data page is known; the definitions point at them.
    void writeMapsAndDefinitions() {
        // Computed once, so the maps of all tables get the same number of slots.
        const std::size_t slots = usageBitmapSlots(file_.pageCount(), format_);
        RowPages mapRows(file_, format_, 0, jet::firstUsageMapPage);
        for (const WrittenTable& table : tables_) {
            const std::uint32_t used = mapRows.add(writeUsageMap(file_, format_, table.dataPages, slots));
            // The free-space map lists no pages, but the definition still needs a row to point at.
            const std::uint32_t free = mapRows.add(writeUsageMap(file_, format_, {}, slots));
            try {
                // Fills the page reserved at the start, now that the row count and both map rows
                // are known.
                file_.write(table.definitionPage,
                            tableDefinitionPage(table.stored, format_, codePage_.get(), table.rowCount, used, free));
            } catch (const ValueError& error) {
                throw WriteError("table " + table.stored.name + ": " + error.what());
            }
        }
        mapRows.finish();
    }

    const DatabaseDef& database_;
    const jet::Format& format_;
    std::unique_ptr<CodePageText> codePage_;  // Jet 3 only
    PageFile file_;
    LongValues longValues_;
    std::vector<WrittenTable> tables_;  // the catalog first, then the database's tables
};

// Creates the file in the target's own directory because a rename cannot cross file systems. For
// "out/a.mdb" the pattern is "out/.a.mdb.XXXXXX".
std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the X's in `pattern` itself, so afterwards it holds the real name. Only the
    // name is needed; the descriptor is closed below and the file stays.
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        throw WriteError("cannot create a file beside " + target.string() + ": " + std::strerror(errno));
    }
    ::close(descriptor);
    // mkstemp makes the file private; the database is an ordinary file.
    std::error_code ignored;
    std::filesystem::permissions(pattern,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 ignored);
    return pattern;
}

}  // namespace

void writeDatabase(const DatabaseDef& database, const std::filesystem::path& path) {
    checkDefinition(database);
    // A path such as "out/" has no last component, so there would be nothing to name the file
    // after.
    if (path.filename().empty()) throw WriteError("no file name in " + path.string());
    const std::filesystem::path temporary = temporaryBeside(path);
    try {
        // The writer is a temporary object, destroyed at the end of this statement and so before
        // the rename.
        DatabaseWriter(database, temporary).write();
        // Until this point an existing file at `path` is untouched; a failure before it leaves the
        // old database in place.
        std::filesystem::rename(temporary, path);
    } catch (const std::filesystem::filesystem_error& error) {
        std::error_code ignored;
        // The non-throwing form of remove keeps a failed cleanup from replacing the error being
        // reported.
        std::filesystem::remove(temporary, ignored);
        throw WriteError("cannot write " + path.string() + ": " + error.code().message());
    } catch (...) {
        // Reached by WriteErrors and by exceptions from a row source, which pass on unchanged once
        // the temporary file is removed.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

}  // namespace velorin::jetwriter
