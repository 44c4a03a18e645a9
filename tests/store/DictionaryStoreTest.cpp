#include "jet/JetFormat.h"
#include "jet/LittleEndian.h"
#include "store/DictionaryStore.h"
#include "store/StoreError.h"
#include "tests/support/AccessMadeFiles.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProcessThreads.h"
#include "tests/support/StoreSnapshot.h"
#include "tests/support/TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace velorin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Optional;

using Rows = std::vector<std::vector<std::string>>;

// One table of a description in the writer's text format; fields are written as given, so
// "\\N" is NULL.
std::string table(const std::string& name, const std::vector<std::string>& columns, const Rows& rows) {
    // For a table t with the column "a long" and the rows 1 and NULL, the lines are: table t,
    // column a long, rows, 1, \N and \. at the end. Fields are not escaped, so a tab or a line
    // break inside one would split it.
    std::string text = "table " + name + "\n";
    for (const std::string& column : columns) text += "column " + column + "\n";
    text += "rows\n";
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) text += (i ? "\t" : "") + row[i];
        text += "\n";
    }
    // The end mark closes the rows, so the next table's description can be appended directly.
    return text + "\\.\n";
}

std::string headwords(const std::string& name, const Rows& rows) {
    return table(name, {"wordID long", "word text 100"}, rows);
}

std::string meanings(const std::string& name, const Rows& rows) {
    return table(name, {"wordID long", "meaning text 255", "sampleStatement memo"}, rows);
}

// Holds the four tables of both directions without rows, so a file made from it opens either way.
// Tests of passwords and damage start from it, as their result does not depend on the words.
const std::string emptyDictionary = headwords("zazaki_words", {}) + meanings("Turkish_Meanings", {}) +
                                    headwords("turkish_words", {}) + meanings("zazaki_Meanings", {});

// A StoreError is not caught here and fails the calling test. The credential comes last so that it
// can be left out, while the constructor takes it before the file.
std::unique_ptr<DictionaryStore> openStore(const DictionaryDirection& direction, const std::filesystem::path& file,
                                           const std::string& credential = "") {
    auto store = std::make_unique<DictionaryStore>(direction, credential, file);
    store->open();
    return store;
}

// The error that opening the file raises, or -1 when it opens.
struct OpenOutcome {
    int number = -1;
    std::string description;
};

// Catches StoreError alone, so an exception of another type still fails the test. The store is
// local and is gone by the time the outcome is returned.
OpenOutcome tryOpen(const DictionaryDirection& direction, const std::filesystem::path& file,
                    const std::string& credential = "", unsigned threads = 1) {
    try {
        DictionaryStore store(direction, credential, file);
        store.open(threads);
        return {};
    } catch (const StoreError& error) {
        return {error.number(), error.description()};
    }
}

class ZazakiDictionaryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        file_ = new std::filesystem::path(
            testing::writeTestDatabase(headwords("zazaki_words", {{"10", "d\u00EAr"},
                                                                  {"11", "co"},
                                                                  {"12", "\u00E7ay"},
                                                                  {"13", "Ca"},
                                                                  {"14", "ca"},
                                                                  {"15", "\u0131rmak"},
                                                                  {"16", "Irmak"},
                                                                  {"17", "ilik"},
                                                                  {"18", "\u00EEna"},
                                                                  {"19", "co"},
                                                                  {"\\N", "bêkês"},
                                                                  {"20", "\\N"},
                                                                  {"21", ""},
                                                                  {"22", "o'clock"},
                                                                  {"23", "\"quoted\""},
                                                                  {"24", "a b"},
                                                                  {"25", "50%"}}) +
                                       meanings("Turkish_Meanings", {{"11", "birinci", "ilk \u00F6rnek"},
                                                                     {"12", "\u00E7ay", "\\N"},
                                                                     {"11", "ikinci", ""},
                                                                     {"11", "\\N", "bo\u015F"},
                                                                     {"19", "birinci", "\u00F6teki \u00F6rnek"},
                                                                     {"\\N", "sahipsiz", "hi\u00E7"},
                                                                     {"13", "o'nun", "\"t\u0131rnak\""},
                                                                     {"14", "ke\u0302", "bile\u015Fik"},
                                                                     {"24", "birinci", "  "},
                                                                     {"25", "birinci", "\\N"},
                                                                     {"25", "birinci", "sonraki"},
                                                                     {"22", "ikinci", "kendi"}}) +
                                       headwords("turkish_words", {}) + meanings("zazaki_Meanings", {})));
        store_ = openStore(ZazakiToTurkish, *file_).release();
    }
    static void TearDownTestSuite() {
        delete store_;
        delete file_;
    }

    // Copies the result into strings, so that it compares with a plain vector and a failure prints
    // the words.
    static std::vector<std::string> list(std::string_view pattern) {
        const auto words = store_->listHeadwords(pattern);
        return {words.begin(), words.end()};
    }
    static std::vector<std::string> meaningsOf(std::int64_t id) {
        const auto texts = store_->listMeanings(id);
        return {texts.begin(), texts.end()};
    }

    static std::filesystem::path* file_;
    static DictionaryStore* store_;
};

// Static members that are not inline need a definition outside the class. SetUpTestSuite gives
// them their values before the first test runs.
std::filesystem::path* ZazakiDictionaryTest::file_ = nullptr;
DictionaryStore* ZazakiDictionaryTest::store_ = nullptr;

TEST_F(ZazakiDictionaryTest, PercentAloneListsEveryNamedHeadwordInZazakiOrder) {
    // Sixteen of the seventeen rows are listed: id 20 has a NULL word and drops out, while the
    // empty word of id 21 stays and sorts first. "bêkês" is listed although it has no id. "ca"
    // comes before "Ca" against the order of the rows, so the order comes from sorting.
    EXPECT_EQ(list("%"),
              (std::vector<std::string>{"", "\"quoted\"", "50%", "a b", "bêkês", "ca", "Ca", "co", "co", "\u00E7ay",
                                        "d\u00EAr", "\u0131rmak", "Irmak", "ilik", "\u00EEna", "o'clock"}));
}

// The words are given in the order the list must have, duplicates included.
struct PatternCase {
    std::string pattern;
    std::vector<std::string> words;
};

// GoogleTest finds this function through the type's namespace and prints the pattern in a failure
// in place of the raw struct.
void PrintTo(const PatternCase& c, std::ostream* out) { *out << "LIKE '" << c.pattern << "'"; }

// The base fixture already derives from Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ZazakiPatternTest : public ZazakiDictionaryTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(ZazakiPatternTest, ListsTheMatchingHeadwordsInOrder) { EXPECT_EQ(list(GetParam().pattern), GetParam().words); }

