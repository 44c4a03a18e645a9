// Rows of tables that Access wrote, read through the store's reader as mdb-export lists them:
// texts of an Access 97 file in its code page (nwind.mdb, 1252), and a table whose rows outgrew
// their pages and moved to others (overflowTestV2000.mdb: two of its seven rows; the Access 97
// file holds the same rows, none of them moved).

#include "store/file/MdbTableReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velorin {
namespace {

using ::testing::Contains;
using ::testing::UnorderedElementsAreArray;
using Row = std::pair<std::string, std::string>;

const std::filesystem::path realFiles = VELORIN_REALWORLD_DIR;

// The two requested text columns of every row, NULL as "-". The rows are read page by page,
// each page a part of its own, and every part's row count, told before its rows, must be theirs.
std::vector<Row> readTextColumns(const std::filesystem::path& file, std::string_view table, std::string_view first,
                                 std::string_view second) {
    const MdbTableReader reader(file, file.filename().string());
    const std::array columns{ColumnRequest{first, ColumnKind::Text}, ColumnRequest{second, ColumnKind::Text}};
    const MdbTableReader::Table found = reader.findTable(table, columns);
    std::vector<Row> rows;
    for (std::size_t page = 0; page < found.pageCount(); ++page) {
        std::optional<std::size_t> told;
        const std::size_t before = rows.size();
        reader.readRows(
            found, page, page + 1,
            [&](std::span<const FieldValue> row) {
                EXPECT_TRUE(told.has_value()) << "a row came before the part's row count";
                const auto text = [](const FieldValue& value) {
                    return value.isNull ? std::string("-") : std::string(value.text);
                };
                rows.emplace_back(text(row[0]), text(row[1]));
            },
            [&](std::size_t count) {
                EXPECT_FALSE(told.has_value()) << "the row count was told twice";
                told = count;
            });
        EXPECT_EQ(told, rows.size() - before) << "page " << page << " of " << table;
    }
    return rows;
}

TEST(AccessMadeRowsTest, ReadsJet3TextInItsCodePage) {
    const std::filesystem::path file = realFiles / "nwind.mdb";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is absent";
    const std::vector<Row> rows = readTextColumns(file, "Customers", "CustomerID", "CompanyName");
    EXPECT_EQ(rows.size(), 91u);
    EXPECT_THAT(rows, Contains(Row{"ANTON", "Antonio Moreno Taquería"}));
    EXPECT_THAT(rows, Contains(Row{"BERGS", "Berglunds snabbköp"}));
    EXPECT_THAT(rows, Contains(Row{"BLONP", "Blondel père et fils"}));
    EXPECT_THAT(rows, Contains(Row{"COMMI", "Comércio Mineiro"}));
}

class OverflowRowsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(OverflowRowsTest, ReadsEveryRowIncludingTheMovedOnes) {
    const std::filesystem::path file = realFiles / GetParam();
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is absent";
    EXPECT_THAT(readTextColumns(file, "Table1", "data1", "data3"),
                UnorderedElementsAreArray(std::vector<Row>{{"row1col1", "-"},
                                                           {"row2col1", "row2col3"},
                                                           {"-", "row3col3"},
                                                           {"row4col1", "row4col2"},
                                                           {"-", "row5col2"},
                                                           {"-", "row6col2"},
                                                           {"row7col1", "-"}}));
}

INSTANTIATE_TEST_SUITE_P(AccessFiles, OverflowRowsTest,
                         ::testing::Values("access/overflowTestV1997.mdb", "access/overflowTestV2000.mdb"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::filesystem::path(info.param).stem().string();
                         });

}  // namespace
}  // namespace velorin
