/*
 * Checks how a table's pages are split into runs for a number of threads. The first run must start
 * at page 0, each later one where the run before it ended, and the last must end at the page
 * count, which together rule out gaps and overlaps.
 */
#include "store/TableParts.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

struct PartsCase {
    std::size_t pages;
    unsigned threads;
    std::size_t parts;
};

void PrintTo(const PartsCase& c, std::ostream* out) { *out << c.pages << " pages, " << c.threads << " threads"; }

class TablePartsTest : public ::testing::TestWithParam<PartsCase> {};

TEST_P(TablePartsTest, CoverEveryPageOnceInOrderInRunsOfAboutEqualLength) {
    const PartsCase& c = GetParam();
    const TableParts parts(c.pages, c.threads);
    // Stops the test on a wrong count, because the checks below index by it and derive the run
    // lengths from the expected one.
    ASSERT_EQ(parts.count(), c.parts);
    EXPECT_EQ(parts.first(0), 0U);
    EXPECT_EQ(parts.end(parts.count() - 1), c.pages);
    for (std::size_t part = 0; part < parts.count(); ++part) {
        if (part > 0) {
            EXPECT_EQ(parts.first(part), parts.end(part - 1));
        }
        const std::size_t length = parts.end(part) - parts.first(part);
        // Whole division gives the shorter length: 1001 pages in 60 parts make runs of 16 or 17.
        EXPECT_GE(length, c.pages / c.parts);
        EXPECT_LE(length, c.pages / c.parts + 1);
    }
}

// The expected counts are four parts a thread, but one for a single thread, no more than there are
// pages, and one empty part for no pages.
INSTANTIATE_TEST_SUITE_P(Tables, TablePartsTest,
                         ::testing::Values(PartsCase{0, 1, 1}, PartsCase{0, 8, 1}, PartsCase{1000, 1, 1},
                                           PartsCase{3, 8, 3}, PartsCase{1000, 2, 8}, PartsCase{1001, 15, 60},
                                           PartsCase{51211, 15, 60}));

}  // namespace
}  // namespace velorin
