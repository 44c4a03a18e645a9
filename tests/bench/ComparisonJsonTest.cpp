/*
 * Checks the JSON that comparison results are written as, character by character. The
 * parameterised cases test jsonString and jsonNumber alone; the tests at the end pass whole rows
 * through ComparisonJson, where add takes the rows and print writes them as one array. Spacing,
 * key order and line breaks are part of the expected text, so a change of layout fails here too.
 */
#include "bench/ComparisonJson.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <sstream>

namespace velorin::bench {
namespace {

struct StringCase {
    std::string text;
    std::string literal;

    // Shows the escaped form, so control characters in the text do not reach the test output raw.
    friend std::ostream& operator<<(std::ostream& out, const StringCase& c) { return out << c.literal; }
};

class JsonStringTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(JsonStringTest, EscapesWhatJsonRequires) { EXPECT_EQ(jsonString(GetParam().text), GetParam().literal); }

// Quotes and backslashes get a backslash, newline and tab their short forms, and other control
// characters four hex digits, while the UTF-8 arrow passes unchanged. In the raw literals a
// backslash followed by n is two characters.
INSTANTIATE_TEST_SUITE_P(Texts, JsonStringTest,
                         ::testing::Values(StringCase{"open", R"("open")"}, StringCase{"", R"("")"},
                                           StringCase{R"(keystroke, "%")", R"("keystroke, \"%\"")"},
                                           StringCase{R"(a\b)", R"("a\\b")"}, StringCase{"zza→tr", "\"zza→tr\""},
                                           StringCase{"a\nb\tc", R"("a\nb\tc")"},
                                           StringCase{std::string("\x01\x1f", 2), R"("\u0001\u001f")"}));

struct NumberCase {
    double value;
    std::string json;

    friend std::ostream& operator<<(std::ostream& out, const NumberCase& c) { return out << c.json; }
};

class JsonNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumberTest, IsTheShortestExactFormOrNull) { EXPECT_EQ(jsonNumber(GetParam().value), GetParam().json); }

INSTANTIATE_TEST_SUITE_P(Numbers, JsonNumberTest,
                         ::testing::Values(NumberCase{0.5, "0.5"}, NumberCase{2, "2"}, NumberCase{1.55e-05, "1.55e-05"},
                                           NumberCase{277000000, "2.77e+08"}, NumberCase{1e-4, "1e-04"},
                                           NumberCase{0.1, "0.1"}, NumberCase{1.0 / 3, "0.3333333333333333"},
                                           NumberCase{std::numeric_limits<double>::quiet_NaN(), "null"},
                                           NumberCase{std::numeric_limits<double>::infinity(), "null"}));

TEST(ComparisonJsonTest, PrintsEveryRowAsOneObjectWithNullWhereThereIsNoTarget) {
    ComparisonJson json;
    // The ratio is the first value divided by the second: 3 / 2 = 1.5 misses the target 0.5, while
    // 1.25 in the next row is within 1.5. Without a target both "target" and "met" are null.
    json.add(100000, "zza→tr", {"open", 3, "bare libmdb read", 2, Comparison::Unit::Seconds, 0.5});
    json.add(100000, "zza→tr",
             {"memory after open (heap)", 1.25e6, "UTF-8 text bytes", 1e6, Comparison::Unit::Bytes, 1.5});
    json.add(1000000, "tr→zza",
             {"keystroke, \"%\"", 2.5e-5, "SQLite tuned, 4 queries", 1e-4, Comparison::Unit::Seconds, std::nullopt});
    std::ostringstream out;
    json.print(out);
    // The raw strings need the delimiter j because the text itself contains a closing parenthesis
    // followed by a quote, after "heap".
    EXPECT_EQ(out.str(),
              "[\n"
              R"j(  {"headwords": 100000, "direction": "zza→tr", "measure": "open", "against": "bare libmdb read", )j"
              R"j("velorin": 3, "baseline": 2, "ratio": 1.5, "target": 0.5, "met": false},)j"
              "\n"
              R"j(  {"headwords": 100000, "direction": "zza→tr", "measure": "memory after open (heap)", )j"
              R"j("against": "UTF-8 text bytes", "velorin": 1250000, "baseline": 1e+06, "ratio": 1.25, )j"
              R"j("target": 1.5, "met": true},)j"
              "\n"
              R"j(  {"headwords": 1000000, "direction": "tr→zza", "measure": "keystroke, \"%\"", )j"
              R"j("against": "SQLite tuned, 4 queries", "velorin": 2.5e-05, "baseline": 1e-04, "ratio": 0.25, )j"
              R"j("target": null, "met": null})j"
              "\n]\n");
}

// With no rows the brackets stand together on one line, unlike the layout with rows.
TEST(ComparisonJsonTest, PrintsAnEmptyArrayForNoRows) {
    std::ostringstream out;
    ComparisonJson().print(out);
    EXPECT_EQ(out.str(), "[]\n");
}

}  // namespace
}  // namespace velorin::bench
