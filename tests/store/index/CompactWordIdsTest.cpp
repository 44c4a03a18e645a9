#include "store/Executor.h"
#include "store/index/CompactWordIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace velorin {
namespace {

constexpr double none = std::numeric_limits<double>::quiet_NaN();  // a row without a wordID

struct IdsCase {
    const char* name;
    std::vector<double> ids;
};

void PrintTo(const IdsCase& c, std::ostream* out) { *out << c.name; }

class CompactWordIdsTest : public ::testing::TestWithParam<IdsCase> {};

// Every id comes back as it went in, to the sign of a zero, whichever width holds them and on
// however many threads they were taken in.
TEST_P(CompactWordIdsTest, GivesBackEachRowsIdOrNone) {
    const std::vector<double>& ids = GetParam().ids;
    for (const unsigned threads : {1U, 3U}) {
        const CompactWordIds compact(
            static_cast<std::uint32_t>(ids.size()), [&](std::uint32_t row) { return WordId::ofNumber(ids[row]); },
            Executor(threads));
        for (std::uint32_t row = 0; row < ids.size(); ++row) {
            const std::optional<WordId> id = compact.at(row);
            if (std::isnan(ids[row])) {
                EXPECT_EQ(id, std::nullopt) << threads << " threads, row " << row;
            } else {
                ASSERT_TRUE(id) << threads << " threads, row " << row;
                EXPECT_EQ(id->value(), ids[row]) << threads << " threads, row " << row;
                EXPECT_EQ(std::signbit(id->value()), std::signbit(ids[row])) << threads << " threads, row " << row;
            }
        }
    }
}

// Thousands of rows, taken in several runs at once, with the only id that needs eight bytes in
// the last run.
std::vector<double> countingUpThen(double last) {
    constexpr int rows = 5000;
    std::vector<double> ids;
    ids.reserve(rows + 1);
    for (int i = 0; i < rows; ++i) ids.push_back(i % 7 == 0 ? none : i);
    ids.push_back(last);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(
    Widths, CompactWordIdsTest,
    ::testing::Values(IdsCase{"Empty", {}}, IdsCase{"AutoNumber", {1, 2, 3, 7, 5}},
                      IdsCase{"WithRowsWithoutAnId", {none, 1, none, 0, 4294967294.0}},
                      IdsCase{"LargestSmallIdPlusOne", {1, 4294967295.0, none}}, IdsCase{"Negative", {3, -1, none}},
                      IdsCase{"Fraction", {1, 2.5}}, IdsCase{"NegativeZero", {1, -0.0, 0}},
                      IdsCase{"Huge", {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()}},
                      IdsCase{"NoneAtAll", {none, none}}, IdsCase{"ManyRowsAllSmall", countingUpThen(4294967294.0)},
                      IdsCase{"ManyRowsThenAFraction", countingUpThen(0.5)}),
    [](const ::testing::TestParamInfo<IdsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorin
