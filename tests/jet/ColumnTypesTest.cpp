// The sizes of jet/ColumnTypes.h held against the columns of every table in the files that Access
// wrote, as libmdb reads their definitions: a column of a type of a fixed size declares that size,
// whether the column is kept among a row's fixed fields or not. (Access keeps the numbers of some
// system tables among the variable-length fields, and fixed-length texts among the fixed ones.)

#include "jet/ColumnTypes.h"
#include "store/file/LibmdbColumnTypes.h"
#include "tests/support/AccessMadeFiles.h"

#include <glib.h>
#include <mdbtools.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace velorin::jet {
namespace {

const std::filesystem::path folder = VELORIN_REALWORLD_DIR;

struct TableCloser {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

TEST(ColumnTypes, SizesAreThoseOfEveryAccessMadeColumn) {
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no folder " << folder;
    std::set<std::uint8_t> sizedTypesSeen;
    for (const char* name : testing::accessMadeFiles) {
        const std::filesystem::path file = folder / name;
        const std::unique_ptr<MdbHandle, void (*)(MdbHandle*)> mdb(mdb_open(file.c_str(), MDB_NOFLAGS), mdb_close);
        ASSERT_NE(mdb, nullptr) << name;
        ASSERT_TRUE(mdb_read_catalog(mdb.get(), MDB_TABLE)) << name;
        for (guint i = 0; i < mdb->catalog->len; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
            if (entry->object_type != MDB_TABLE) continue;
            const std::unique_ptr<MdbTableDef, TableCloser> table(mdb_read_table(entry));
            ASSERT_TRUE(table && mdb_read_columns(table.get())) << name << " " << entry->object_name;
            for (guint c = 0; c < table->num_cols; ++c) {
                const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(table->columns, c));
                const ColumnType* type = columnType(static_cast<std::uint8_t>(column->col_type));
                if (!type || !type->fixedSize) continue;
                sizedTypesSeen.insert(type->code);
                EXPECT_EQ(column->col_size, *type->fixedSize)
                    << name << " " << entry->object_name << "." << column->name << ": " << type->name;
            }
        }
    }
    for (const ColumnType& type : columnTypes) {
        if (type.kind == ValueKind::Number) {
            EXPECT_TRUE(sizedTypesSeen.contains(type.code)) << "no column of " << type.name;
        }
    }
}

}  // namespace
}  // namespace velorin::jet