// Case is ignored by Turkish rules: "I%" finds the words with dotless ı and with I, while "i%" and
// "İ%" find "ilik". Accents count, so "der" finds nothing, but e with a combining circumflex
// equals ê. "_" stands for exactly one character and finds neither the empty word nor a longer
// one. A backslash is an ordinary character: as an escape, the pattern %\% would find "50%". In
// "%_k" at least one character must precede the k.
INSTANTIATE_TEST_SUITE_P(
    Patterns, ZazakiPatternTest,
    ::testing::Values(PatternCase{"c%", {"ca", "Ca", "co", "co"}}, PatternCase{"C%", {"ca", "Ca", "co", "co"}},
                      PatternCase{"\u00C7%", {"\u00E7ay"}}, PatternCase{"I%", {"\u0131rmak", "Irmak"}},
                      PatternCase{"i%", {"ilik"}}, PatternCase{"\u0130%", {"ilik"}},
                      PatternCase{"\u00EE%", {"\u00EEna"}}, PatternCase{"de\u0302r", {"d\u00EAr"}},
                      PatternCase{"der", {}}, PatternCase{"zzz%", {}}, PatternCase{"_", {}},
                      PatternCase{"__", {"ca", "Ca", "co", "co"}},
                      PatternCase{"%r%", {"d\u00EAr", "\u0131rmak", "Irmak"}}, PatternCase{"", {""}},
                      PatternCase{"o'%", {"o'clock"}}, PatternCase{"\"%", {"\"quoted\""}}, PatternCase{"a b%", {"a b"}},
                      PatternCase{"a_b", {"a b"}}, PatternCase{"%\\%", {}}, PatternCase{"50%", {"50%"}},
                      PatternCase{"%_k", {"\u0131rmak", "Irmak", "ilik", "o'clock"}}));

// "co" stands in rows 11 and 19: the word list shows it twice, and each item is a row of its own.
TEST_F(ZazakiDictionaryTest, FindsTheIdOfTheRowThatTheNthItemWithTheTextStandsFor) {
    EXPECT_THAT(store_->findHeadwordId("co"), Optional(11));
    EXPECT_THAT(store_->findHeadwordId("co", 0), Optional(11));
    EXPECT_THAT(store_->findHeadwordId("co", 1), Optional(19));
    EXPECT_EQ(store_->findHeadwordId("co", 2), std::nullopt);
    EXPECT_THAT(store_->findHeadwordId("Ca"), Optional(13));
    EXPECT_THAT(store_->findHeadwordId("ca"), Optional(14));
    EXPECT_EQ(store_->findHeadwordId("ca", 1), std::nullopt);
    EXPECT_THAT(store_->findHeadwordId("de\u0302r"), Optional(10));
    EXPECT_EQ(store_->findHeadwordId("de\u0302r", 1), std::nullopt);
    EXPECT_THAT(store_->findHeadwordId(""), Optional(21));
    EXPECT_THAT(store_->findHeadwordId("o'clock"), Optional(22));
    EXPECT_THAT(store_->findHeadwordId("\"quoted\""), Optional(23));
}

// This lookup knows no wildcards and trims no spaces, so "c%" and "co " are plain texts that no
// row holds. "bêkês" does have a row, but its wordID is NULL, so there is no id to return.
TEST_F(ZazakiDictionaryTest, FindsNoIdForOtherTextsNorForARowWithoutOne) {
    for (const char* text : {"CO", "co ", " co", "irmak", "der", "c%", "c_", "b\u00EAk\u00EAs", "nothing"})
        EXPECT_EQ(store_->findHeadwordId(text), std::nullopt) << text;
}

TEST_F(ZazakiDictionaryTest, ListsTheMeaningsOfAWordIdInRowOrder) {
    // Word 11 has three rows with a row of word 12 between them. The third has a NULL meaning,
    // which is listed as an empty text and not left out.
    EXPECT_EQ(meaningsOf(11), (std::vector<std::string>{"birinci", "ikinci", ""}));
    EXPECT_EQ(meaningsOf(19), (std::vector<std::string>{"birinci"}));
    // Id 10 belongs to a headword without meanings, 0 belongs to no row, and -11 must not be taken
    // for 11.
    EXPECT_THAT(meaningsOf(10), IsEmpty());
    EXPECT_THAT(meaningsOf(0), IsEmpty());
    EXPECT_THAT(meaningsOf(-11), IsEmpty());
}

struct SampleCase {
    std::int64_t wordId;
    std::string meaning;
    std::optional<std::string> sample;
};

void PrintTo(const SampleCase& c, std::ostream* out) { *out << c.wordId << " / " << c.meaning; }

class ZazakiSampleTest : public ZazakiDictionaryTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(ZazakiSampleTest, FindsTheSampleOfTheHeadwordsOwnRowOrElseOfTheFirstRowWithTheMeaning) {
    const auto sample = store_->findSampleStatement(GetParam().wordId, GetParam().meaning);
    EXPECT_EQ(sample ? std::optional<std::string>(*sample) : std::nullopt, GetParam().sample);
}

INSTANTIATE_TEST_SUITE_P(Samples, ZazakiSampleTest,
                         ::testing::Values(
                             // Each of two headwords with one meaning text shows its own row's sample.
                             SampleCase{11, "birinci", "ilk \u00F6rnek"},
                             SampleCase{19, "birinci", "\u00F6teki \u00F6rnek"},
                             // An own sample of blanks alone, or NULL, gives way to the first row's; the first row of
                             // the headword with the meaning is its own, though a later one has a sample.
                             SampleCase{24, "birinci", "ilk \u00F6rnek"}, SampleCase{25, "birinci", "ilk \u00F6rnek"},
                             // An empty own sample gives way too, and the first row's may be empty or NULL itself.
                             SampleCase{11, "ikinci", ""}, SampleCase{22, "ikinci", "kendi"},
                             SampleCase{12, "\u00E7ay", std::nullopt},
                             // A headword without the meaning, or a wordID no row has, finds the first row's.
                             SampleCase{14, "birinci", "ilk \u00F6rnek"}, SampleCase{99, "sahipsiz", "hi\u00E7"},
                             SampleCase{13, "o'nun", "\"t\u0131rnak\""}, SampleCase{14, "k\u00EA", "bile\u015Fik"},
                             SampleCase{10, "k\u00EA", "bile\u015Fik"},
                             // No row with the meaning.
                             SampleCase{11, "", std::nullopt}, SampleCase{11, "Birinci", std::nullopt},
                             SampleCase{11, "birinci ", std::nullopt}, SampleCase{11, "bir%", std::nullopt},
                             SampleCase{11, "yok", std::nullopt}));

