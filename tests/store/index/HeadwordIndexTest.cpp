#include "store/Executor.h"
#include "store/LikePattern.h"
#include "store/index/CollatedPositions.h"
#include "store/index/HeadwordIndex.h"
#include "store/text/AccentFold.h"
#include "store/text/HeadwordOrder.h"
#include "store/text/KeyCharacters.h"
#include "store/text/UnicodeText.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace velorin {
namespace {

struct Row {
    std::string word;
    std::optional<std::int64_t> id;
};

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (; times > 0; --times) text += piece;
    return text;
}

// Words that put every path of the index to work: short and long keys, capitals whose keys differ
// from the word (I and İ fold apart), the letters of both alphabets, a decomposed spelling beside
// the composed one, repeated texts with and without a wordID, apostrophes and an empty word; and
// words of 128 bytes and more whose keys differ in length under one rule or both, whose length
// takes more than a byte.
std::vector<Row> sampleRows(std::size_t count) {
    const std::vector<std::string> pieces{"a", "b", "d", "di", "e", "ê", "e\u0302", "i", "î", "ı", "I", "İ", "k", "m",
                                          "n", "o", "ö", "r",  "s", "ş", "Ş",       "u", "û", "ü", "x", "z", "'", "ç"};
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<std::size_t> length(1, 6);
    std::vector<Row> rows{{"", 1},   {"a", 2},        {"A", std::nullopt},     {"a", 3},
                          {"dî", 4}, {"di\u0302", 5}, {repeated("Şê", 40), 6}, {repeated("İ", 70) + "k", 7}};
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
HeadwordIndex indexOf(const std::vector<Row>& rows, Alphabet alphabet, unsigned threads = 1,
                      MatchRule rule = MatchRule::KeepingAccents) {
    std::vector<HeadwordIndex::Builder> parts(threads, HeadwordIndex::Builder(rule));
    for (std::size_t i = 0; i < rows.size(); ++i) parts[i * threads / rows.size()].add(rows[i].word, rows[i].id);
    return HeadwordIndex::Builder::build(std::move(parts), alphabet, Executor(threads));
}

// What the index must answer, computed the plain way: the words in the alphabet's order, each
// tested, with the accents folded away from the words and the pattern first where the rule
// ignores them.
class PlainMatcher {
public:
    PlainMatcher(const std::vector<Row>& rows, Alphabet alphabet, MatchRule rule = MatchRule::KeepingAccents)
        : ignoresAccents_(rule == MatchRule::IgnoringAccents) {
        std::vector<std::string_view> words;
        words.reserve(rows.size());
        for (const Row& row : rows) words.push_back(row.word);
        for (const std::uint32_t row : collatedPositions(words, HeadwordOrder(alphabet), Executor(1))) {
            sorted_.push_back(rows[row].word);
            keys_.push_back(caseFoldedKey(folded(rows[row].word)));
        }
    }

    std::vector<std::string> matches(const std::string& pattern) const {
        const LikePattern like(folded(pattern));
        std::vector<std::string> found;
        for (std::size_t i = 0; i < sorted_.size(); ++i)
            if (like.matchesKey(keys_[i])) found.push_back(sorted_[i]);
        return found;
    }

private:
    std::string folded(const std::string& text) const { return ignoresAccents_ ? accentFold(text) : text; }

    bool ignoresAccents_;
    std::vector<std::string> sorted_;
    std::vector<std::string> keys_;
};

// The id of the occurrence-th row, in the alphabet's order, with the headword's bytes, or with
// its text after NFC when no row has its bytes.
std::optional<std::int64_t> expectedId(const std::vector<Row>& rows, const std::vector<std::uint32_t>& alphabetsOrder,
                                       const std::string& headword, std::size_t occurrence) {
    std::vector<const Row*> same;
    std::vector<const Row*> sameAfterNfc;
    for (const std::uint32_t at : alphabetsOrder) {
        if (rows[at].word == headword) same.push_back(&rows[at]);
        if (nfc(rows[at].word) == nfc(headword)) sameAfterNfc.push_back(&rows[at]);
    }
    const std::vector<const Row*>& counted = same.empty() ? sameAfterNfc : same;
    if (occurrence >= counted.size()) return std::nullopt;
    return counted[occurrence]->id;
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

// A text written in several rows is listed once for each, in row order: the n-th item with the
// text is the n-th row with it.
TEST_P(HeadwordIndexTest, FindsTheIdOfTheNthRowWithTheSameText) {
    const std::vector<Row> rows = sampleRows(3000);
    const HeadwordIndex index = indexOf(rows, GetParam(), 3);
    std::vector<std::string_view> words;
    words.reserve(rows.size());
    for (const Row& row : rows) words.push_back(row.word);
    const std::vector<std::uint32_t> order = collatedPositions(words, HeadwordOrder(GetParam()), Executor(1));
    std::map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t occurrence = seen[rows[i].word]++;
        if (i % 3 != 0 && occurrence == 0) continue;
        EXPECT_EQ(index.idOf(rows[i].word, occurrence), rows[i].id) << rows[i].word << " " << occurrence;
        EXPECT_EQ(index.idOf(rows[i].word, occurrence), expectedId(rows, order, rows[i].word, occurrence));
    }
    EXPECT_EQ(index.idOf("a"), 2);
    EXPECT_EQ(index.idOf("a", 1), 3);
    EXPECT_EQ(index.idOf("A"), std::nullopt);  // its only row has no wordID
    EXPECT_EQ(index.idOf("d\u00EE"), 4);
    EXPECT_EQ(index.idOf("d\u00EE", 1), std::nullopt);  // the decomposed spelling is a row of its own
    EXPECT_EQ(index.idOf("di\u0302"), 5);
    EXPECT_EQ(index.idOf("qqq"), std::nullopt);
}

// The answer idOf keeps for the next question belongs to one index: indexes of the same words with
// other wordIDs, asked in turns from one thread and from others, each answer with their own.
TEST_P(HeadwordIndexTest, TheLastIdFoundIsTheOneIndexsOwn) {
    const std::vector<Row> first{{"dewe", 1}, {"dewe", 2}, {"çem", 3}};
    const std::vector<Row> second{{"dewe", 11}, {"dewe", 12}, {"çem", std::nullopt}};
    const HeadwordIndex a = indexOf(first, GetParam());
    const HeadwordIndex b = indexOf(second, GetParam());
    const HeadwordIndex copyOfB = b;
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_EQ(a.idOf("dewe"), 1);
        EXPECT_EQ(b.idOf("dewe"), 11);
        EXPECT_EQ(b.idOf("dewe", 1), 12);
        EXPECT_EQ(a.idOf("dewe", 1), 2);
        EXPECT_EQ(copyOfB.idOf("dewe", 1), 12);
        EXPECT_EQ(a.idOf("çem"), 3);
        EXPECT_EQ(b.idOf("çem"), std::nullopt);
    }
    std::thread other([&] {
        EXPECT_EQ(b.idOf("çem"), std::nullopt);
        EXPECT_EQ(a.idOf("dewe"), 1);
    });
    EXPECT_EQ(a.idOf("çem"), 3);
    other.join();
}

