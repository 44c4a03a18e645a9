// Databases written by the Jet writer, read back by the mdbtools programs themselves.

#include "tests/support/RunProcess.h"
#include "tests/support/TestDatabase.h"
#include "tests/tools/MdbtoolsOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velorin::testing {
namespace {

// Counts pieces, not bytes: 255 times "ğ" is 255 characters but 510 bytes of UTF-8.
std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// One table and what must come back from it. Rows are in the escaped form of the description,
// which mdb-export's output shares, so most cases can compare input and output directly.
struct RoundTripCase {
    const char* name;
    // Each column line carries its own newline, because describe joins this text to the "rows"
    // line as it is.
    std::string columns;            // column lines of the one table T
    std::vector<std::string> rows;  // rows as the description writes them
    // What mdb-export gives back, when it differs from `rows` (it shows an empty text as NULL).
    std::vector<std::string> exported = {};
};

// Builds the full description: the table line, the columns, "rows", one line per row and the
// closing "\." line. Columns "column a long\n" with row "1" give "table T\ncolumn a
// long\nrows\n1\n\\.\n" in C++ notation.
std::string describe(const RoundTripCase& test) {
    std::string text = "table T\n" + test.columns + "rows\n";
    for (const std::string& row : test.rows) text += row + "\n";
    return text + "\\.\n";
}

// Keeps failure messages to the case name; some rows run to thousands of characters.
void PrintTo(const RoundTripCase& test, std::ostream* out) { *out << test.name; }

std::vector<std::string> exportedRows(const RoundTripCase& test) {
    return test.exported.empty() ? test.rows : test.exported;
}

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTrip, MdbExportGivesBackEveryValue) {
    const RoundTripCase& test = GetParam();
    // The comparison covers the number of rows and their order as well as the values.
    EXPECT_EQ(exportRows(writeTestDatabase(describe(test)), "T"), exportedRows(test));
}

// Holds all four of ı, I, i and İ, so a conversion that folds case or drops dots shows up as a
// difference.
const std::string turkishAndZazakiLetters = "çÇğĞıIiİöÖşŞüÜêÊîÎûÛ";

