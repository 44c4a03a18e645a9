#include "store/Executor.h"
#include "store/index/TextSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace velorin {
namespace {

struct TextSortCase {
    const char* name;
    std::size_t texts;
    std::string lead;   // every text begins with it
    std::string bytes;  // the bytes the rest of each text is made of
    unsigned threads;
};

void PrintTo(const TextSortCase& c, std::ostream* out) { *out << c.name; }

// Texts of 0 to 12 further bytes: many repeats and many that share their first eight or more
// bytes, so that both the prefixes and the texts decide, and ties are broken the other way round
// than by position, so that the tie order is seen to be used.
std::vector<std::string> textsOf(const TextSortCase& c) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(c.texts));
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < c.texts; ++i) {
        std::string text = c.lead;
        for (std::size_t n = random() % 13; n > 0; --n) text += c.bytes[random() % c.bytes.size()];
        texts.push_back(text);
    }
    return texts;
}

class TextSortTest : public ::testing::TestWithParam<TextSortCase> {};

TEST_P(TextSortTest, OrdersByTextThenByTheTieOrder) {
    const std::vector<std::string> texts = textsOf(GetParam());
    const auto count = static_cast<std::uint32_t>(texts.size());
    const auto tieLess = [](std::uint32_t a, std::uint32_t b) { return a > b; };
    std::vector<std::uint32_t> expected(count);
    std::iota(expected.begin(), expected.end(), 0);
    std::sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b) {
        return texts[a] != texts[b] ? texts[a] < texts[b] : tieLess(a, b);
    });
    const std::vector<std::uint32_t> sorted = sortedByText(
        count, [&](std::uint32_t i) { return std::string_view(texts[i]); }, tieLess, Executor(GetParam().threads));
    EXPECT_EQ(sorted, expected);
}

// The bytes "\0" and "\xFF" stand at both ends of a bucket and of the prefix; a lead of two or
// more bytes puts every text into one bucket, sorted with every thread when there are several.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextSortTest,
    ::testing::Values(TextSortCase{"none", 0, "", "ab", 4}, TextSortCase{"one", 1, "", "ab", 4},
                      TextSortCase{"fewOnOneThread", 3000, "", std::string("ab\0\xFF", 4), 1},
                      TextSortCase{"fewOnThreads", 3000, "", std::string("ab\0\xFF", 4), 4},
                      TextSortCase{"manyOnOneThread", 200000, "", std::string("abc\0\xFF\x80", 6), 1},
                      TextSortCase{"manyOnThreads", 200000, "", std::string("abc\0\xFF\x80", 6), 3},
                      TextSortCase{"oneBucketOnOneThread", 20000, "zz", "ab", 1},
                      TextSortCase{"oneBucketOnThreads", 100000, "zz", "abc", 5},
                      TextSortCase{"oneBucketBesideOthers", 100000, "z", "ab", 8}),
    [](const ::testing::TestParamInfo<TextSortCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorin
