#include "store/Blanks.h"

#include <gtest/gtest.h>

#include <string_view>

namespace velorin {
namespace {

struct TrimCase {
    std::string_view text;
    std::string_view trimmed;
};

class TrimBlanksTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimBlanksTest, RemovesOnlyLeadingAndTrailingSpaces) {
    EXPECT_EQ(trimBlanks(GetParam().text), GetParam().trimmed);
}

// Trimming stops at the first character that is no space: " \nav\n " loses its outer spaces only,
// and a no-break space between two spaces is left alone.
INSTANTIATE_TEST_SUITE_P(Texts, TrimBlanksTest,
                         ::testing::Values(TrimCase{"", ""}, TrimCase{"   ", ""}, TrimCase{"av", "av"},
                                           TrimCase{"  av  ", "av"}, TrimCase{" av", "av"}, TrimCase{"av ", "av"},
                                           TrimCase{" a v ", "a v"}, TrimCase{"\tav\t", "\tav\t"},
                                           TrimCase{" \nav\n ", "\nav\n"}, TrimCase{"\u00a0av\u00a0", "\u00a0av\u00a0"},
                                           TrimCase{" \u00a0 ", "\u00a0"}, TrimCase{" çê ", "çê"}));

}  // namespace
}  // namespace velorin
