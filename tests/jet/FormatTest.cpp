// The offsets of jet/JetFormat.h held against libmdb's own for the files that Access wrote, Jet 3
// and Jet 4: the reader, the check and the writer read and write what libmdb reads.

#include "jet/JetFormat.h"
#include "jet/JetHeader.h"
#include "tests/support/AccessMadeFiles.h"
#include "tests/support/FileBytes.h"

#include <glib.h>
#include <mdbtools.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velorin::jet {
namespace {

const std::filesystem::path folder = VELORIN_REALWORLD_DIR;

TEST(JetFormat, OffsetsAreLibmdbsForEveryAccessMadeFile) {
    // GTEST_SKIP returns from the test, so a checkout without the folder reports a skip rather
    // than a failure.
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no folder " << folder;
    // Set as each file's format is found, and checked after the loop.
    bool sawJet3 = false;
    bool sawJet4 = false;
    for (const char* name : testing::accessMadeFiles) {
        // The same expectations run for each file, so the trace adds the file's name to a failure
        // message.
        SCOPED_TRACE(name);
        const std::filesystem::path file = folder / name;
        const std::string contents = testing::readBytes(file);
        const std::vector<std::uint8_t> bytes(contents.begin(), contents.end());
        // The header must be accepted before formatOf picks a format from the same bytes. A failed
        // ASSERT leaves the whole test, so the files after this one are not checked.
        ASSERT_EQ(headerFault(bytes, bytes.size()), std::nullopt);
        const Format& format = formatOf(bytes);
        (format.jet3 ? sawJet3 : sawJet4) = true;

        // The handle is closed at the end of each pass, also when an ASSERT returns early;
        // unique_ptr does not call mdb_close on null.
        const std::unique_ptr<MdbHandle, void (*)(MdbHandle*)> mdb(mdb_open(file.c_str(), MDB_NOFLAGS), mdb_close);
        ASSERT_NE(mdb, nullptr);
        // This refers to constants reached through the handle, so the null check has to come
        // first.
        const MdbFormatConstants& libmdb = *mdb->fmt;
        EXPECT_EQ(format.jet3, mdb->f->jet_version == MDB_VER_JET3);
        EXPECT_EQ(format.pageSize, static_cast<std::size_t>(libmdb.pg_size));
        // EXPECT rather than ASSERT from here on, so that one run shows every offset that differs.
        EXPECT_EQ(format.rowCountOffset, libmdb.row_count_offset);
        EXPECT_EQ(format.table.rowCount, libmdb.tab_num_rows_offset);
        EXPECT_EQ(format.table.columnCount, libmdb.tab_num_cols_offset);
        EXPECT_EQ(format.table.indexCount, libmdb.tab_num_idxs_offset);
        EXPECT_EQ(format.table.realIndexCount, libmdb.tab_num_ridxs_offset);
        EXPECT_EQ(format.table.usedPages, libmdb.tab_usage_map_offset);
        EXPECT_EQ(format.table.freePages, libmdb.tab_free_map_offset);
        EXPECT_EQ(format.table.entries, libmdb.tab_cols_start_offset);
        EXPECT_EQ(format.table.realIndexEntrySize, libmdb.tab_ridx_entry_size);
        // The entry size is the step from one column's entry to the next; the other column values
        // are positions within an entry.
        EXPECT_EQ(format.column.entrySize, libmdb.tab_col_entry_size);
        EXPECT_EQ(format.column.number, libmdb.col_num_offset);
        EXPECT_EQ(format.column.varIndex, libmdb.tab_col_offset_var);
        EXPECT_EQ(format.column.flags, libmdb.col_flags_offset);
        EXPECT_EQ(format.column.fixedOffset, libmdb.tab_col_offset_fixed);
        EXPECT_EQ(format.column.size, libmdb.col_size_offset);
        // libmdb has two column number offsets: this one is matched with `id`, while
        // col_num_offset is matched with `number` above.
        EXPECT_EQ(format.column.id, libmdb.tab_row_col_num_offset);
        // A Decimal's precision, then its scale, where a text's sort order stands; libmdb names
        // the two bytes the other way round.
        EXPECT_EQ(format.column.sortOrder, libmdb.col_scale_offset);
        EXPECT_EQ(format.column.sortOrder + 1, libmdb.col_prec_offset);
    }
    // Without this, a list holding files of only one version would pass with the other version's
    // offsets never compared.
    EXPECT_TRUE(sawJet3 && sawJet4) << "the files hold both versions";
}

}  // namespace
}  // namespace velorin::jet
