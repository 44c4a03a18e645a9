#include "tools/jetwriter/JetWriter.h"

#include "jet/JetHeader.h"
#include "jet/JetPageEncoding.h"
#include "tools/jetwriter/Catalog.h"
#include "tools/jetwriter/CellValue.h"
#include "tools/jetwriter/JetFormat.h"
#include "tools/jetwriter/JetText.h"
#include "tools/jetwriter/LongValues.h"
#include "tools/jetwriter/Names.h"
#include "tools/jetwriter/PageFile.h"
#include "tools/jetwriter/RowEncoder.h"
#include "tools/jetwriter/RowPages.h"
#include "tools/jetwriter/TableLayout.h"
#include "tools/jetwriter/UsageMap.h"
#include "tools/jetwriter/ValueError.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace jet {

using namespace format;

namespace {

constexpr char kEngineName[] = "Standard Jet DB";
constexpr std::size_t kEngineNameOffset = 0x04;
constexpr std::size_t kVersionOffset = 0x14;
constexpr std::uint8_t kJet4Version = 0x01;
constexpr std::uint8_t kJet3Version = 0x00;
constexpr std::size_t kCodePageOffset = 0x3c;
constexpr std::uint16_t kWesternCodePage = 1252;
constexpr std::size_t kJet4SortOrderOffset = 0x6e;
constexpr std::size_t kJet3SortOrderOffset = 0x3a;
// The key of an encoded database. Access draws one at random; a fixed one keeps the output of the
// same definition byte for byte the same.
constexpr std::uint32_t kEncodingKey = 0x5a17c3e9;

// What a table became on disk.
struct WrittenTable {
    TableLayout layout;
    std::uint32_t definitionPage;
    std::uint32_t rowCount = 0;
    std::vector<std::uint32_t> dataPages;
};

void checkDefinition(const DatabaseDef& database) {
    try {
        for (std::size_t t = 0; t < database.tables.size(); ++t) {
            const TableDef& table = database.tables[t];
            checkName("table", table.name);
            if (sameName(table.name, kCatalogName)) throw ValueError("table name " + table.name + " is reserved");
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
                if (column.type == ColumnType::Text && (column.textLength < 1 || column.textLength > 255)) {
                    throw ValueError("text column " + column.name + " has length " + std::to_string(column.textLength) +
                                     ", not 1 to 255");
                }
            }
        }
    } catch (const ValueError& error) {
        throw WriteError(error.what());
    }
}

std::uint32_t encodingKey(const DatabaseDef& database) { return database.encoded ? kEncodingKey : 0; }

std::unique_ptr<CodePageText> codePageOf(const DatabaseDef& database) {
    if (!database.jet3CodePage) return nullptr;
    try {
        return std::make_unique<CodePageText>(*database.jet3CodePage);
    } catch (const ValueError& error) {
        throw WriteError(error.what());
    }
}

format::Page headerPage(const DatabaseDef& database) {
    Page page{};
    page[1] = 0x01;
    std::memcpy(page.data() + kEngineNameOffset, kEngineName, sizeof kEngineName);
    // The fields inside the masked region are written in the clear, then masked.
    if (database.jet3CodePage) {
        page[kVersionOffset] = kJet3Version;
        put16(page, kCodePageOffset, *database.jet3CodePage);
        put16(page, kJet3SortOrderOffset, kGeneralSortOrder);
    } else {
        page[kVersionOffset] = kJet4Version;
        put16(page, kCodePageOffset, kWesternCodePage);
        put16(page, kJet4SortOrderOffset, kGeneralSortOrder);
        std::memcpy(page.data() + velorin::jetheader::kCreationDateOffset, &database.creationDate,
                    sizeof database.creationDate);
    }
    velorin::jetheader::toggleHeaderMask(page);
    velorin::jetheader::setDatabaseKey(page, encodingKey(database));
    try {
        velorin::jetheader::encodePassword(page, database.password.value_or(""));
    } catch (const std::invalid_argument& error) {
        throw WriteError(error.what());
    }
    return page;
}

