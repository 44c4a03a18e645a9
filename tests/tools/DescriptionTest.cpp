// The description format: what it reads, and the errors it reports with their line.

#include "jet/ColumnTypes.h"
#include "tools/jetwriter/Description.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace velorin::jetwriter {
namespace {

TEST(Description, ReadsTablesColumnsRowsAndEscapes) {
    const DatabaseDef database = parseDescription(
        "# a comment\r\n"
        "password Gizli\n"
        "\n"
        "table words\n"
        "column id long\n"
        "column word text 20\n"
        "column note memo\n"
        "rows\n"
        "1\tçêk\ta\\tb\\nc\\rd\\\\e\n"
        "\\N\t\t\\N\n"
        "3\t#\t# not a comment inside rows\n"
        "\\.\n"
        "table empty\n"
        "column b byte\n"
        "column i integer\n",
        "d.tables");
    EXPECT_EQ(database.password, "Gizli");
    ASSERT_EQ(database.tables.size(), 2U);
    const TableDef& words = database.tables[0];
    EXPECT_EQ(words.name, "words");
    ASSERT_EQ(words.columns.size(), 3U);
    EXPECT_EQ(words.columns[0].type, jet::longType);
    EXPECT_EQ(words.columns[1].type, jet::textType);
    EXPECT_EQ(words.columns[1].textLength, 20);
    EXPECT_EQ(words.columns[2].type, jet::memoType);
    const std::vector<Row> rows{
        {"1", "çêk", "a\tb\nc\rd\\e"}, {std::nullopt, "", std::nullopt}, {"3", "#", "# not a comment inside rows"}};
    EXPECT_EQ(words.rows, rows);
    EXPECT_EQ(database.tables[1].columns.size(), 2U);
    EXPECT_EQ(database.tables[1].columns[1].type, jet::integerType);
    EXPECT_TRUE(database.tables[1].rows.empty());
    EXPECT_EQ(database.tables[1].columns[0].textLength, 255) << "the default length";
}

TEST(Description, ReadsNumberColumnsWithTheirPrecisionAndScale) {
    const DatabaseDef database = parseDescription(
        "table N\ncolumn s single\ncolumn d double\ncolumn c currency\ncolumn n decimal\ncolumn p decimal 28\n"
        "column q decimal 10 4\nrows\n-1.5e3\t0.1\t-922337203685477.5808\t-123456789012345678\t"
        "1234567890123456789012345678\t-123456.7891\n\\.\n",
        "n.tables");
    ASSERT_EQ(database.tables.size(), 1U);
    const std::vector<ColumnDef>& columns = database.tables[0].columns;
    ASSERT_EQ(columns.size(), 6U);
    const std::vector<std::uint8_t> types{jet::singleType,  jet::doubleType,  jet::currencyType,
                                          jet::decimalType, jet::decimalType, jet::decimalType};
    for (std::size_t i = 0; i < columns.size(); ++i) EXPECT_EQ(columns[i].type, types[i]) << columns[i].name;
    EXPECT_EQ(std::pair(columns[3].precision, columns[3].scale), std::pair(18, 0)) << "Access's default";
    EXPECT_EQ(std::pair(columns[4].precision, columns[4].scale), std::pair(28, 0));
    EXPECT_EQ(std::pair(columns[5].precision, columns[5].scale), std::pair(10, 4));
    EXPECT_EQ(database.tables[0].rows.size(), 1U);
}

// One faulty description and the error it must raise.
struct ErrorCase {
    // This becomes part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::string description;
    // Counted from 1. An error that shows only later is reported where its block began: a table
    // without columns at its "table" line, and rows that do not end at their "rows" line.
    std::size_t line;
    std::string message;  // a part of the message
};

// Prints the short name, so that a report does not have to show a description of several lines.
void PrintTo(const ErrorCase& test, std::ostream* out) { *out << test.name; }

class DescriptionErrors : public ::testing::TestWithParam<ErrorCase> {};

// Checks the parts of the error one by one and then the joined text. Only a DescriptionError is
// caught; an exception of another type leaves the test body, and GoogleTest reports it as a
// failure.
TEST_P(DescriptionErrors, NameTheLine) {
    const ErrorCase& test = GetParam();
    try {
        parseDescription(test.description, "bad.tables");
        // Reached only when the parser accepts the faulty text; without it such a case would pass
        // with nothing checked.
        FAIL() << "no error";
    } catch (const DescriptionError& error) {
        EXPECT_EQ(error.file(), "bad.tables");
        EXPECT_EQ(error.line(), test.line) << error.what();
        // Only a part of the wording is compared, so a case can name the telling words, such as "1
        // to 255", and leave the rest of the sentence open.
        EXPECT_NE(error.message().find(test.message), std::string::npos) << error.what();
        // rfind from position 0 can match only at the start, so this requires what() to begin with
        // the file and line, for example "bad.tables:5: ".
        EXPECT_EQ(std::string(error.what()).rfind("bad.tables:" + std::to_string(test.line) + ": ", 0), 0U);
    }
}

const std::string tableStart = "table T\ncolumn id long\ncolumn t text 3\nrows\n";  // rows start at line 5

INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptionErrors,
    ::testing::Values(
        ErrorCase{"UnknownDirective", "table T\ncolum id long\n", 2, "unknown directive 'colum'"},
        ErrorCase{"UnknownType", "table T\ncolumn id float\n", 2,
                  "unknown type 'float' (byte, integer, long, single, double, decimal, currency, text or memo)"},
        ErrorCase{"TypeTheWriterDoesNotWrite", "table T\ncolumn p ole\n", 2, "unknown type 'ole'"},
        ErrorCase{"MalformedColumn", "table T\ncolumn id\n", 2, "column NAME TYPE [LENGTH | PRECISION [SCALE]]"},
        ErrorCase{"LengthOnAnIntegerColumn", "table T\ncolumn id long 4\n", 2, "only a text column has a length"},
        ErrorCase{"TextLengthTooLarge", "table T\ncolumn t text 256\n", 2, "1 to 255"},
        ErrorCase{"TextLengthZero", "table T\ncolumn t text 0\n", 2, "1 to 255"},
        ErrorCase{"ColumnOutsideTable", "column id long\n", 1, "outside a table"},
        ErrorCase{"DuplicateColumnIgnoringCase", "table T\ncolumn Word text\ncolumn word text\n", 3, "defined twice"},
        ErrorCase{"DuplicateTable", "table T\ncolumn a long\ntable t\ncolumn b long\n", 3, "defined twice"},
        ErrorCase{"TableWithoutColumns", "table T\ntable U\ncolumn a long\n", 1, "has no columns"},
        ErrorCase{"RowsWithoutColumns", "table T\nrows\n", 2, "has no columns"},
        ErrorCase{"ColumnsAfterRows", tableStart + "\\.\ncolumn x long\n", 6, "before its rows"},
        ErrorCase{"RowsNotEnded", tableStart + "1\tabc\n", 4, "do not end"},
        ErrorCase{"TooFewFields", tableStart + "1\n\\.\n", 5, "1 fields"},
        ErrorCase{"TooManyFields", tableStart + "1\ta\tb\n\\.\n", 5, "more fields"},
        ErrorCase{"TextTooLong", tableStart + "1\tabc\n2\tabcd\n\\.\n", 6, "4 characters long, more than the 3"},
        ErrorCase{"TextTooLongInTurkishLetters", tableStart + "1\tşğüı\n\\.\n", 5, "more than the 3"},
        ErrorCase{"UnknownEscape", tableStart + "1\ta\\x\n\\.\n", 5, "unknown escape \\x"},
        ErrorCase{"LoneBackslash", tableStart + "1\ta\\\n\\.\n", 5, "lone backslash"},
        ErrorCase{"NullMarkerInsideField", tableStart + "1\ta\\N\n\\.\n", 5, "whole field"},
        ErrorCase{"LongOutOfRange", tableStart + "2147483648\ta\n\\.\n", 5, "out of range"},
        ErrorCase{"LongBelowRange", tableStart + "-2147483649\ta\n\\.\n", 5, "out of range"},
        ErrorCase{"ByteOutOfRange", "table T\ncolumn b byte\nrows\n255\n256\n\\.\n", 5, "out of range"},
        ErrorCase{"NegativeByte", "table T\ncolumn b byte\nrows\n-1\n\\.\n", 4, "out of range"},
        ErrorCase{"IntegerOutOfRange", "table T\ncolumn i integer\nrows\n32768\n\\.\n", 4, "out of range"},
        ErrorCase{"NotAnInteger", tableStart + "12a\tx\n\\.\n", 5, "not a decimal integer"},
        ErrorCase{"EmptyInteger", tableStart + "\tx\n\\.\n", 5, "not a decimal integer"},
        ErrorCase{"IllFormedUtf8", tableStart + "1\t\xc3\n\\.\n", 5, "UTF-8"},
        ErrorCase{"DecimalPrecisionZero", "table T\ncolumn n decimal 0\n", 2, "a decimal precision is 1 to 28, not 0"},
        ErrorCase{"DecimalPrecisionTooLarge", "table T\ncolumn n decimal 29\n", 2, "1 to 28, not 29"},
        ErrorCase{"DecimalScaleAbovePrecision", "table T\ncolumn n decimal 5 6\n", 2,
                  "a decimal scale is 0 to 5, not 6"},
        ErrorCase{"TextWithAScale", "table T\ncolumn t text 10 2\n", 2, "column NAME text [LENGTH]"},
        ErrorCase{"PrecisionOnADouble", "table T\ncolumn d double 10\n", 2, "only a text column has a length"},
        ErrorCase{"SingleNotANumber", "table T\ncolumn s single\nrows\n1,5\n\\.\n", 4, "'1,5' is not a decimal number"},
        ErrorCase{"SingleInfinity", "table T\ncolumn s single\nrows\ninf\n\\.\n", 4, "not a decimal number"},
        ErrorCase{"DoubleNotANumber", "table T\ncolumn d double\nrows\nnan\n\\.\n", 4, "not a decimal number"},
        ErrorCase{"EmptyDouble", "table T\ncolumn d double\nrows\n\n\\.\n", 4, "not a decimal number"},
        ErrorCase{"SingleOutOfRange", "table T\ncolumn s single\nrows\n3e38\n4e38\n\\.\n", 5,
                  "out of range for a single"},
        ErrorCase{"DoubleOutOfRange", "table T\ncolumn d double\nrows\n-2e308\n\\.\n", 4, "out of range for a double"},
        ErrorCase{"CurrencyWithFiveDecimals", "table T\ncolumn c currency\nrows\n1.2345\n1.23456\n\\.\n", 5,
                  "more than the 4 digits after the point"},
        ErrorCase{"CurrencyAboveRange", "table T\ncolumn c currency\nrows\n922337203685477.5808\n\\.\n", 4,
                  "out of range for a currency"},
        ErrorCase{"CurrencyBelowRange", "table T\ncolumn c currency\nrows\n-922337203685477.5809\n\\.\n", 4,
                  "out of range for a currency"},
        ErrorCase{"CurrencyWithAnExponent", "table T\ncolumn c currency\nrows\n1e3\n\\.\n", 4,
                  "not a fixed-point number"},
        ErrorCase{"DecimalWithoutDigitsBeforeThePoint", "table T\ncolumn n decimal 5 2\nrows\n.5\n\\.\n", 4,
                  "not a fixed-point number"},
        ErrorCase{"DecimalTooManyDigits", "table T\ncolumn n decimal 5 2\nrows\n999.99\n1000\n\\.\n", 5,
                  "more than the 5 digits of its decimal column"},
        ErrorCase{"DecimalTooManyDecimals", "table T\ncolumn n decimal 5 2\nrows\n1.234\n\\.\n", 4,
                  "more than the 2 digits after the point"},
        ErrorCase{"DecimalLoneMinus", "table T\ncolumn n decimal\nrows\n-\n\\.\n", 4, "not a fixed-point number"},
        ErrorCase{"SecondPassword", "password a\npassword b\n", 2, "second password"},
        ErrorCase{"PasswordAfterTable", "table T\ncolumn a long\npassword a\n", 3, "before the first table"},
        ErrorCase{"PasswordTooLong", "password abcdefghijklmnopqrstu\n", 1, "longer than 20"},
        ErrorCase{"SecondRowsBlock", tableStart + "\\.\nrows\n", 6, "second rows block"},
        ErrorCase{"ForbiddenCharacterInName", "table a.b\n", 1, "may not hold"}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers reading from a path, where the failure comes before any text is parsed. The error must
// still carry the path as its file; its line is left unchecked.
TEST(Description, MissingFileIsNamed) {
    try {
        // The directory is missing as well as the file, so the path cannot be opened.
        readDescription("/nonexistent/dir/x.tables");
        FAIL() << "no error";
    } catch (const DescriptionError& error) {
        EXPECT_EQ(error.file(), "/nonexistent/dir/x.tables");
        EXPECT_NE(std::string(error.what()).find("cannot read"), std::string::npos);
    }
}

}  // namespace
}  // namespace velorin::jetwriter
