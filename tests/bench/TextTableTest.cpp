/*
 * Compares whole printed tables with literal text, so widths, gaps, the rule and line ends are
 * checked together.
 */
#include "bench/TextTable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace velorin::bench {
namespace {

std::string printed(const TextTable& table) {
    std::ostringstream out;
    table.print(out);
    return out.str();
}

TEST(TextTableTest, AlignsTextLeftAndNumbersRightUnderARule) {
    // The flag true aligns a column right: "1.5 s" makes the second column five wide, so "time"
    // gets one blank on top of the two-blank gap.
    TextTable table({{"measure"}, {"time", true}});
    table.addRow({"open", "1.5 s"});
    table.addRow({"keystroke", "20 µs"});
    EXPECT_EQ(printed(table),
              "measure     time\n"
              "---------  -----\n"
              "open       1.5 s\n"
              "keystroke  20 µs\n");
}

TEST(TextTableTest, CountsCharactersNotBytesForTheWidth) {
    TextTable table({{"a"}, {"b"}});
    // In UTF-8 "≤" takes three bytes, so this cell has 7 bytes but 5 characters, and the rule is
    // five dashes.
    table.addRow({"≤ 0.5", "x"});
    table.addRow({"ab", "y"});
    EXPECT_EQ(printed(table),
              "a      b\n"
              "-----  -\n"
              "≤ 0.5  x\n"
              "ab     y\n");
}

TEST(TextTableTest, AnEmptyRowIsABlankLine) {
    TextTable table({{"a"}, {"b", true}});
    table.addRow({"", ""});
    // Padding would give four blanks here; the expected line has none.
    EXPECT_EQ(printed(table), "a  b\n-  -\n\n");
}

TEST(TextTableTest, RefusesARowWithTheWrongNumberOfCells) {
    TextTable table({{"a"}, {"b"}});
    EXPECT_THROW(table.addRow({"only one"}), std::invalid_argument);
    EXPECT_THROW(table.addRow({"1", "2", "3"}), std::invalid_argument);
}

}  // namespace
}  // namespace velorin::bench