// The index under the rule that ignores accents, made from the index of the rows or built from the
// rows themselves: the patterns are those of the rows' words and of their spellings without
// accents, so that "ş", "İ" and "ı" meet "s", "I" and "i" on either side.
TEST_P(HeadwordIndexTest, FindsIgnoringAccentsWhatTestingEveryWordFinds) {
    const std::vector<Row> rows = sampleRows(3000);
    const PlainMatcher plain(rows, GetParam(), MatchRule::IgnoringAccents);
    std::set<std::string> patterns = patternsFor(rows);
    for (const std::string& pattern : std::set<std::string>(patterns)) patterns.insert(accentFold(pattern));
    patterns.insert({"ISI%", "İs%", "ıs%", "de%", "DÊ%", "e\u0302", "\u0302%"});
    for (const unsigned threads : {1U, 7U}) {
        const HeadwordIndex remade =
            indexOf(rows, GetParam(), threads).underRule(MatchRule::IgnoringAccents, GetParam(), Executor(threads));
        const HeadwordIndex built = indexOf(rows, GetParam(), threads, MatchRule::IgnoringAccents);
        for (const std::string& pattern : patterns) {
            const std::vector<std::string_view> found = remade.find(pattern);
            EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), plain.matches(pattern))
                << threads << " threads, " << pattern;
            EXPECT_EQ(built.find(pattern), found) << threads << " threads, " << pattern;
        }
    }
}

struct AccentCase {
    std::string pattern;
    std::set<std::string> words;
};

void PrintTo(const AccentCase& c, std::ostream* out) { *out << "'" << c.pattern << "'"; }

class HeadwordIndexAccentTest : public ::testing::TestWithParam<AccentCase> {};

