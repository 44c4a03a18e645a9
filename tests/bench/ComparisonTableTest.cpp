/*
 * Checks how measured values are turned into text, when a comparison counts as meeting its target,
 * and how both appear in the printed table. The formatting functions and meetsTarget are tested
 * alone with fixed values; the last test adds rows to a ComparisonTable, prints it and looks at
 * single lines. It checks the ends of lines and the values in them but not the column widths,
 * which may change freely.
 */
#include "bench/ComparisonTable.h"

#include <gtest/gtest.h>

#include <ostream>

#include <sstream>

namespace velorin::bench {
namespace {

// One value serves both units: it is taken as seconds and, times 1e9, as bytes.
struct FormatCase {
    double value;
    std::string seconds;
    std::string bytes;

    friend std::ostream& operator<<(std::ostream& out, const FormatCase& c) {
        return out << c.value << " as \"" << c.seconds << "\" and \"" << c.bytes << '"';
    }
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, KeepsThreeSignificantDigitsInTheFittingUnit) {
    EXPECT_EQ(formatSeconds(GetParam().value), GetParam().seconds);
    // The factor makes the unit steps coincide, s with GB down to ns with B: 0.0123 is 12.3 ms and
    // 12.3 million bytes, or "12.3 MB".
    EXPECT_EQ(formatBytes(GetParam().value * 1e9), GetParam().bytes);
}

// Zeros fill up to three digits, as in "2.50 s". The last value lies exactly on a unit's border
// and must take the larger unit, "1.00 ms" and not "1000 µs".
INSTANTIATE_TEST_SUITE_P(Values, FormatTest,
                         ::testing::Values(FormatCase{2.5, "2.50 s", "2.50 GB"},
                                           FormatCase{0.0123, "12.3 ms", "12.3 MB"},
                                           FormatCase{0.000456, "456 µs", "456 kB"},
                                           FormatCase{0.0000007, "700 ns", "700 B"},
                                           FormatCase{0.001, "1.00 ms", "1.00 MB"}));

TEST(FormatTest, ShowsTinyRatiosAsFractions) {
    EXPECT_EQ(formatRatio(0.5), "0.500");
    EXPECT_EQ(formatRatio(1.75), "1.750");
    // Three decimals would hide the size of so small a ratio, so it is shown as one over 1 /
    // 0.0005 = 2000. Zero has no such fraction and stays decimal.
    EXPECT_EQ(formatRatio(0.0005), "1/2000");
    EXPECT_EQ(formatRatio(0), "0.000");
}

struct TargetCase {
    double velorin;
    double baseline;
    // Without a limit the target counts as met, whatever the ratio.
    std::optional<double> limit;
    bool met;

    friend std::ostream& operator<<(std::ostream& out, const TargetCase& c) {
        out << c.velorin << " against " << c.baseline << " within ";
        if (c.limit)
            out << *c.limit;
        else
            out << "no limit";
        return out << (c.met ? ": met" : ": missed");
    }
};

class TargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetTest, IsMetWhenTheRatioStaysWithinTheLimit) {
    const Comparison comparison{
        "m", GetParam().velorin, "b", GetParam().baseline, Comparison::Unit::Seconds, GetParam().limit};
    EXPECT_EQ(comparison.meetsTarget(), GetParam().met);
}

// The limit itself still passes: 1 / 2 is exactly 0.5, while 1.01 / 2 = 0.505 misses. With the
// limit 0.01, 1 / 200 = 0.005 passes and 3 / 200 = 0.015 does not.
INSTANTIATE_TEST_SUITE_P(Ratios, TargetTest,
                         ::testing::Values(TargetCase{1, 2, 0.5, true}, TargetCase{1.01, 2, 0.5, false},
                                           TargetCase{3, 1, 2.0, false}, TargetCase{3, 1, std::nullopt, true},
                                           TargetCase{1, 200, 0.01, true}, TargetCase{3, 200, 0.01, false}));

TEST(ComparisonTableTest, PrintsOneLinePerComparisonWithItsVerdict) {
    ComparisonTable table;
    table.add("1000", "zza→tr", {"open", 3, "bare read", 1, Comparison::Unit::Seconds, 2.0});
    table.add("1000", "zza→tr", {"memory", 2e6, "text", 1e6, Comparison::Unit::Bytes, 3.0});
    table.addGap();
    table.add("1000", "tr→zza", {"keystroke", 1e-5, "SQLite", 1e-3, Comparison::Unit::Seconds, std::nullopt});
    std::ostringstream out;
    table.print(out);
    const std::string text = out.str();

    std::istringstream lines(text);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // Two lines come before the first comparison, then two rows, the gap and one row. The
    // assertion stops the test here because the indexes below need all six.
    ASSERT_EQ(rows.size(), 6u) << text;
    EXPECT_NE(rows[2].find("3.00 s"), std::string::npos) << rows[2];
    EXPECT_NE(rows[2].find("3.000"), std::string::npos) << rows[2];
    EXPECT_TRUE(rows[2].ends_with("NO")) << rows[2];
    EXPECT_NE(rows[3].find("2.00 MB"), std::string::npos) << rows[3];
    EXPECT_TRUE(rows[3].ends_with("yes")) << rows[3];
    EXPECT_EQ(rows[4], "");
    EXPECT_NE(rows[5].find("10.0 µs"), std::string::npos) << rows[5];
    // A row without a target has no verdict, so it ends with its ratio, 1e-5 / 1e-3 = 0.010.
    EXPECT_TRUE(rows[5].ends_with("0.010")) << rows[5];
}

}  // namespace
}  // namespace velorin::bench
