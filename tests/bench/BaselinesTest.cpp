#include "bench/BareMdbReader.h"
#include "bench/MdbSqlHeadwords.h"
#include "bench/SqliteDictionary.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace velorin::bench {
namespace {

// Headwords whose binary order, file order and case differ, an apostrophe, a NULL sample and a
// meaning text shared by two headwords.
constexpr std::string_view description = R"(table zazaki_words
column wordID long
column word text 50
rows
1	kitab
2	Kitabxane
3	dar
4	ma'ne
5	\N
6	darê
\.
table Turkish_Meanings
column wordID long
column meaning text 100
column sampleStatement memo
rows
1	kitap	Kitap masada.
1	defter	\N
3	ağaç	Ağaç büyük.
2	kitap	Başka örnek.
\.
)";

// GoogleTest calls the static set-up and tear-down once around each suite. The fixtures derived
// from this one inherit them, so each of their suites writes the database anew and puts a new path
// in file_. The path is static because no test object exists yet at that time.
class BaselinesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { file_ = new std::filesystem::path(testing::writeTestDatabase(description)); }
    static void TearDownTestSuite() { delete file_; }

    static std::filesystem::path* file_;
};

std::filesystem::path* BaselinesTest::file_ = nullptr;

TEST_F(BaselinesTest, BareReaderGivesEveryRowInFileOrderWithNullAsEmpty) {
    BareMdbReader reader(*file_);
    std::vector<std::vector<std::string>> rows;
    // The columns are asked for against their order in the table, so the rows also show that
    // values come in the order of the request.
    reader.forEachRow("Turkish_Meanings", {"sampleStatement", "wordID"},
                      [&](std::span<const std::string_view> row) { rows.emplace_back(row.begin(), row.end()); });
    const std::vector<std::vector<std::string>> expected{
        {"Kitap masada.", "1"}, {"", "1"}, {"Ağaç büyük.", "3"}, {"Başka örnek.", "2"}};
    EXPECT_EQ(rows, expected);
}

TEST_F(BaselinesTest, BareReaderRefusesAMissingTableOrColumn) {
    BareMdbReader reader(*file_);
    const auto ignore = [](std::span<const std::string_view>) {};
    EXPECT_THROW(reader.forEachRow("turkish_words", {"word"}, ignore), std::runtime_error);
    // "word" exists here but "meaning" belongs to the other table: one unknown column among good
    // ones is enough for a refusal.
    EXPECT_THROW(reader.forEachRow("zazaki_words", {"word", "meaning"}, ignore), std::runtime_error);
}

struct SqliteHeadwordCase {
    SqliteSetup setup;
    std::string pattern;
    std::vector<std::string> headwords;

    // GoogleTest uses this to describe the parameter in its messages.
    friend std::ostream& operator<<(std::ostream& out, const SqliteHeadwordCase& c) {
        return out << (c.setup == SqliteSetup::Tuned ? "tuned, " : "as it comes, ") << c.pattern;
    }
};

class SqliteHeadwordTest : public BaselinesTest, public ::testing::WithParamInterface<SqliteHeadwordCase> {};

TEST_P(SqliteHeadwordTest, ListsTheMatchesInBinaryOrder) {
    BareMdbReader reader(*file_);
    SqliteDictionary sqlite(ZazakiToTurkish, reader, GetParam().setup);
    // The order counts as well as the matches. "%a_" wants an "a" next to last, which "kitab" and
    // "dar" have and "darê" has not; the file has "kitab" first, but binary order puts "dar"
    // before it.
    EXPECT_EQ(sqlite.listHeadwords(GetParam().pattern), GetParam().headwords);
}

// As it comes SQLite's LIKE folds ASCII case; tuned it matches case-sensitively. ORDER BY word is
// binary, capitals first. The NULL word reads as an empty text.
INSTANTIATE_TEST_SUITE_P(
    Setups, SqliteHeadwordTest,
    ::testing::Values(SqliteHeadwordCase{SqliteSetup::AsItComes, "kit%", {"Kitabxane", "kitab"}},
                      SqliteHeadwordCase{SqliteSetup::Tuned, "kit%", {"kitab"}},
                      SqliteHeadwordCase{SqliteSetup::Tuned, "Kit%", {"Kitabxane"}},
                      SqliteHeadwordCase{SqliteSetup::AsItComes, "dar%", {"dar", "darê"}},
                      SqliteHeadwordCase{SqliteSetup::Tuned, "dar%", {"dar", "darê"}},
                      SqliteHeadwordCase{SqliteSetup::Tuned, "dar", {"dar"}},
                      SqliteHeadwordCase{SqliteSetup::AsItComes, "ma'ne", {"ma'ne"}},
                      SqliteHeadwordCase{SqliteSetup::Tuned, "ma'ne", {"ma'ne"}},
                      SqliteHeadwordCase{SqliteSetup::AsItComes, "%TAB%", {"Kitabxane", "kitab"}},
                      SqliteHeadwordCase{SqliteSetup::Tuned, "%TAB%", {}},
                      SqliteHeadwordCase{SqliteSetup::Tuned, "%a_", {"dar", "kitab"}},
                      SqliteHeadwordCase{SqliteSetup::AsItComes, "q%", {}},
                      SqliteHeadwordCase{SqliteSetup::Tuned, "q%", {}},
                      SqliteHeadwordCase{SqliteSetup::Tuned, "%", {"", "Kitabxane", "dar", "darê", "kitab", "ma'ne"}}));

class SqliteSetupTest : public BaselinesTest, public ::testing::WithParamInterface<SqliteSetup> {};

TEST_P(SqliteSetupTest, AnswersTheOtherThreeQueries) {
    BareMdbReader reader(*file_);
    SqliteDictionary sqlite(ZazakiToTurkish, reader, GetParam());

    EXPECT_EQ(sqlite.findHeadwordId("dar"), 3);
    EXPECT_EQ(sqlite.findHeadwordId("ma'ne"), 4);
    EXPECT_EQ(sqlite.findHeadwordId("da"), std::nullopt);

    EXPECT_EQ(sqlite.listMeanings(1), (std::vector<std::string>{"kitap", "defter"}));
    EXPECT_TRUE(sqlite.listMeanings(6).empty());

    EXPECT_EQ(sqlite.findSampleStatement(1, "kitap"), "Kitap masada.");
    EXPECT_EQ(sqlite.findSampleStatement(2, "kitap"), "Başka örnek.");
    EXPECT_EQ(sqlite.findSampleStatement(4, "kitap"), "Kitap masada.");
    EXPECT_EQ(sqlite.findSampleStatement(3, "ağaç"), "Ağaç büyük.");
    EXPECT_EQ(sqlite.findSampleStatement(1, "kalem"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Setups, SqliteSetupTest, ::testing::Values(SqliteSetup::AsItComes, SqliteSetup::Tuned));

// The line break after each step keeps a search from matching across two steps and makes the plan
// readable when a check fails.
std::string joined(const std::vector<std::string>& steps) {
    std::string text;
    for (const std::string& step : steps) text += step + '\n';
    return text;
}

TEST_F(BaselinesTest, TunedSqliteSearchesTheWordIndexForAPrefixAndAsItComesWalksIt) {
    BareMdbReader reader(*file_);
    SqliteDictionary asItComes(ZazakiToTurkish, reader, SqliteSetup::AsItComes);
    SqliteDictionary tuned(ZazakiToTurkish, reader, SqliteSetup::Tuned);

    // SEARCH means that SQLite goes straight to a range of the index: "ki%" asks for words from
    // "ki" up to but not including "kj". COVERING means that the index alone answers, without
    // reading the table's rows.
    const std::string tunedPrefix = joined(tuned.headwordQueryPlan("ki%"));
    EXPECT_NE(tunedPrefix.find("SEARCH zazaki_words USING COVERING INDEX zazaki_words_word (word>? AND word<?)"),
              std::string::npos)
        << tunedPrefix;
    // Walking the index in its order, the plan needs no sort for ORDER BY word.
    EXPECT_EQ(tunedPrefix.find("TEMP B-TREE"), std::string::npos) << tunedPrefix;

    // A pattern that starts with % gives no lower bound, so even the tuned setup has to walk the
    // whole index.
    const std::string tunedInfix = joined(tuned.headwordQueryPlan("%it%"));
    EXPECT_NE(tunedInfix.find("SCAN zazaki_words USING COVERING INDEX zazaki_words_word"), std::string::npos)
        << tunedInfix;
    // Here LIKE ignores ASCII case while the index is in binary order, so matches such as "Ki" and
    // "ki" lie apart and no single range holds them.
    const std::string plainPrefix = joined(asItComes.headwordQueryPlan("ki%"));
    EXPECT_NE(plainPrefix.find("SCAN zazaki_words USING COVERING INDEX zazaki_words_word"), std::string::npos)
        << plainPrefix;
}

TEST_F(BaselinesTest, MdbSqlListsMatchingHeadwordsInFileOrder) {
    MdbSqlHeadwords mdbSql(*file_);
    EXPECT_EQ(mdbSql.listHeadwords("zazaki_words", "dar%"), (std::vector<std::string>{"dar", "darê"}));
    EXPECT_EQ(mdbSql.listHeadwords("zazaki_words", "dar"), std::vector<std::string>{"dar"});
    EXPECT_TRUE(mdbSql.listHeadwords("zazaki_words", "q%").empty());
    // For "%" only two headwords are counted, which leaves open how the NULL word is listed.
    const auto all = mdbSql.listHeadwords("zazaki_words", "%");
    EXPECT_EQ(std::count(all.begin(), all.end(), "kitab"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "ma'ne"), 1);
    // Repeated queries on one handle give the same answer.
    EXPECT_EQ(mdbSql.listHeadwords("zazaki_words", "dar%"), (std::vector<std::string>{"dar", "darê"}));
}

TEST_F(BaselinesTest, MdbSqlRefusesWhatItCannotExpress) {
    MdbSqlHeadwords mdbSql(*file_);
    EXPECT_FALSE(MdbSqlHeadwords::canExpress("ma'ne"));
    EXPECT_TRUE(MdbSqlHeadwords::canExpress("mane%"));
    // The two refusals differ in type: invalid_argument is for a pattern that cannot be expressed,
    // runtime_error for a table that is not there. Neither type derives from the other, so a
    // mix-up would fail.
    EXPECT_THROW(mdbSql.listHeadwords("zazaki_words", "ma'ne"), std::invalid_argument);
    EXPECT_THROW(mdbSql.listHeadwords("no_such_table", "a%"), std::runtime_error);
}

}  // namespace
}  // namespace velorin::bench