TEST(TurkishDictionaryTest, ReadsTheTurkishTablesInTurkishOrder) {
    const auto file = testing::writeTestDatabase(headwords("zazaki_words", {{"1", "zazaki"}}) +
                                                 meanings("Turkish_Meanings", {{"1", "t\u00FCrk\u00E7e", "x"}}) +
                                                 headwords("turkish_words", {{"1", "\u00FCz\u00FCm"},
                                                                             {"2", "uzun"},
                                                                             {"3", "\u00F6n"},
                                                                             {"4", "oda"},
                                                                             {"5", "\u0131s\u0131"},
                                                                             {"6", "i\u00E7"},
                                                                             {"7", "\u00EEman"},
                                                                             {"8", "(nia) kuş"}}) +
                                                 meanings("zazaki_Meanings", {{"4", "oda", "\u00E7\u00EA"}}));
    const auto store = openStore(TurkishToZazaki, file);
    const auto words = store->listHeadwords("%");
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.end()),
              (std::vector<std::string>{"(nia) kuş", "\u0131s\u0131", "i\u00E7", "\u00EEman", "oda", "\u00F6n", "uzun",
                                        "\u00FCz\u00FCm"}));
    const auto unmarked = store->listUnmarkedHeadwords("%");
    EXPECT_EQ(std::vector<std::string>(unmarked.begin(), unmarked.end()),
              (std::vector<std::string>{"\u0131s\u0131", "i\u00E7", "\u00EEman", "oda", "\u00F6n", "uzun",
                                        "\u00FCz\u00FCm"}));
    EXPECT_TRUE(store->listUnmarkedHeadwords("(%").empty());
    EXPECT_THAT(store->findHeadwordId("oda"), Optional(4));
    EXPECT_THAT(store->listMeanings(4), ElementsAre("oda"));
    EXPECT_THAT(store->findSampleStatement(4, "oda"), Optional(std::string_view("\u00E7\u00EA")));
    EXPECT_EQ(store->findSampleStatement(4, "t\u00FCrk\u00E7e"), std::nullopt);
}

// The listing that ignores accents has an index of its own, made at its first query: it follows
// the snapshot of each open, leaves out the marked headwords where asked, and is made once for
// the queries of several threads at once.
TEST(TurkishDictionaryTest, ListsHeadwordsIgnoringAccents) {
    const auto turkish = [](const Rows& rows) {
        return testing::writeTestDatabase(headwords("zazaki_words", {}) + meanings("Turkish_Meanings", {}) +
                                          headwords("turkish_words", rows) + meanings("zazaki_Meanings", {}));
    };
    const auto file = turkish({{"1", "çok"},
                               {"2", "coban"},
                               {"3", "çoban (nia)"},
                               {"4", "IŞIK"},
                               {"5", "ışık"},
                               {"6", "İstanbul"},
                               {"7", "isim"},
                               {"8", "ÇOK"}});
    const auto store = openStore(TurkishToZazaki, file);
    using enum MatchRule;
    EXPECT_THAT(store->listHeadwords("co%", IgnoringAccents), ElementsAre("coban", "çoban (nia)", "çok", "ÇOK"));
    EXPECT_THAT(store->listUnmarkedHeadwords("ÇO%", IgnoringAccents), ElementsAre("coban", "çok", "ÇOK"));
    EXPECT_THAT(store->listHeadwords("co%"), ElementsAre("coban"));
    EXPECT_THAT(store->listHeadwords("ISIK", IgnoringAccents), ElementsAre("ışık", "IŞIK"));
    EXPECT_THAT(store->listUnmarkedHeadwords("is%", IgnoringAccents), ElementsAre("ışık", "IŞIK", "isim", "İstanbul"));
    EXPECT_THAT(store->listUnmarkedHeadwords("%n (nia)", IgnoringAccents), IsEmpty());

    const auto fresh = openStore(TurkishToZazaki, file);
    std::vector<std::vector<std::string_view>> lists(8);
    std::vector<std::thread> threads;
    threads.reserve(lists.size());
    for (auto& list : lists) threads.emplace_back([&] { list = fresh->listUnmarkedHeadwords("cok", IgnoringAccents); });
    for (std::thread& thread : threads) thread.join();
    for (const auto& list : lists) EXPECT_THAT(list, ElementsAre("çok", "ÇOK"));

    testing::writeBytes(file, testing::readBytes(turkish({{"1", "çam"}})));
    store->open();
    EXPECT_THAT(store->listHeadwords("ca%", IgnoringAccents), ElementsAre("çam"));
    EXPECT_THAT(store->listHeadwords("co%", IgnoringAccents), IsEmpty());
}

// The two types are pasted behind the column names in the description, so they may carry a size or
// a precision, as "text 20" or "decimal 28 3" do.
struct ColumnTypeCase {
    const char* name;
    std::string idType;
    std::string textType;
    std::vector<std::string> ids;
};

class ColumnTypeTest : public ::testing::TestWithParam<ColumnTypeCase> {};

// Every number type carries wordID unchanged, and Text and Memo carry word, meaning and
// sampleStatement alike.
TEST_P(ColumnTypeTest, ReadsEveryNumberAndTextType) {
    const ColumnTypeCase& c = GetParam();
    Rows words, rows;
    for (const std::string& id : c.ids) {
        words.push_back({id, "w" + id});
        rows.push_back({id, "m" + id, "s" + id});
    }
    const auto file = testing::writeTestDatabase(
        table("zazaki_words", {"wordID " + c.idType, "word " + c.textType}, words) +
        table("Turkish_Meanings", {"wordID " + c.idType, "meaning " + c.textType, "sampleStatement " + c.textType},
              rows));
    const auto store = openStore(ZazakiToTurkish, file);
    for (const std::string& id : c.ids) {
        const WordId value = *WordId::ofNumber(std::stod(id));
        EXPECT_THAT(store->findHeadwordId("w" + id), Optional(value));
        EXPECT_THAT(store->listMeanings(value), ElementsAre("m" + id));
        EXPECT_THAT(store->findSampleStatement(value, "m" + id), Optional(std::string_view("s" + id)));
    }
}

// The ids sit at the edges of their types. 127 and 128 would expose a byte read as signed,
// -2147483649 is one below the smallest Long, 4503599627370497 is 2^52 + 1, and
// -922337203685477.5808 is the smallest Currency value. The Single ids are numbers that a Single
// holds exactly, since the expected value comes from a double.
INSTANTIATE_TEST_SUITE_P(
    Types, ColumnTypeTest,
    ::testing::Values(ColumnTypeCase{"ByteText", "byte", "text", {"0", "1", "127", "128", "255"}},
                      ColumnTypeCase{"IntegerMemo", "integer", "memo", {"-32768", "-1", "0", "32767"}},
                      ColumnTypeCase{"LongText", "long", "text 20", {"-2147483648", "-1", "65536", "2147483647"}},
                      ColumnTypeCase{"LongMemo", "long", "memo", {"7", "1000000"}},
                      ColumnTypeCase{"SingleText", "single", "text", {"-1.5", "0", "16777216", "0.25"}},
                      ColumnTypeCase{
                          "DoubleMemo", "double", "memo", {"-2147483649", "0.1", "1e300", "4503599627370497"}},
                      ColumnTypeCase{"DecimalText", "decimal 28 3", "text", {"-1.5", "0", "1234567890.123", "0.001"}},
                      ColumnTypeCase{"CurrencyText", "currency", "text", {"-922337203685477.5808", "0.0001", "3.5"}}),
    [](const ::testing::TestParamInfo<ColumnTypeCase>& info) { return std::string(info.param.name); });