// The limits are taken at their ends: byte 0 and 255, integer -32768 and 32767, long -2147483648
// and 2147483647, text of 255 characters. The row "\t" is two empty fields, which come back as two
// NULLs. The memos grow from 1000 characters to 20000 (2500 times eight), which needs several
// pages. In the last case the repeated piece ends in a tab, so the sixth one already separates the
// memo from the texts.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundTrip,
    ::testing::Values(
        RoundTripCase{"TurkishAndZazakiLetters",
                      "column t text\ncolumn m memo\n",
                      {turkishAndZazakiLetters + "\t" + turkishAndZazakiLetters, "xêz\tAğır İş"}},
        RoundTripCase{"BlanksQuotesAndLikeCharacters",
                      "column t text\n",
                      {"  both ends  ", "it's", "say \"so\"", "100% _under_score", " ' \" "}},
        RoundTripCase{"EscapedControlCharactersAndBackslash",
                      "column t text\ncolumn m memo\n",
                      {"a\\tb\\nc\\rd\\\\e\ttab\\there\\nnewline \\\\ back"}},
        RoundTripCase{"NullInEveryColumnType",
                      "column b byte\ncolumn i integer\ncolumn l long\ncolumn t text\ncolumn m memo\n",
                      {"\\N\t\\N\t\\N\t\\N\t\\N", "1\t\\N\t3\t\\N\tm", "\\N\t2\t\\N\tt\t\\N"}},
        RoundTripCase{"IntegerLimits",
                      "column b byte\ncolumn i integer\ncolumn l long\n",
                      {"0\t-32768\t-2147483648", "255\t32767\t2147483647", "7\t0\t-1"}},
        RoundTripCase{"EmptyTextReadsAsNullInMdbExport", "column t text\ncolumn m memo\n", {"\t"}, {"\\N\t\\N"}},
        RoundTripCase{"OnlyFixedColumns", "column a long\ncolumn b integer\n", {"1\t2", "\\N\t4", "5\t\\N"}},
        RoundTripCase{"FullLengthTexts",
                      "column t text\ncolumn u text 3\n",
                      {repeated("ğ", 255) + "\tabc", repeated("a", 255) + "\tşşş"}},
        // U+0100 has no compressed form; a leading U+FEFF must not read as the compression mark.
        RoundTripCase{"TextsThatCannotBeCompressed",
                      "column t text\n",
                      {"Āā ascii",
                       "\xEF\xBB\xBF"
                       "bom first",
                       "中文 and Ελληνικά"}},
        RoundTripCase{"MemoLengthsAroundPageAndInlineLimits",
                      "column n long\ncolumn m memo\n",
                      {"1\t" + repeated("x", 1000), "2\t" + repeated("ş", 1100), "3\t" + repeated("y", 4000),
                       "4\t" + repeated("z", 4100), "5\t" + repeated("ö", 5000), "6\t" + repeated("abcdefg ", 2500)}},
        // Six full texts leave too little room for the memo, which then moves out of the row.
        RoundTripCase{"RowTooLongForAnInlineMemo",
                      "column a text\ncolumn b text\ncolumn c text\ncolumn d text\ncolumn e text\ncolumn f text\n"
                      "column m memo\n",
                      {repeated(repeated("ş", 255) + "\t", 6) + repeated("m", 1000)}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every number type, in both file formats.
const std::vector<RoundTripCase>& numberCases() {
    // Built once, on the first call, and shared by the Jet 4 and the Jet 3 suites. The currency
    // values are the limits of a signed 64-bit count of ten-thousandths: 9223372036854775807 reads
    // as 922337203685477.5807. "decimal 28 4" is filled with 24 digits before the point and 4
    // after it, and plain "decimal" with 18 digits. Where a scale applies, the expected text is
    // padded: currency 2 gives 2.0000, and 4 in "decimal 5 2" gives 4.00.
    static const std::vector<RoundTripCase> cases{
        // mdb-export prints a Single with 8 significant digits and a Double with 16.
        RoundTripCase{"FloatingPointNumbers",
                      "column s single\ncolumn d double\n",
                      {"1.5\t-0.25", "-1048576.5\t0.1", "16777216\t1e300", "0.1\t-2.5e-10"},
                      {"1.5\t-0.25", "-1048576.5\t0.1", "16777216\t1e+300", "0.1\t-2.5e-10"}},
        // mdb-export prints every digit after the point that the column's scale has.
        RoundTripCase{
            "FixedPointNumbers",
            "column c currency\ncolumn d decimal 28 4\ncolumn e decimal\n",
            {"3.5\t-12.3456\t123456789012345678", "-922337203685477.5808\t123456789012345678901234.5678\t-1",
             "922337203685477.5807\t0\t0", "-0.0001\t-0.1\t999999999999999999"},
            {"3.5000\t-12.3456\t123456789012345678", "-922337203685477.5808\t123456789012345678901234.5678\t-1",
             "922337203685477.5807\t0.0000\t0", "-0.0001\t-0.1000\t999999999999999999"}},
        RoundTripCase{"NullInEveryNumberType",
                      "column s single\ncolumn d double\ncolumn c currency\ncolumn n decimal 5 2\ncolumn l long\n",
                      {"\\N\t\\N\t\\N\t\\N\t1", "1\t\\N\t2\t\\N\t\\N", "\\N\t3\t\\N\t4\t\\N"},
                      {"\\N\t\\N\t\\N\t\\N\t1", "1\t\\N\t2.0000\t\\N\t\\N", "\\N\t3\t\\N\t4.00\t\\N"}}};
    return cases;
}

// Adds the number cases to the RoundTrip suite under a second prefix, which keeps their names
// apart from those under Values.
INSTANTIATE_TEST_SUITE_P(Numbers, RoundTrip, ::testing::ValuesIn(numberCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A suite of its own, because its test body puts a format line in front of the description.
class RoundTripJet3 : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripJet3, MdbExportGivesBackEveryValue) {
    const RoundTripCase& test = GetParam();
    // The first line selects Jet 3 with code page 1254; everything after it is the same as for Jet
    // 4, so both formats must give identical text.
    EXPECT_EQ(exportRows(writeTestDatabase("jet3 1254\n" + describe(test)), "T"), exportedRows(test));
}

INSTANTIATE_TEST_SUITE_P(Numbers, RoundTripJet3, ::testing::ValuesIn(numberCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Each row holds a 4-byte number and at least six characters, so 5000 rows take over 50000 bytes,
// more than twelve pages of 4096. The words contain nothing that needs escaping, so the same
// strings serve as input and as expected output, in order.
TEST(RoundTripTables, ManyRowsSpanManyDataPages) {
    std::string description = "table T\ncolumn n long\ncolumn word text\nrows\n";
    std::vector<std::string> rows;
    rows.reserve(5000);
    for (int i = 0; i < 5000; ++i) rows.push_back(std::to_string(i) + "\twörd " + std::to_string(i));
    for (const std::string& row : rows) description += row + "\n";
    const auto database = writeTestDatabase(description + "\\.\n");
    EXPECT_EQ(exportRows(database, "T"), rows);
}

TEST(RoundTripTables, EveryTableIsListedAndExportedOnItsOwn) {
    // The table Empty has no "rows" part at all, which must still give a table that can be listed
    // and exported.
    const auto database = writeTestDatabase(
        "table zazaki_words\ncolumn wordID long\ncolumn word text\nrows\n1\tçêk\n2\tav\n\\.\n"
        "table Empty\ncolumn x long\n"
        "table Turkish_Meanings\ncolumn wordID long\ncolumn meaning text\ncolumn sampleStatement memo\n"
        "rows\n1\tçiçek\tÇiçek güzel.\n\\.\n");
    EXPECT_EQ(listTables(database), (std::vector<std::string>{"zazaki_words", "Empty", "Turkish_Meanings"}));
    // The system listing adds MSysObjects in front, and the user tables stay in the order of the
    // description.
    EXPECT_EQ(listTables(database, true),
              (std::vector<std::string>{"MSysObjects", "zazaki_words", "Empty", "Turkish_Meanings"}));
    EXPECT_EQ(exportRows(database, "zazaki_words"), (std::vector<std::string>{"1\tçêk", "2\tav"}));
    // exportRows throws when mdb-export fails, so an empty result here means a table that was read
    // and has no rows.
    EXPECT_TRUE(exportRows(database, "Empty").empty());
    EXPECT_EQ(exportRows(database, "Turkish_Meanings"), (std::vector<std::string>{"1\tçiçek\tÇiçek güzel."}));
}

TEST(RoundTripTables, SchemaDescribesEveryColumnType) {
    // Text is declared with and without a length, and decimal with and without precision and
    // scale, so the defaults are checked too: 255 characters and (18, 0).
    const auto database = writeTestDatabase(
        "table T\ncolumn b byte\ncolumn i integer\ncolumn l long\ncolumn t text 40\ncolumn d text\ncolumn m memo\n"
        "column s single\ncolumn f double\ncolumn c currency\ncolumn n decimal 10 3\ncolumn e decimal\n");
    const ProcessResult schema = runProcess({"mdb-schema", database.string(), "access"});
    // Stops here if the program failed, as each search below would only repeat the same failure.
    ASSERT_EQ(schema.status, 0) << schema.err;
    for (const char* expected : {"[b]\t\t\tByte", "[i]\t\t\tInteger", "[l]\t\t\tLong Integer", "[t]\t\t\tText (40)",
                                 "[d]\t\t\tText (255)", "[m]\t\t\tMemo/Hyperlink", "[s]\t\t\tSingle", "[f]\t\t\tDouble",
                                 "[c]\t\t\tCurrency", "[n]\t\t\tNumeric (10, 3)", "[e]\t\t\tNumeric (18, 0)"}) {
        // Looks for each column as a piece of the output, so the statements and spacing around it
        // are free to differ.
        EXPECT_NE(schema.out.find(expected), std::string::npos) << expected << " in\n" << schema.out;
    }
}

}  // namespace
}  // namespace velorin::testing
