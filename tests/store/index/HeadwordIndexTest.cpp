#include "store/index/HeadwordIndex.h"
#include "store/text/HeadwordOrder.h"
#include "store/text/KeyCharacters.h"
#include "store/LikePattern.h"
#include "store/text/UnicodeText.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace velorin {
namespace {

struct Row {
    std::string word;
    std::optional<std::int64_t> id;
};

// Words that put every path of the index to work: short and long keys, capitals whose keys differ
// from the word (I and İ fold apart), the letters of both alphabets, a decomposed spelling beside
// the composed one, repeated texts with and without a wordID, apostrophes and an empty word.
std::vector<Row> sampleRows(std::size_t count) {
    const std::vector<std::string> pieces{"a", "b", "d", "di", "e", "ê", "e\u0302", "i", "î", "ı", "I", "İ", "k", "m",
                                          "n", "o", "ö", "r",  "s", "ş", "Ş",       "u", "û", "ü", "x", "z", "'", "ç"};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<std::size_t> length(1, 6);
    std::vector<Row> rows{{"", 1}, {"a", 2}, {"A", std::nullopt}, {"a", 3}, {"dî", 4}, {"di\u0302", 5}};
    while (rows.size() < count) {
        std::string word;
        for (std::size_t i = length(random); i > 0; --i) word += pieces[piece(random)];
        const auto id = static_cast<std::int64_t>(rows.size() + 1);
        rows.push_back({word, rows.size() % 17 == 0 ? std::nullopt : std::optional(id)});
        if (rows.size() % 29 == 0) rows.push_back({word, id + 100000});  // the same text once more
    }
    return rows;
}

// The rows read in as many parts as there are threads, as an open reads a table.
HeadwordIndex indexOf(const std::vector<Row>& rows, Alphabet alphabet, unsigned threads = 1) {
    std::vector<HeadwordIndex::Builder> parts(threads);
    for (std::size_t i = 0; i < rows.size(); ++i) parts[i * threads / rows.size()].add(rows[i].word, rows[i].id);
    return HeadwordIndex::Builder::build(std::move(parts), alphabet, threads);
}

// What the index must answer, computed the plain way: the words in the alphabet's order, each
// tested.
class PlainMatcher {
public:
    PlainMatcher(const std::vector<Row>& rows, Alphabet alphabet) {
        std::vector<std::string_view> words;
        words.reserve(rows.size());
        for (const Row& row : rows) words.push_back(row.word);
        for (const std::uint32_t row : HeadwordOrder(alphabet).sortedPositions(words, 1)) {
            sorted_.push_back(rows[row].word);
            keys_.push_back(matchKey(rows[row].word, MatchRule::KeepingAccents));
        }
    }

    std::vector<std::string> matches(const std::string& pattern) const {
        const LikePattern like(pattern);
        std::vector<std::string> found;
        for (std::size_t i = 0; i < sorted_.size(); ++i)
            if (like.matchesKey(keys_[i])) found.push_back(sorted_[i]);
        return found;
    }

private:
    std::vector<std::string> sorted_;
    std::vector<std::string> keys_;
};

std::optional<std::int64_t> expectedId(const std::vector<Row>& rows, const std::string& headword) {
    for (const Row& row : rows)
        if (nfc(row.word) == nfc(headword)) return row.id;
    return std::nullopt;
}

// Patterns of every shape a find text makes and some it does not: exact texts of one to three
// characters, beginnings of one to five characters, beginnings with "_" or "%" inside, and
// patterns that begin with a wildcard.
std::set<std::string> patternsFor(const std::vector<Row>& rows) {
    std::set<std::string> patterns{"%", "%%", "", "_", "%a", "_a%", "%ş%", "a_%", "a%z", "dî%", "DÎ%", "di%", "q%"};
    for (std::size_t i = 0; i < rows.size(); i += 23) {
        const std::string_view word = rows[i].word;
        for (std::size_t characters = 1; characters <= 5; ++characters) {
            const std::size_t bytes = keyPrefixBytes(word, characters);
            if (bytes == std::string_view::npos) break;
            const std::string prefix(word.substr(0, bytes));
            patterns.insert(prefix + "%");
            patterns.insert(prefix + "_%");
            if (characters <= 3) patterns.insert(prefix);
        }
    }
    return patterns;
}

class HeadwordIndexTest : public ::testing::TestWithParam<Alphabet> {};

// Built on several threads, the parts, the sorts and the layout are made in runs at once.
TEST_P(HeadwordIndexTest, FindsWhatTestingEveryWordFindsInTheSameOrder) {
    const std::vector<Row> rows = sampleRows(3000);
    const PlainMatcher plain(rows, GetParam());
    for (const unsigned threads : {1U, 7U}) {
        const HeadwordIndex index = indexOf(rows, GetParam(), threads);
        for (const std::string& pattern : patternsFor(rows)) {
            const std::vector<std::string_view> found = index.find(pattern);
            EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), plain.matches(pattern))
                << threads << " threads, " << pattern;
        }
    }
}