// Headwords and meanings whose wordIDs have different sizes: headword i has wordID headwordIds[i],
// meaning j wordID meaningIds[j], and headword i lists the meanings numbered in joins[i].
struct WordIdJoinCase {
    // In LongAndDouble the headword number 1 has the id 2, and the meanings 1 and 4 also have the
    // id 2, so joins[1] is {1, 4}. The list joins needs an entry for each headword, an empty one
    // where nothing matches, because the test indexes it by headword.
    const char* name;
    std::string headwordIdType;
    std::vector<std::string> headwordIds;
    std::string meaningIdType;
    std::vector<std::string> meaningIds;
    std::vector<std::vector<int>> joins;
};

class WordIdJoinTest : public ::testing::TestWithParam<WordIdJoinCase> {};

TEST_P(WordIdJoinTest, JoinsByNumericValueAcrossSizes) {
    const WordIdJoinCase& c = GetParam();
    Rows words, rows;
    // Words and meanings are named by their position and not by their id, since equal ids may be
    // written differently on the two sides, as "1" and "1.0" are.
    for (std::size_t i = 0; i < c.headwordIds.size(); ++i) words.push_back({c.headwordIds[i], "w" + std::to_string(i)});
    for (std::size_t j = 0; j < c.meaningIds.size(); ++j)
        rows.push_back({c.meaningIds[j], "m" + std::to_string(j), "s"});
    // In an Access 2000 file and in an Access 97 one.
    for (const std::string format : {"", "jet3 1254\n"}) {
        // A failure then names the format; the empty trace is the first round.
        SCOPED_TRACE(format);
        const auto file = testing::writeTestDatabase(
            format + table("zazaki_words", {"wordID " + c.headwordIdType, "word text"}, words) +
            table("Turkish_Meanings", {"wordID " + c.meaningIdType, "meaning text", "sampleStatement memo"}, rows));
        const auto store = openStore(ZazakiToTurkish, file);
        for (std::size_t i = 0; i < c.headwordIds.size(); ++i) {
            // The id goes from one lookup straight into the next, as the store gave it out of the
            // headword column. It must therefore match values read from a column of another type.
            const auto id = store->findHeadwordId("w" + std::to_string(i));
            // An assertion and not an expectation, because the id is dereferenced below.
            ASSERT_TRUE(id) << i;
            std::vector<std::string> expected;
            // The numbers in joins stand in row order, which is the order that listMeanings must
            // keep.
            for (const int j : c.joins[i]) expected.push_back("m" + std::to_string(j));
            const auto meanings = store->listMeanings(*id);
            EXPECT_EQ(std::vector<std::string>(meanings.begin(), meanings.end()), expected)
                << "w" << i << ", id " << *id;
        }
    }
}

// Several cases place a near miss beside the match: 3.0001 must not join the Byte 3, 0.5 must not
// be cut to the Integer 0, and 1.5 must join neither 1 nor 2. In the last case a Double -0 joins
// the Long 0, so the sign of zero must not count.
INSTANTIATE_TEST_SUITE_P(
    Sizes, WordIdJoinTest,
    ::testing::Values(
        WordIdJoinCase{"LongAndDouble",
                       "long",
                       {"1", "2", "-3", "5"},
                       "double",
                       {"1.0", "2", "-3e0", "4", "2"},
                       {{0}, {1, 4}, {2}, {}}},
        WordIdJoinCase{"IntegerAndDecimal",
                       "integer",
                       {"7", "-1", "0"},
                       "decimal 10 2",
                       {"7.00", "-1", "0.00", "0.5"},
                       {{0}, {1}, {2}}},
        WordIdJoinCase{"ByteAndCurrency", "byte", {"255", "3"}, "currency", {"255.0000", "3.0001", "3"}, {{0}, {2}}},
        // A value with a fraction joins the same value only, whatever sizes hold it.
        WordIdJoinCase{"HalvesInDoubleAndDecimal",
                       "double",
                       {"1.5", "2.5", "-0.5"},
                       "decimal 5 1",
                       {"1.5", "1", "2", "2.5", "-0.5", "0.5"},
                       {{0}, {3}, {4}}},
        WordIdJoinCase{"SingleAndCurrency",
                       "single",
                       {"0.5", "3", "-2.25"},
                       "currency",
                       {"0.5", "3.0000", "-2.25", "2.25"},
                       {{0}, {1}, {2}}},
        // A Single holds 0.1 as 0.100000001490116..., which is not the Double nor the Decimal 0.1,
        // while a Decimal 0.1 is the Double nearest to it: the numbers that Jet compares.
        WordIdJoinCase{"TenthsOfSingleDoubleAndDecimal", "single", {"0.1", "0.5"}, "double", {"0.1", "0.5"}, {{}, {1}}},
        WordIdJoinCase{"TenthsOfDecimalAndDouble", "decimal 5 1", {"0.1", "1.1"}, "double", {"0.1", "1.1"}, {{0}, {1}}},
        WordIdJoinCase{"NegativeZeroIsZero", "double", {"-0"}, "long", {"0"}, {{0}}}),
    [](const ::testing::TestParamInfo<WordIdJoinCase>& info) { return std::string(info.param.name); });

TEST(DictionaryStoreTest, ReadsOnlyTheNamedColumnsWhateverTheirPlaceAndCase) {
    const auto file = testing::writeTestDatabase(
        table("ZAZAKI_WORDS", {"note memo", "Word text 30", "extra long", "WORDID integer"},
              {{"x", "ez", "99", "5"}, {"\\N", "to", "\\N", "6"}}) +
        table("turkish_meanings", {"SampleStatement text", "other byte", "Meaning memo", "WordId long", "tail text"},
              {{"\u00F6rnek", "1", "ben", "5", "t"}}));
    const auto store = openStore(ZazakiToTurkish, file);
    const auto words = store->listHeadwords("%");
    EXPECT_THAT(std::vector<std::string>(words.begin(), words.end()), ElementsAre("ez", "to"));
    EXPECT_THAT(store->findHeadwordId("to"), Optional(6));
    EXPECT_THAT(store->listMeanings(5), ElementsAre("ben"));
    EXPECT_THAT(store->findSampleStatement(5, "ben"), Optional(std::string_view("\u00F6rnek")));
}

// Memo values longer than a page lie on a chain of pages, and longer than libmdb's 16 KiB bind
// buffer they would be cut off if read through it.
TEST(DictionaryStoreTest, ReadsLongMemoValuesWhole) {
    std::string longMeaning, longSample;
    for (int i = 0; i < 3000; ++i) longMeaning += "\u00E7\u00EA" + std::to_string(i);
    for (int i = 0; i < 2000; ++i) longSample += "abc ";
    const auto file =
        testing::writeTestDatabase(table("zazaki_words", {"wordID long", "word memo"}, {{"1", longSample}}) +
                                   table("Turkish_Meanings", {"wordID long", "meaning memo", "sampleStatement memo"},
                                         {{"1", longMeaning, longSample}, {"1", "k\u0131sa", longMeaning}}));
    ASSERT_GT(longMeaning.size(), 16384U);
    const auto store = openStore(ZazakiToTurkish, file);
    EXPECT_THAT(store->listHeadwords("abc%"), ElementsAre(longSample));
    EXPECT_THAT(store->listMeanings(1), ElementsAre(longMeaning, "k\u0131sa"));
    EXPECT_THAT(store->findSampleStatement(1, longMeaning), Optional(std::string_view(longSample)));
    EXPECT_THAT(store->findSampleStatement(1, "k\u0131sa"), Optional(std::string_view(longMeaning)));
}

