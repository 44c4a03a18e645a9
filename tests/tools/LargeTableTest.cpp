// A table of a million rows: so many data pages that the usage map needs several bitmap pages
// (one maps 32736 pages), all of which readers must follow.

#include "jet/ColumnTypes.h"
#include "tests/support/TestDatabase.h"
#include "tests/tools/MdbtoolsOutput.h"
#include "tools/jetwriter/JetWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin::testing {
namespace {

constexpr int rowCount = 1'000'000;

// U+0101 has no compressed form, so each row takes some 200 bytes and the table some 50000 pages.
std::string wordOf(int n) {
    std::string word = "söz " + std::to_string(n) + " ";
    for (int i = 0; i < 80; ++i) word += "ā";
    return word;
}

TEST(LargeTable, AMillionRowsComeBackInFull) {
    jetwriter::DatabaseDef database;
    jetwriter::TableDef table{"zazaki_words", {{"wordID", jet::longType}, {"word", jet::textType, 255}}, {}, {}};
    table.moreRows = [n = 0](jetwriter::Row& row) mutable {
        if (n == rowCount) return false;
        ++n;
        row = {std::to_string(n), wordOf(n)};
        return true;
    };
    database.tables.push_back(std::move(table));
    const auto file = makeTemporaryDirectory() / "million.mdb";
    jetwriter::writeDatabase(database, file);
    ASSERT_GT(std::filesystem::file_size(file), 32736ULL * 4096) << "the table must need more than one bitmap page";

    const std::vector<std::string> rows = exportRows(file, "zazaki_words");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(rowCount));
    int wrong = 0;
    for (int n = 1; n <= rowCount; ++n) {
        if (rows[static_cast<std::size_t>(n - 1)] != std::to_string(n) + "\t" + wordOf(n) && ++wrong <= 5) {
            ADD_FAILURE() << "row " << n << " reads " << rows[static_cast<std::size_t>(n - 1)];
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace velorin::testing