// Each path of a search under the rule that ignores accents: the lists of two- and of three-
// character beginnings, a longer beginning searched within them, the binary search of an exact
// pattern or of one whose literal is short, and the test of every key.
TEST_P(HeadwordIndexAccentTest, ListsEveryHeadwordThatMatchesOnceAccentsAreGone) {
    const std::vector<Row> rows{{"\u00E7ok", 1},
                                {"\u00C7ok", 2},
                                {"cok", 3},
                                {"coka", 4},
                                {"ciran", 5},
                                {"c\u00EEran", 6},
                                {"C\u00EEran", 7},
                                {"\u0131\u015F\u0131k", 8},
                                {"I\u015EIK", 9},
                                {"isik", 10},
                                {"\u0130stanbul", 11},
                                {"istanbul", 12},
                                {"\u00F6\u011Fretmen", 13},
                                {"ogretmen", 14},
                                {"destnim\u00EAj", 15},
                                {"de\u0302stnimej", 16},
                                {"k\u00EE", 17},
                                {"ki", 18},
                                {"KI", 19}};
    const HeadwordIndex plain = indexOf(rows, Alphabet::Turkish);
    const HeadwordIndex index = plain.underRule(MatchRule::IgnoringAccents, Alphabet::Turkish, Executor(1));
    // The words in the alphabet's order, as the index of the rows lists them.
    std::vector<std::string_view> expected = plain.find("%");
    std::erase_if(expected, [&](std::string_view word) { return !GetParam().words.contains(std::string(word)); });
    EXPECT_EQ(index.find(GetParam().pattern), expected);
    EXPECT_EQ(expected.size(), GetParam().words.size());
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, HeadwordIndexAccentTest,
    ::testing::Values(AccentCase{"co%", {"\u00E7ok", "\u00C7ok", "cok", "coka"}},
                      AccentCase{"\u00C7O%", {"\u00E7ok", "\u00C7ok", "cok", "coka"}},
                      AccentCase{"\u00E7ok%", {"\u00E7ok", "\u00C7ok", "cok", "coka"}}, AccentCase{"coka%", {"coka"}},
                      AccentCase{"cok", {"\u00E7ok", "\u00C7ok", "cok"}},
                      AccentCase{"c_k", {"\u00E7ok", "\u00C7ok", "cok"}},
                      AccentCase{"c\u00EEra%", {"ciran", "c\u00EEran", "C\u00EEran"}},
                      AccentCase{"ISIK", {"\u0131\u015F\u0131k", "I\u015EIK", "isik"}},
                      AccentCase{"\u0131s\u0131%", {"\u0131\u015F\u0131k", "I\u015EIK", "isik"}},
                      AccentCase{"\u0130s%", {"\u0131\u015F\u0131k", "I\u015EIK", "isik", "\u0130stanbul", "istanbul"}},
                      AccentCase{"_stanbul", {"\u0130stanbul", "istanbul"}},
                      AccentCase{"\u00F6\u011F%", {"\u00F6\u011Fretmen", "ogretmen"}},
                      AccentCase{"%nim%", {"destnim\u00EAj", "de\u0302stnimej"}},
                      AccentCase{"d\u00EA%j", {"destnim\u00EAj", "de\u0302stnimej"}},
                      AccentCase{"K\u0130", {"k\u00EE", "ki", "KI"}}, AccentCase{"k\u00EE%", {"k\u00EE", "ki", "KI"}},
                      AccentCase{"%\u00EA%", {"\u00F6\u011Fretmen", "ogretmen", "destnim\u00EAj", "de\u0302stnimej"}},
                      AccentCase{"cz%", {}}));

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
        // Under the rule that ignores accents the same words are marked, whatever their spelling
        // folds to ("(nİa)" to "(nia)").
        const HeadwordIndex accentless = index.underRule(MatchRule::IgnoringAccents, GetParam(), Executor(threads));
        const PlainMatcher plainAccentless(rows, GetParam(), MatchRule::IgnoringAccents);
        for (const std::string& pattern : patterns) {
            std::vector<std::string> expected = plainAccentless.matches(pattern);
            std::erase_if(expected, [](const std::string& word) { return word.find("(nia)") != std::string::npos; });
            const std::vector<std::string_view> found = accentless.find(pattern, HeadwordIndex::Marked::LeftOut);
            EXPECT_EQ(std::vector<std::string>(found.begin(), found.end()), expected)
                << threads << " threads, " << pattern;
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