TEST(DictionaryStoreTest, KeepsCharactersBeyondTheBasicPlane) {
    const auto file = testing::writeTestDatabase(headwords("zazaki_words", {{"1", "a\U0001F600b"}}) +
                                                 meanings("Turkish_Meanings", {{"1", "\U0001F319", "ay"}}));
    const auto store = openStore(ZazakiToTurkish, file);
    // In UTF-16 this character takes two units. The single "_" must stand for both, or "a_b" would
    // not match.
    EXPECT_THAT(store->listHeadwords("a_b"), ElementsAre("a\U0001F600b"));
    EXPECT_THAT(store->listMeanings(1), ElementsAre("\U0001F319"));
}

// Sets flags on the row-offset slot of the row that holds the text (stored as compressed
// Unicode) in a Jet 4 file. A row that the skipped-row flag takes out of the table leaves its
// table's count of rows, as Access counts them.
void flagRowHolding(const std::filesystem::path& file, const std::string& text, std::uint16_t flags) {
    constexpr const jet::Format& format = jet::jet4Format;
    std::string bytes = testing::readBytes(file);
    // The first field that begins with the text is taken, and the match is a prefix: "ser5" also
    // fits "ser50". A caller must pass a text whose intended row comes first in the file.
    const std::size_t at = bytes.find("\xFF\xFE" + text);
    ASSERT_NE(at, std::string::npos) << text;
    // A view of the string's own memory, so the writes below land in bytes. The string must not be
    // resized while the view is in use.
    const std::span<std::uint8_t> fileBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    // The integer division rounds down to the start of the page that holds the match.
    const std::size_t page = at / format.pageSize * format.pageSize;
    const std::size_t rows = jet::read16(fileBytes, page + format.rowCountOffset);
    // Rows fill a page from its end downwards, so the first row ends at the page's end and each
    // later one ends where the row before it starts.
    std::size_t end = format.pageSize;
    for (std::size_t row = 0; row < rows; ++row) {
        const std::size_t slot = page + format.dataPageHeaderSize() + 2 * row;
        const std::uint16_t offset = jet::read16(fileBytes, slot);
        // The flag bits are masked off, so a row that already has flags is still found by its
        // place.
        const std::size_t start = offset & jet::rowOffsetMask;
        if (start <= at - page && at - page < end) {
            const auto flagged = static_cast<std::uint16_t>(offset | flags);
            // The count is lowered only when the flag is newly set, so flagging the same row twice
            // does not count it twice.
            if ((flagged & jet::skippedRowFlag) && !(offset & jet::skippedRowFlag)) {
                // The page names its table by the page number of the definition, and multiplying
                // by the page size gives the definition's offset in the file.
                const std::size_t definition =
                    std::size_t{jet::read32(fileBytes, page + jet::ownerOffset)} * format.pageSize;
                const std::size_t tableRows = definition + format.table.rowCount;
                jet::write32(fileBytes, tableRows, jet::read32(fileBytes, tableRows) - 1);
            }
            // The old flags are kept and the new ones added; the place of the row stays the same.
            jet::write16(fileBytes, slot, flagged);
            testing::writeBytes(file, bytes);
            return;
        }
        // The start of this row is the end of the next one in the table, whether or not the row is
        // flagged.
        end = start;
    }
    FAIL() << "no row holds " << text;
}

// As Access writes them: a deleted row stays on its page with its slot flagged 0xC000; a row
// that outgrew its page leaves a pointer flagged 0x4000 behind and lives on another page, its
// slot flagged 0x8000 alone (in the Access files at hand every 0x4000 pointer names such a row).
// Neither a deleted row nor a pointer is a row of the table; the moved row is one, read where it
// lies.
TEST(DictionaryStoreTest, SkipsDeletedRowsAndForwardPointersAndReadsMovedRows) {
    const auto file = testing::writeTestDatabase(
        headwords("zazaki_words",
                  {{"1", "alpha"}, {"2", "deleted"}, {"3", "gamma"}, {"4", "pointer"}, {"5", "moved"}}) +
        meanings("Turkish_Meanings", {{"1", "first", "x"}, {"1", "erased", "y"}, {"1", "third", "z"}}));
    flagRowHolding(file, "deleted", 0xC000);
    flagRowHolding(file, "pointer", 0x4000);
    flagRowHolding(file, "moved", 0x8000);
    flagRowHolding(file, "erased", 0xC000);
    const auto store = openStore(ZazakiToTurkish, file);
    EXPECT_THAT(store->listHeadwords("%"), ElementsAre("alpha", "gamma", "moved"));
    EXPECT_EQ(store->findHeadwordId("deleted"), std::nullopt);
    EXPECT_EQ(store->findHeadwordId("moved"), 5);
    EXPECT_THAT(store->listMeanings(1), ElementsAre("first", "third"));
    EXPECT_EQ(store->findSampleStatement(1, "erased"), std::nullopt);
}

// A dictionary of many data pages in both tables, with deleted rows, pointers and moved rows spread
// over them and Memo values on page chains, so that a reading in parts cuts through all of them.
// The meanings of a wordID lie far apart, and headwords and meanings come again further down with
// other ids and samples: what a lookup answers then depends on the order of the rows.
class ThreadCountTest : public ::testing::TestWithParam<unsigned> {
protected:
    // The counts expected in OneThreadReadsEveryLiveRowInOrder are derived from this number and
    // from the divisors used below.
    static constexpr int headwordRows = 3000;

