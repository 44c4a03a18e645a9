// The reader cracks rows into their fields with the checks' cracker instead of libmdb's
// mdb_crack_row. Here both crack every row of every table of Access-made files, of files made by
// the project's writer (Jet 3 and Jet 4, encoded, Memo values of every kind, NULLs, empty texts)
// and of the damaged files kept from fuzzing, as far as the checks pass their tables: every
// row's extent on its page and every field's place and NULL must be the same, also for the rows
// with fewer columns than their table (a column added after they were written, a column
// deleted).

#include "store/file/check/CheckedTable.h"
#include "store/file/check/DataPageRows.h"
#include "store/file/check/JetFileCheck.h"
#include "store/file/check/PageReader.h"
#include "store/file/check/RowCracker.h"
#include "store/file/check/TableDefinitionCheck.h"
#include "tests/support/TestDatabase.h"

#include <glib.h>
#include <mdbtools.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace velorin {
namespace {

struct HandleCloser {
    void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct TableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

// What was compared in one file.
struct Compared {
    std::size_t tables = 0;
    std::size_t rows = 0;
    std::size_t fields = 0;
    std::size_t shortRows = 0;  // rows with fewer columns than their table
    std::size_t refusedTables = 0;
    std::size_t rowsLibmdbRefuses = 0;
};

// Compares the rows of one table, page by page along the usage map that the checks read.
void compareTable(MdbHandle* mdb, MdbCatalogEntry* entry, check::PageReader& file, const std::string& where,
                  Compared& compared) {
    std::unique_ptr<MdbTableDef, TableFreer> table(mdb_read_table(entry));
    ASSERT_TRUE(table && mdb_read_columns(table.get())) << where;
    const check::CheckedTable checked =
        check::checkTableDefinition(file, static_cast<std::uint32_t>(entry->table_pg), false);
    ++compared.tables;
    check::RowCracker cracker(file.format());
    std::vector<MdbField> fields(table->num_cols);
    for (const std::uint32_t pageNumber : checked.pages) {
        if (mdb_read_pg(mdb, pageNumber) != mdb->fmt->pg_size) continue;
        if (mdb->pg_buf[0] != jet::dataPageType ||
            static_cast<unsigned long>(mdb_get_int32(mdb->pg_buf, jet::ownerOffset)) != entry->table_pg)
            continue;
        const check::Bytes page(mdb->pg_buf, mdb->pg_buf + mdb->fmt->pg_size);
        const std::string pageWhere = where + " page " + std::to_string(pageNumber);
        const std::vector<check::RowExtent> rows = check::rowExtents(page, file.format(), pageNumber);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(mdb_get_int16(mdb->pg_buf, mdb->fmt->row_count_offset)));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string rowWhere = pageWhere + " row " + std::to_string(r);
            int slot = 0;
            std::size_t size = 0;
            if (mdb_find_row(mdb, static_cast<int>(r), &slot, &size) != 0) {
                // libmdb finds no row that starts at the page's end, nor past its 1001st; the
                // reader refuses such a page as it always did.
                EXPECT_TRUE(rows[r].start == page.size() || r > 1000) << rowWhere;
                ++compared.rowsLibmdbRefuses;
                continue;
            }
            ASSERT_EQ(static_cast<std::size_t>(slot & jet::rowOffsetMask), rows[r].start) << rowWhere;
            ASSERT_EQ(size, rows[r].size()) << rowWhere;
            ASSERT_EQ((slot & jet::skippedRowFlag) != 0, rows[r].skipped) << rowWhere;
            if (rows[r].skipped || rows[r].size() == 0) continue;

            const std::vector<check::Field> present =
                cracker.fields(page, rows[r], checked, [&] { return std::string(rowWhere); });
            ASSERT_GT(mdb_crack_row(table.get(), static_cast<int>(rows[r].start), size, fields.data()), 0) << rowWhere;
            ++compared.rows;
            const std::size_t rowColumns = file.format().countSize == 2
                                               ? mdb_get_int16(mdb->pg_buf, static_cast<int>(rows[r].start))
                                               : mdb->pg_buf[rows[r].start];
            if (rowColumns < table->num_cols) ++compared.shortRows;
            for (guint i = 0; i < table->num_cols; ++i) {
                const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, i));
                const std::string fieldWhere = rowWhere + " column " + column->name;
                const auto found = std::find_if(present.begin(), present.end(), [&](const check::Field& field) {
                    return field.column->number == static_cast<unsigned>(column->col_num);
                });
                ++compared.fields;
                if (fields[i].is_null) {
                    EXPECT_EQ(found, present.end()) << fieldWhere << ": libmdb finds NULL";
                    continue;
                }
                ASSERT_NE(found, present.end()) << fieldWhere << ": libmdb finds a value";
                EXPECT_EQ(found->start, static_cast<std::size_t>(fields[i].start)) << fieldWhere;
                // libmdb gives a Yes/No field its column's size, though its value is in the null
                // mask alone and nothing reads its bytes.
                if (column->col_type != MDB_BOOL) {
                    EXPECT_EQ(found->size, static_cast<std::size_t>(fields[i].siz)) << fieldWhere;
                }
            }
        }
    }
}

