// The reader's numbers over files that Access made, against the values that mdb-export shows.

#include "store/StoreError.h"
#include "store/file/MdbTableReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace velorin {
namespace {

// One table to read and what its first rows must hold. Every inner list of rows has one value for
// each entry of columns, in the same order.
struct NumberColumnsCase {
    const char* name;
    const char* file;  // in the folder of real files
    const char* table;
    std::vector<std::string_view> columns;
    // The reader's output is cut to this many rows and compared whole, so a table with fewer rows
    // fails.
    std::vector<std::vector<double>> rows;  // the first rows of the table
};

class RealNumberColumnsTest : public ::testing::TestWithParam<NumberColumnsCase> {};

TEST_P(RealNumberColumnsTest, ReadsEveryNumberSize) {
    const NumberColumnsCase& c = GetParam();
    const std::filesystem::path file = std::filesystem::path(VELORIN_REALWORLD_DIR) / c.file;
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is absent";
    std::vector<ColumnRequest> requests;
    // The order of the requests is the order in which the row callback gets its values, which is
    // why a row can be compared with the expected list directly.
    for (const std::string_view column : c.columns) requests.push_back({column, ColumnKind::Number});

    std::vector<std::vector<double>> rows;
    const MdbTableReader reader(file, c.file);
    const MdbTableReader::Table table = reader.findTable(c.table, requests);
    // The page range excludes its end, so 0 to pageCount covers the whole table in one call.
    reader.readRows(table, 0, table.pageCount(), [&](std::span<const FieldValue> values) {
        // Returning does not stop the reader: it goes through the remaining rows, and they are
        // dropped here.
        if (rows.size() == c.rows.size()) return;
        std::vector<double>& row = rows.emplace_back();
        for (const FieldValue& value : values) {
            // An expected 0, as in the second row of Table1, must be a stored zero and not a NULL.
            EXPECT_FALSE(value.isNull);
            row.push_back(value.number);
        }
    });
    // Compares the doubles exactly, with no tolerance.
    EXPECT_EQ(rows, c.rows);
}

// Because of the exact comparison, the Discount of the last nwind.mdb row is written 0.15f: a
// single-precision value widened to double is about 0.150000006, which differs from the double
// 0.15. The other fractions there, such as 9.8, are plain doubles.
INSTANTIATE_TEST_SUITE_P(
    AccessFiles, RealNumberColumnsTest,
    ::testing::Values(
        NumberColumnsCase{"Decimal",
                          "access/fixedNumericTestV2000.mdb",
                          "test",
                          {"col2", "col3", "col4", "col5", "col6", "col7"},
                          {{1, 0, 0, 4, -1, 1}}},
        NumberColumnsCase{"ByteIntegerLongDoubleCurrency",
                          "access/testRefGlobalV2000.mdb",
                          "Table1",
                          {"C", "D", "E", "F", "H"},
                          {{2, 222, 333333333, 444.555, 3.5}, {0, 0, 0, 0, 0}}},
        NumberColumnsCase{"IntegerLongDouble",
                          "access/test2V2003.mdb",
                          "MSP_PROJECTS",
                          {"PROJ_OPT_CURRENCY_DIGITS", "PROJ_OPT_DEF_FIX_COST_ACCRUAL", "PROJ_OPT_MINUTES_PER_WEEK",
                           "PROJ_OPT_DEF_OVT_RATE"},
                          {{2, 3, 2400, 0}}},
        NumberColumnsCase{
            "CurrencyAndSingleOfJet3",
            "nwind.mdb",
            "Order Details",
            {"UnitPrice", "Discount", "Quantity"},
            {{14, 0, 12}, {9.8, 0, 10}, {34.8, 0, 5}, {18.6, 0, 9}, {42.4, 0, 40}, {7.7, 0, 10}, {42.4, 0.15f, 35}}}),
    [](const ::testing::TestParamInfo<NumberColumnsCase>& info) { return std::string(info.param.name); });

// A date, a yes/no value or a text is no number, whatever it holds.
TEST(RealNumberColumnsTest, RefusesAColumnOfAnotherTypeAsANumber) {
    for (const auto& [name, table, column] :
         {std::tuple("DateTestDatabase.mdb", "DateTest", "DateTimeCol"),
          std::tuple("nwind.mdb", "Products", "Discontinued"), std::tuple("nwind.mdb", "Products", "ProductName")}) {
        const std::filesystem::path file = std::filesystem::path(VELORIN_REALWORLD_DIR) / name;
        if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is absent";
        // Built outside the try block, so that an error on opening the file fails the test and
        // can't pass for a refused column.
        const MdbTableReader reader(file, name);
        const std::vector<ColumnRequest> request{{column, ColumnKind::Number}};
        try {
            // The refusal must come from the lookup itself, before any row is read. If it returns,
            // the failure is recorded and the loop goes on to the next column.
            reader.findTable(table, request);
            ADD_FAILURE() << column << " read as a number";
        } catch (const StoreError& error) {
            // The number tells this refusal from other store errors, which are caught here too.
            EXPECT_EQ(error.number(), 3343) << column;
        }
    }
}

}  // namespace
}  // namespace velorin