    // The flags are set before the first open, and the result of one thread is stored last, so
    // that it describes the finished file.
    static void SetUpTestSuite() {
        Rows words;
        Rows senses;
        for (int i = 0; i < headwordRows; ++i) {
            const std::string id = std::to_string(i);
            // Each 97th headword, beginning with 0, has no wordID, so some lookups for an id find
            // nothing.
            words.push_back({i % 97 == 0 ? "\\N" : id, "ser" + id + "\u00EA"});
            // Each 41st sample is a long Memo, which places page chains throughout the table.
            senses.push_back({id, "anlam" + id, i % 41 == 0 ? longSample(i) : "\u00F6rnek " + id});
        }
        for (int i = 0; i < headwordRows; ++i) {
            const std::string id = std::to_string(i);
            // Each tenth word comes again with an id 50000 higher, 300 rows in all. As the first
            // row with a word gives its id, the later row matters only where the first has no id
            // or is flagged out.
            if (i % 10 == 0) words.push_back({std::to_string(50000 + i), "ser" + id + "\u00EA"});
            // The second meaning of a word lies about 3000 rows after the first, so a reading in
            // parts will often find the two in different parts. Some rows lack the wordID and some
            // the sample.
            senses.push_back({i % 89 == 0 ? "\\N" : id, "ikinci" + id, i % 7 == 0 ? "\\N" : "ba\u015Fka " + id});
            // Repeats the first meaning's text with another sample. A lookup by text must still
            // give the sample of the earlier row, unless that row is deleted.
            if (i % 3 == 0) senses.push_back({id, "anlam" + id, "sonra " + id});
        }
        file_ = new std::filesystem::path(
            testing::writeTestDatabase(headwords("zazaki_words", words) + meanings("Turkish_Meanings", senses)));
        // Four deleted rows, and two pointers on the next line, take six headwords out of the
        // table. The two rows flagged 0x8000 after them remain.
        for (const int i : {5, 700, 1500, 2999}) flagRowHolding(*file_, "ser" + std::to_string(i), 0xC000);
        for (const int i : {6, 1501}) flagRowHolding(*file_, "ser" + std::to_string(i), 0x4000);
        for (const int i : {800, 2001}) flagRowHolding(*file_, "ser" + std::to_string(i), 0x8000);
        for (const int i : {10, 1200, 2400}) flagRowHolding(*file_, "anlam" + std::to_string(i), 0xC000);
        sequential_ = new std::string(snapshotWith(1));
    }
    static void TearDownTestSuite() {
        delete sequential_;
        delete file_;
    }

    // The text grows past 9000 bytes, more than two pages of 4096 bytes, and repeats its number so
    // that a piece from another row would show.
    static std::string longSample(int i) {
        std::string text;
        while (text.size() < 9000) text += "Ç\u00EA\u015F " + std::to_string(i) + " ";
        return text;
    }
    // Opens a new store for each call, so two snapshots of the same file can differ through the
    // number of threads alone.
    static std::string snapshotWith(unsigned threads) {
        DictionaryStore store(ZazakiToTurkish, "", *file_);
        store.open(threads);
        return testing::snapshotOf(store);
    }
    // The search moves on by one character after a hit, so overlapping hits count as well: "aa" is
    // in "aaa" twice.
    static std::size_t count(const std::string& text, const std::string& part) {
        std::size_t found = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
        return found;
    }

    static std::filesystem::path* file_;
    static std::string* sequential_;
};

std::filesystem::path* ThreadCountTest::file_ = nullptr;
std::string* ThreadCountTest::sequential_ = nullptr;

TEST_F(ThreadCountTest, OneThreadReadsEveryLiveRowInOrder) {
    EXPECT_EQ(count(*sequential_, "word "), headwordRows + headwordRows / 10 - 6);
    EXPECT_EQ(count(*sequential_, "word ser700\u00EA\n"), 1U);  // the later row with the same word
    EXPECT_EQ(count(*sequential_, "word ser700\u00EA\n id 50700\n"), 1U);
    EXPECT_EQ(count(*sequential_, "word ser701\u00EA\n id 701\n"), 1U);
    // A row that moved is read where it lies; each item of a text written twice has its own row.
    EXPECT_EQ(count(*sequential_, "word ser800\u00EA\n id 800\n"), 1U);
    EXPECT_EQ(count(*sequential_, "word ser800\u00EA\n id 50800\n"), 1U);
    EXPECT_EQ(count(*sequential_, "word ser2001\u00EA\n id 2001\n"), 1U);
    EXPECT_EQ(count(*sequential_, "word ser20\u00EA\n id 20\n"), 1U);
    EXPECT_EQ(count(*sequential_, "word ser20\u00EA\n id 50020\nword "), 1U);  // without meanings
    // The first meaning row of "ser1200ê" is deleted.
    EXPECT_EQ(count(*sequential_,
                    "word ser1200\u00EA\n id 1200\n meaning ikinci1200\n sample ba\u015Fka 1200\n"
                    " meaning anlam1200\n sample sonra 1200\n"),
              1U);
    EXPECT_EQ(count(*sequential_, "meaning anlam1201\n sample \u00F6rnek 1201\n meaning ikinci1201\n"), 1U);
    EXPECT_EQ(count(*sequential_, "sample " + longSample(41) + "\n"), 1U);
    EXPECT_EQ(count(*sequential_, "meaning anlam2400\n sample sonra 2400\n"), 1U);
    EXPECT_EQ(count(*sequential_,
                    "meaning ikinci2997\n sample ba\u015Fka 2997\n meaning anlam2997\n sample \u00F6rnek 2997\n"),
              1U);
}

// The whole snapshot is compared as one text, so a lost, doubled or misplaced row in a part fails
// here.
TEST_P(ThreadCountTest, BuildsTheSnapshotOfOneThread) { EXPECT_EQ(snapshotWith(GetParam()), *sequential_); }

INSTANTIATE_TEST_SUITE_P(Threads, ThreadCountTest, ::testing::Values(2U, 3U, 8U, 64U));

// The threads of an open end with it, whether it succeeds or fails.
TEST_F(ThreadCountTest, NoThreadOutlivesOpen) {
    // Taken after the suite's set-up, whose open has already ended, and right before the open
    // under test.
    const int before = testing::threadsOfThisProcess();
    ASSERT_GT(before, 0) << "/proc/self/status shows no thread count";
    DictionaryStore store(ZazakiToTurkish, "", *file_);
    store.open(8);
    // The store is still alive at this point, so threads that it kept for later use would be
    // counted.
    EXPECT_EQ(testing::threadsOfThisProcess(), before);
    // The missing meanings table is raised from a task, after the headword parts were read.
    const auto withoutMeanings = testing::writeTestDatabase(headwords("zazaki_words", {{"1", "a"}, {"2", "b"}}));
    EXPECT_EQ(tryOpen(ZazakiToTurkish, withoutMeanings, "", 8).number, 3078);
    EXPECT_EQ(testing::threadsOfThisProcess(), before);
}

// Each store is a snapshot of the file as it was when the store opened it.
TEST(DictionaryStoreTest, KeepsItsSnapshotAndRereadsTheFileWhenOpenedAgain) {
    const auto file = testing::writeTestDatabase(headwords("zazaki_words", {{"1", "old"}}) +
                                                 meanings("Turkish_Meanings", {{"1", "eski", "x"}}));
    const auto replacement = testing::writeTestDatabase(headwords("zazaki_words", {{"2", "new"}}) +
                                                        meanings("Turkish_Meanings", {{"2", "yeni", "y"}}));
    DictionaryStore store(ZazakiToTurkish, "", file);
    store.open();
    // Overwrites the file under the open store. The answers below must still be the old ones, so
    // none may be read from the file on demand.
    testing::writeBytes(file, testing::readBytes(replacement));
    EXPECT_THAT(store.listHeadwords("%"), ElementsAre("old"));
    EXPECT_THAT(store.listMeanings(1), ElementsAre("eski"));

    const auto second = openStore(ZazakiToTurkish, file);
    EXPECT_THAT(second->listHeadwords("%"), ElementsAre("new"));
    // The second store has read the new file by now, and the first must not have changed with it.
    EXPECT_THAT(store.listHeadwords("%"), ElementsAre("old"));

    // Opening again replaces the old snapshot: "old" is gone from the list and not merely joined
    // by "new".
    store.open();
    EXPECT_THAT(store.listHeadwords("%"), ElementsAre("new"));
    EXPECT_THAT(store.listMeanings(2), ElementsAre("yeni"));
}