// libmdb follows only what the checks passed: the catalog, and the tables whose definitions and
// rows they passed.
Compared compareFile(const std::filesystem::path& path) {
    Compared compared;
    std::optional<JetFileCheck> check;
    std::optional<check::PageReader> file;
    try {
        check.emplace(path);
        file.emplace(path);
    } catch (const JetFileDamage&) {
        return compared;
    }
    std::unique_ptr<MdbHandle, HandleCloser> mdb(mdb_open(path.c_str(), MDB_NOFLAGS));
    if (!mdb || !mdb_read_catalog(mdb.get(), MDB_TABLE)) {
        ADD_FAILURE() << "libmdb cannot read the catalog the checks passed";
        return compared;
    }
    for (guint i = 0; i < mdb->catalog->len; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE) continue;
        try {
            const JetFileCheck::Table table = check->checkDefinition(static_cast<std::uint32_t>(entry->table_pg));
            check->checkRows(table, 0, table.pages().size());
        } catch (const JetFileDamage&) {
            ++compared.refusedTables;
            continue;
        }
        compareTable(mdb.get(), entry, *file, path.filename().string() + " " + entry->object_name, compared);
        if (::testing::Test::HasFatalFailure()) break;
    }
    return compared;
}

std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
        if (item.path().extension() == ".mdb") files.push_back(item.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RowFieldsTest, AccessMadeFilesCrackAsLibmdbCracksThem) {
    const std::vector<std::filesystem::path> files = filesUnder(VELORIN_REALWORLD_DIR);
    if (files.empty()) GTEST_SKIP() << VELORIN_REALWORLD_DIR << " holds no files";
    Compared all;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        const Compared compared = compareFile(file);
        ASSERT_FALSE(HasFatalFailure());
        // Access's files are sound: every table is compared, each has its catalog row at least.
        EXPECT_GT(compared.tables, 0u);
        EXPECT_GT(compared.rows, 0u);
        EXPECT_EQ(compared.refusedTables, 0u);
        all.shortRows += compared.shortRows;
    }
    // Tables with columns added after rows were written are among them.
    EXPECT_GT(all.shortRows, 0u);
}

// The writer's files: the fuzzing seeds' descriptions and the sample dictionary's.
TEST(RowFieldsTest, WriterMadeFilesCrackAsLibmdbCracksThem) {
    const std::filesystem::path source = VELORIN_SOURCE_DIR;
    std::vector<std::filesystem::path> descriptions{source / "resources/dictionary/Zozizaro.tables"};
    for (const auto& item : std::filesystem::directory_iterator(source / "tests/fuzz/seeds"))
        if (item.path().extension() == ".tables") descriptions.push_back(item.path());
    ASSERT_GE(descriptions.size(), 5u);
    for (const std::filesystem::path& description : descriptions) {
        SCOPED_TRACE(description.string());
        const Compared compared = compareFile(testing::writeTestDatabase(readText(description)));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_GT(compared.rows, 0u);
        EXPECT_EQ(compared.refusedTables, 0u);
    }
}

// The damaged files kept from fuzzing: whatever of them the checks pass cracks alike.
TEST(RowFieldsTest, DamagedFilesCrackAsLibmdbCracksThemWhereTheChecksPass) {
    const std::vector<std::filesystem::path> files = filesUnder(VELORIN_FUZZ_REGRESSIONS_DIR);
    ASSERT_FALSE(files.empty());
    std::size_t rows = 0;
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        rows += compareFile(file).rows;
        ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_GT(rows, 0u);
}

}  // namespace
}  // namespace velorin