TEST_P(HeadwordIndexTest, FindsTheIdOfTheFirstRowWithTheSameTextAfterNfc) {
    const std::vector<Row> rows = sampleRows(3000);
    const HeadwordIndex index = indexOf(rows, GetParam());
    for (std::size_t i = 0; i < rows.size(); i += 3)
        EXPECT_EQ(index.idOf(rows[i].word), expectedId(rows, rows[i].word)) << rows[i].word;
    EXPECT_EQ(index.idOf("a"), 2);
    EXPECT_EQ(index.idOf("A"), std::nullopt);  // its only row has no wordID
    EXPECT_EQ(index.idOf("di\u0302"), 4);      // the composed spelling's row comes first
    EXPECT_EQ(index.idOf("qqq"), std::nullopt);
}

// Built on several threads, the sort keys, the match keys and the sorts are made in runs at once.
TEST_P(HeadwordIndexTest, IsTheSameBuiltOnAnyNumberOfThreads) {
    const std::vector<Row> rows = sampleRows(20000);
    const HeadwordIndex one = indexOf(rows, GetParam(), 1);
    for (const unsigned threads : {2U, 5U, 16U}) {
        const HeadwordIndex many = indexOf(rows, GetParam(), threads);
        EXPECT_EQ(many.find("%"), one.find("%")) << threads << " threads";
        for (const char* pattern : {"a%", "d_%", "%ş%", "ı%", "di"})
            EXPECT_EQ(many.find(pattern), one.find(pattern)) << threads << " threads, " << pattern;
        for (std::size_t i = 0; i < rows.size(); i += 7)
            EXPECT_EQ(many.idOf(rows[i].word), one.idOf(rows[i].word)) << threads << " threads, " << rows[i].word;
    }
}

// The marked headwords are known by a bit of their rank, which every way of searching tests: the
// words around them, on both sides of a 64-rank boundary, stay listed, and so do texts that only
// resemble the marker.
TEST_P(HeadwordIndexTest, LeavesOutTheMarkedHeadwordsWhereAsked) {
    std::vector<Row> rows = sampleRows(3000);
    const std::vector<std::string> markings{"(nia)", " (nia)", "(nia) ", "(NIA)", "(ni", "nia)", "(nİa)"};
    for (std::size_t i = 1; i < rows.size(); i += 5) {
        const std::string& marking = markings[i % markings.size()];
        rows[i].word = i % 2 == 0 ? rows[i].word + marking : marking + rows[i].word;
    }
    const PlainMatcher plain(rows, GetParam());
    std::set<std::string> patterns = patternsFor(rows);
    patterns.insert({"%(nia)%", "%nia)", "(%", "(n%", "(ni%", "(nia)%"});
    for (const unsigned threads : {1U, 3U}) {
        const HeadwordIndex index = indexOf(rows, GetParam(), threads);
        for (const std::string& pattern : patterns) {
            std::vector<std::string> expected = plain.matches(pattern);
            std::erase_if(expected, [](const std::string& word) { return word.find("(nia)") != std::string::npos; });
            const std::vector<std::string_view> found = index.find(pattern, HeadwordIndex::Marked::LeftOut);
            EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), expected)
                << threads << " threads, " << pattern;
            EXPECT_EQ(index.find(pattern, HeadwordIndex::Marked::Listed), index.find(pattern)) << pattern;
        }
    }
    EXPECT_EQ(indexOf(sampleRows(300), GetParam()).find("%", HeadwordIndex::Marked::LeftOut),
              indexOf(sampleRows(300), GetParam()).find("%"));
}

// A beginning shared by more headwords than two bytes count: its ranks are kept in four bytes.
TEST_P(HeadwordIndexTest, FindsWhatTestingEveryWordFindsWhenABeginningSpansManyRanks) {
    std::vector<Row> rows;
    rows.reserve(80000);
    for (int i = 0; i < 80000; ++i) rows.push_back({(i % 10 == 0 ? "ac" : "ab") + std::to_string(i), i});
    const HeadwordIndex index = indexOf(rows, GetParam(), 4);
    const PlainMatcher plain(rows, GetParam());
    for (const std::string pattern : {"ab%", "ac%", "ab1%", "ab12%", "ab1234", "a%", "%99%"}) {
        const std::vector<std::string_view> found = index.find(pattern);
        EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), plain.matches(pattern)) << pattern;
    }
    EXPECT_EQ(index.idOf("ab79999"), 79999);
}

TEST_P(HeadwordIndexTest, AnswersNothingWithoutHeadwords) {
    const HeadwordIndex index = indexOf({}, GetParam());
    EXPECT_TRUE(index.find("%").empty());
    EXPECT_TRUE(index.find("ab%").empty());
    EXPECT_TRUE(index.find("abc%").empty());
    EXPECT_EQ(index.idOf("a"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Alphabets, HeadwordIndexTest, ::testing::Values(Alphabet::Zazaki, Alphabet::Turkish));

}  // namespace
}  // namespace velorin