TEST(DictionaryStoreTest, RefusesQueriesBeforeOpen) {
    // The constructor does not touch the file, so a missing one raises nothing here. A query
    // before open is a mistake in the program and raises logic_error, not the StoreError of a bad
    // file.
    const DictionaryStore store(ZazakiToTurkish, "", "never-opened.mdb");
    EXPECT_THROW(store.listHeadwords("%"), std::logic_error);
    EXPECT_THROW(store.listUnmarkedHeadwords("%"), std::logic_error);
}

struct CredentialCase {
    const char* name;
    std::string password;  // empty: the file has no password
    std::string credential;
    int error;  // -1: opens
};

class CredentialTest : public ::testing::TestWithParam<CredentialCase> {};

TEST_P(CredentialTest, OpensOnlyWithTheFilesPassword) {
    const CredentialCase& c = GetParam();
    // A file without a password gets no password line at all, which is not the same as a line with
    // an empty one.
    const std::string password = c.password.empty() ? "" : "password " + c.password + "\n";
    const auto file = testing::writeTestDatabase(password + emptyDictionary);
    // The description holds the tables of both directions, so a failure here comes from the
    // password and not from a missing table.
    for (const DictionaryDirection& direction : {ZazakiToTurkish, TurkishToZazaki}) {
        const OpenOutcome outcome = tryOpen(direction, file, c.credential);
        EXPECT_EQ(outcome.number, c.error);
        // The text is compared for the refused cases; a successful open leaves the description
        // empty.
        if (c.error == 3031) {
            EXPECT_EQ(outcome.description, "Not a valid password.");
        }
    }
}