class DatabaseWriter {
public:
    DatabaseWriter(const DatabaseDef& database, const std::filesystem::path& path)
        : database_(database), pages_(database.jet3CodePage ? kJet3Pages : kJet4Pages),
          codePage_(codePageOf(database)), file_(path, pages_.pageSize, encodingKey(database)), longValues_(file_, pages_) {}

    void write() {
        reserveFixedPages();
        writeRows(tables_.front(), catalogRows(catalogEntries()), {});
        for (std::size_t t = 0; t < database_.tables.size(); ++t) {
            const TableDef& table = database_.tables[t];
            writeRows(tables_[t + 1], table.rows, table.moreRows);
        }
        longValues_.finish();
        writeMapsAndDefinitions();
        file_.write(kHeaderPage, headerPage(database_));
        file_.finish();
    }

private:
    void reserveFixedPages() {
        file_.allocate();  // the header
        file_.allocate();  // the first page of usage map rows
        tables_.push_back({layoutTable(kCatalogName, catalogColumns(), true, pages_), file_.allocate(), 0, {}});
        for (const TableDef& table : database_.tables) {
            tables_.push_back({layoutTable(table.name, columnSpecs(table.columns), false, pages_), file_.allocate(), 0, {}});
        }
    }

    std::vector<CatalogEntry> catalogEntries() const {
        std::vector<CatalogEntry> entries;
        for (const WrittenTable& table : tables_) {
            entries.push_back({table.layout.name, table.definitionPage, table.layout.system});
        }
        return entries;
    }

    void writeRows(WrittenTable& table, const std::vector<Row>& rows, const RowSource& moreRows) {
        RowEncoder encoder(table.layout, longValues_, pages_, codePage_.get());
        RowPages pages(file_, pages_, table.definitionPage);
        auto add = [&](const Row& row) {
            try {
                pages.add(encoder.encode(row));
            } catch (const ValueError& error) {
                throw WriteError("table " + table.layout.name + ", row " + std::to_string(table.rowCount + 1) + ": " +
                                 error.what());
            }
            ++table.rowCount;
        };
        for (const Row& row : rows) add(row);
        if (moreRows) {
            Row row;
            while (moreRows(row)) add(row);
        }
        pages.finish();
        table.dataPages = pages.pages();
    }

    // The usage maps can only be made once every data page is known; the definitions point at them.
    void writeMapsAndDefinitions() {
        const std::size_t slots = usageBitmapSlots(file_.pageCount(), pages_);
        RowPages mapRows(file_, pages_, 0, kFirstUsageMapPage);
        for (const WrittenTable& table : tables_) {
            const std::uint32_t used = mapRows.add(writeUsageMap(file_, pages_, table.dataPages, slots));
            const std::uint32_t free = mapRows.add(writeUsageMap(file_, pages_, {}, slots));
            try {
                file_.write(table.definitionPage,
                            tableDefinitionPage(table.layout, pages_, codePage_.get(), table.rowCount, used, free));
            } catch (const ValueError& error) {
                throw WriteError("table " + table.layout.name + ": " + error.what());
            }
        }
        mapRows.finish();
    }

    const DatabaseDef& database_;
    const PageLayout& pages_;
    std::unique_ptr<CodePageText> codePage_;  // Jet 3 only
    PageFile file_;
    LongValues longValues_;
    std::vector<WrittenTable> tables_;  // the catalog first, then the database's tables
};

std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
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
    if (path.filename().empty()) throw WriteError("no file name in " + path.string());
    const std::filesystem::path temporary = temporaryBeside(path);
    try {
        DatabaseWriter(database, temporary).write();
        std::filesystem::rename(temporary, path);
    } catch (const std::filesystem::filesystem_error& error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw WriteError("cannot write " + path.string() + ": " + error.code().message());
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

}  // namespace jet