// The refused credentials differ from the password in the last character, in case, or by one
// missing character, or are empty, so the comparison must be exact and cover the full length. A
// file without a password opens with any credential, as the last case shows.
INSTANTIATE_TEST_SUITE_P(Credentials, CredentialTest,
                         ::testing::Values(CredentialCase{"Right", "Zz4Tr9kLm2Qx7", "Zz4Tr9kLm2Qx7", -1},
                                           CredentialCase{"Wrong", "Zz4Tr9kLm2Qx7", "Zz4Tr9kLm2Qx8", 3031},
                                           CredentialCase{"OtherCase", "Zz4Tr9kLm2Qx7", "zz4tr9klm2qx7", 3031},
                                           CredentialCase{"Prefix", "Zz4Tr9kLm2Qx7", "Zz4Tr9kLm2Qx", 3031},
                                           CredentialCase{"Empty", "Zz4Tr9kLm2Qx7", "", 3031},
                                           CredentialCase{"NonAsciiRight", "\u015Fifre\u0131", "\u015Fifre\u0131", -1},
                                           CredentialCase{"NoPasswordEmpty", "", "", -1},
                                           CredentialCase{"NoPasswordAny", "", "anything at all", -1}),
                         [](const ::testing::TestParamInfo<CredentialCase>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// A file made for the failure: from a description, or written directly for damage.
struct FailureCase {
    const char* name;
    // A function and not a path: the cases are built when the tests are registered, and the file
    // should be written when its test runs.
    std::function<std::filesystem::path()> makeFile;
    int number;
    std::string description;  // with NAME standing for the path of the file opened
};

std::filesystem::path damagedCopy(std::size_t keepBytes, const std::string& tail = "") {
    const auto source = testing::writeTestDatabase(emptyDictionary);
    std::string bytes = testing::readBytes(source);
    // The smaller size is taken because resize would otherwise pad the file with zeros.
    // TrailingBytes passes 1 << 30 to keep the whole file and then adds one byte.
    bytes.resize(std::min(bytes.size(), keepBytes));
    bytes += tail;
    // The copy goes into a folder of its own, so that it can have the dictionary's usual file name
    // without overwriting the source.
    auto file = source.parent_path() / "damaged" / "Zozizaro.mdb";
    std::filesystem::create_directories(file.parent_path());
    testing::writeBytes(file, bytes);
    return file;
}

std::filesystem::path fileWithBytes(const std::string& bytes) {
    // This database is written just for its folder; its contents are not used.
    const auto source = testing::writeTestDatabase(emptyDictionary);
    auto file = source.parent_path() / "bytes" / "Zozizaro.mdb";
    std::filesystem::create_directories(file.parent_path());
    testing::writeBytes(file, bytes);
    return file;
}

std::string randomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // The fixed start value gives the same bytes in each run, so a failure can be repeated. The
    // unsigned state wraps around without undefined behaviour.
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245 + 12345;
        // The byte comes from the higher bits, because the low bits of such a generator repeat
        // after a short cycle. The first state is 3554416254, which shifted by 16 gives 54236, and
        // its low byte is 0xDC.
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

const std::string unrecognized = "Unrecognized database format 'NAME'.";

class OpenFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Opened with several threads, the file is checked and read in parts at once; the error is the
// one that the reading one after the other raises.
TEST_P(OpenFailureTest, RaisesTheEnginesErrorWithAnyNumberOfThreads) {
    const FailureCase& c = GetParam();
    const std::filesystem::path file = c.makeFile();
    std::string expected = c.description;
    // The path is known only once the file exists, so NAME is replaced here. Descriptions without
    // a file name stay as they are.
    if (const auto at = expected.find("NAME"); at != std::string::npos) expected.replace(at, 4, file.string());
    // The same file is opened once per thread count, and the failed store is gone before the next
    // try.
    for (const unsigned threads : {1U, 2U, 8U}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const OpenOutcome outcome = tryOpen(ZazakiToTurkish, file, "", threads);
        EXPECT_EQ(outcome.number, c.number);
        EXPECT_EQ(outcome.description, expected);
    }
}

// Whether malloc maps a block of 16 MiB on its own rather than taking it from the heap: it does
// beyond the open's limit for such blocks (4 MiB), and not below the usual one (32 MiB). The
// heap's free top is given back first, so that the block cannot be cut from it.
bool mapsABlockOfSixteenMiB() {
    malloc_trim(0);
    const std::size_t mappedBefore = mallinfo2().hblks;
    void* block = std::malloc(std::size_t{16} << 20);
    asm volatile("" : : "g"(block) : "memory");  // the block is used: the allocation stays
    const bool mapped = mallinfo2().hblks > mappedBefore;
    std::free(block);
    return mapped;
}

// However an open fails, it leaves malloc's settings for the process as the usual ones again.
TEST_P(OpenFailureTest, LeavesTheUsualMallocSettings) {
    const std::filesystem::path file = GetParam().makeFile();
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    if (!mapsABlockOfSixteenMiB()) GTEST_SKIP() << "malloc is not glibc's here (a sanitizer's)";
    EXPECT_EQ(tryOpen(ZazakiToTurkish, file, "", 2).number, GetParam().number);
    EXPECT_FALSE(mapsABlockOfSixteenMiB());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, OpenFailureTest,
    ::testing::Values(
        FailureCase{"MissingFile",
                    [] { return testing::writeTestDatabase(emptyDictionary).parent_path() / "absent.mdb"; }, 3024,
                    "Could not find file 'NAME'."},
        FailureCase{"Directory",
                    [] {
                        auto dir = testing::writeTestDatabase(emptyDictionary).parent_path() / "d" / "Zozizaro.mdb";
                        std::filesystem::create_directories(dir);
                        return dir;
                    },
                    3051,
                    "The database engine cannot open the file 'NAME'. It is already opened exclusively by another "
                    "user, or you need permission to view its data."},
        FailureCase{"ZeroBytes", [] { return fileWithBytes(""); }, 3343, unrecognized},
        FailureCase{"RandomBytes", [] { return fileWithBytes(randomBytes(std::size_t{3} * 4096)); }, 3343,
                    unrecognized},
        FailureCase{"TextFile", [] { return fileWithBytes(std::string(8192, 'a')); }, 3343, unrecognized},
        FailureCase{"OnlyTheHeader", [] { return damagedCopy(0x15); }, 3343, unrecognized},
        FailureCase{"OnePage", [] { return damagedCopy(4096); }, 3343, unrecognized},
        FailureCase{"TruncatedInAPage", [] { return damagedCopy(std::size_t{2} * 4096 + 100); }, 3343, unrecognized},
        FailureCase{"TrailingBytes", [] { return damagedCopy(1 << 30, "x"); }, 3343, unrecognized},
        FailureCase{"UnknownVersion",
                    [] {
                        std::string bytes = randomBytes(std::size_t{2} * 4096);
                        bytes.replace(0, 0x15, std::string("\0\1\0\0Standard Jet DB\0\x09", 0x15));
                        return fileWithBytes(bytes);
                    },
                    3343, unrecognized},
        FailureCase{"MissingHeadwordTable", [] { return testing::writeTestDatabase(meanings("Turkish_Meanings", {})); },
                    3078,
                    "The database engine cannot find the input table or query 'zazaki_words'. Make sure it exists "
                    "and that its name is spelled correctly."},
        FailureCase{"MissingMeaningsTable", [] { return testing::writeTestDatabase(headwords("zazaki_words", {})); },
                    3078,
                    "The database engine cannot find the input table or query 'Turkish_Meanings'. Make sure it "
                    "exists and that its name is spelled correctly."},
        FailureCase{
            "OtherDirectionsTablesOnly",
            [] { return testing::writeTestDatabase(headwords("turkish_words", {}) + meanings("zazaki_Meanings", {})); },
            3078,
            "The database engine cannot find the input table or query 'zazaki_words'. Make sure it exists "
            "and that its name is spelled correctly."},
        FailureCase{"MissingWord",
                    [] {
                        return testing::writeTestDatabase(table("zazaki_words", {"wordID long", "words text"}, {}) +
                                                          meanings("Turkish_Meanings", {}));
                    },
                    3265, "Item 'word' not found in table 'zazaki_words'."},
        FailureCase{"MissingWordId",
                    [] {
                        return testing::writeTestDatabase(table("zazaki_words", {"word text"}, {}) +
                                                          meanings("Turkish_Meanings", {}));
                    },
                    3265, "Item 'wordID' not found in table 'zazaki_words'."},
        FailureCase{"MissingSampleStatement",
                    [] {
                        return testing::writeTestDatabase(
                            headwords("zazaki_words", {}) +
                            table("Turkish_Meanings", {"wordID long", "meaning text"}, {}));
                    },
                    3265, "Item 'sampleStatement' not found in table 'Turkish_Meanings'."},
        FailureCase{"WordIdOfTextType",
                    [] {
                        return testing::writeTestDatabase(table("zazaki_words", {"wordID text", "word text"}, {}) +
                                                          meanings("Turkish_Meanings", {}));
                    },
                    3343, unrecognized},
        FailureCase{"WordIdOfMemoType",
                    [] {
                        return testing::writeTestDatabase(
                            headwords("zazaki_words", {}) +
                            table("Turkish_Meanings", {"wordID memo", "meaning text", "sampleStatement memo"}, {}));
                    },
                    3343, unrecognized},
        FailureCase{"WordOfDoubleType",
                    [] {
                        return testing::writeTestDatabase(table("zazaki_words", {"wordID long", "word double"}, {}) +
                                                          meanings("Turkish_Meanings", {}));
                    },
                    3343, unrecognized},
        FailureCase{"WordOfIntegerType",
                    [] {
                        return testing::writeTestDatabase(table("zazaki_words", {"wordID long", "word long"}, {}) +
                                                          meanings("Turkish_Meanings", {}));
                    },
                    3343, unrecognized}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(DictionaryStoreTest, NeverPutsTheCredentialIntoAnError) {
    const std::string credential = "Kx7Secret9Wq2";
    const auto withPassword = testing::writeTestDatabase("password Other1\n" + emptyDictionary);
    const auto withoutTables = testing::writeTestDatabase(headwords("turkish_words", {}));
    // Three ways to fail with the credential at hand: a wrong password, a missing table and a
    // missing file. Their messages are built from different details.
    for (const auto& file : {withPassword, withoutTables, withPassword.parent_path() / "absent.mdb"}) {
        const OpenOutcome outcome = tryOpen(ZazakiToTurkish, file, credential);
        // Without this check, a file that opened would pass, since its empty description contains
        // no credential.
        EXPECT_NE(outcome.number, -1);
        EXPECT_EQ(outcome.description.find(credential), std::string::npos) << outcome.description;
    }
}

// Files made by Access itself hold other tables: the dictionary's table is missing, and the
// file must be read far enough to say so.
class RealFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RealFileTest, ReportsTheMissingTable) {
    const std::filesystem::path file = std::filesystem::path(VELORIN_REALWORLD_DIR) / GetParam();
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is absent";
    for (const DictionaryDirection& direction : {ZazakiToTurkish, TurkishToZazaki}) {
        // The tables are looked for with a credential that was not chosen for these files, and the
        // result must still be the missing table, not a refused password.
        const OpenOutcome outcome = tryOpen(direction, file, "any");
        EXPECT_EQ(outcome.number, 3078) << outcome.description;
        // The message must name the headword table of the direction asked for, so the two rounds
        // expect different names.
        EXPECT_NE(outcome.description.find(std::string(direction.headwordTable)), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(AccessFiles, RealFileTest, ::testing::ValuesIn(testing::accessMadeFiles),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // The file name without its extension becomes the test's name, so it
                             // must be unique in the list and consist of letters, digits and
                             // underscores.
                             return std::filesystem::path(info.param).stem().string();
                         });

}  // namespace
}  // namespace velorin
