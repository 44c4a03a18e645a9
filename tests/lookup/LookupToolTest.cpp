// velorin-lookup run as a process in a working directory that holds a dictionary file.

#include "DictionaryDescription.h"
#include "RunProcess.h"

#include "store/DictionaryDirection.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TextRuleCases.h"
#include "tools/lookup/LookupArguments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace velorin {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

const testing::DirectionTables zazakiTables{
    ZazakiToTurkish,
    {{"1", "av"}, {"2", "ava"}, {"3", "ç"}},
    {{"1", "su", "Ez \"av\" şımena."}, {"1", "dere", "Çem\\\\dere\\tpêşt"}, {"2", "awe", "Awe serd a.\\nAwe\\r"}}};
const testing::DirectionTables turkishTables{
    TurkishToZazaki,
    {{"1", "su"}, {"2", "su (nia)"}, {"3", "sucuk"}},
    {{"1", "av", "Av germ a."}, {"2", "x", "y"}, {"3", "sucıq", "Sucıq weş o."}}};

const std::string dictionary = testing::dictionaryDescription({zazakiTables, turkishTables});

// The same dictionary with wordIDs of other Access number sizes in every table, written as
// such columns write them ("1.0", "1.00").
std::string dictionaryWithOtherIdSizes()
{
    testing::DirectionTables zazaki = zazakiTables;
    testing::DirectionTables turkish = turkishTables;
    zazaki.headwordIdType = "double";
    zazaki.meaningIdType = "integer";
    turkish.headwordIdType = "integer";
    turkish.meaningIdType = "decimal 10 2";
    for (testing::HeadwordRow& row : zazaki.headwords)
        row.wordId += ".0";
    for (testing::MeaningRow& row : turkish.meanings)
        row.wordId += ".00";
    return testing::dictionaryDescription({zazaki, turkish});
}

constexpr std::string_view credential = "Zr4kTq9mWb2Xe";

// A fresh working directory and an empty settings directory for each test.
class LookupToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string root = (fs::temp_directory_path() / "velorin-lookup-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(root.data()), nullptr);
        root_ = root;
        fs::create_directory(workingDirectory());
        fs::create_directory(configDirectory());
    }

    void TearDown() override { fs::remove_all(root_); }

    fs::path workingDirectory() const { return root_ / "work"; }
    fs::path configDirectory() const { return root_ / "config"; }

    void placeDictionary(const std::string& description)
    {
        fs::copy_file(velorin::testing::writeTestDatabase(description), workingDirectory() / "Zozizaro.mdb");
    }

    void setCredential(std::string_view value)
    {
        fs::create_directory(configDirectory() / "Velorin");
        std::ofstream(configDirectory() / "Velorin" / "Velorin.conf") << "[database]\ncredential=" << value << "\n";
    }

    testing::ProcessResult lookUp(const Arguments& arguments) const
    {
        return testing::runProcess(VELORIN_LOOKUP_TOOL, arguments, workingDirectory(), configDirectory());
    }

private:
    fs::path root_;
};

struct OutputCase {
    Arguments arguments;
    std::string out;
};

void PrintTo(const OutputCase& c, std::ostream* out)
{
    for (const std::string& argument : c.arguments)
        *out << "'" << argument << "' ";
}

class LookupToolOutputTest : public LookupToolTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(LookupToolOutputTest, PrintsWhatTheWindowWouldShow)
{
    placeDictionary(dictionary);
    const testing::ProcessResult result = lookUp(GetParam().arguments);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.status, 0);
}

const std::vector<OutputCase>& outputCases()
{
    static const std::vector<OutputCase> cases{
        OutputCase{{"zazaki-turkish", "av"},
                   "find: av\nwords:\n> av\n  ava\nheadword: av\nmeanings:\n> 1. su\n  2. dere\n"
                   "meaning: su\nsample: Ez \"av\" şımena.\n"},
        OutputCase{{"--word", "1", "turkish-zazaki", "su"},
                   "find: su\nwords:\n  su\n> sucuk\nheadword: sucuk\nmeanings:\n> 1. sucıq\n"
                   "meaning: sucıq\nsample: Sucıq weş o.\n"},
        OutputCase{{"zazaki-turkish", "-z"},
                   "find: -z\nwords:\nheadword: \nmeanings:\nmeaning: \nsample: \n"},
        OutputCase{{"--json", "zazaki-turkish", "av"},
                   "{\"find\": \"av\", \"words\": [\"av\", \"ava\"], \"selectedWord\": 0, \"headword\": \"av\", "
                   "\"meanings\": [\"1. su\", \"2. dere\"], \"selectedMeaning\": 0, \"meaning\": \"su\", "
                   "\"sample\": \"Ez \\\"av\\\" şımena.\"}\n"},
        OutputCase{{"--json", "--meaning", "1", "zazaki-turkish", "av"},
                   "{\"find\": \"av\", \"words\": [\"av\", \"ava\"], \"selectedWord\": 0, \"headword\": \"av\", "
                   "\"meanings\": [\"1. su\", \"2. dere\"], \"selectedMeaning\": 1, \"meaning\": \"dere\", "
                   "\"sample\": \"Çem\\\\dere\\tpêşt\"}\n"},
        OutputCase{{"--word", "1", "--json", "--meaning", "0", "zazaki-turkish", "av"},
                   "{\"find\": \"av\", \"words\": [\"av\", \"ava\"], \"selectedWord\": 1, \"headword\": \"ava\", "
                   "\"meanings\": [\"1. awe\"], \"selectedMeaning\": 0, \"meaning\": \"awe\", "
                   "\"sample\": \"Awe serd a.\\nAwe\\r\"}\n"},
        OutputCase{{"--json", "turkish-zazaki", "su"},
                   "{\"find\": \"su\", \"words\": [\"su\", \"sucuk\"], \"selectedWord\": 0, \"headword\": \"su\", "
                   "\"meanings\": [\"1. av\"], \"selectedMeaning\": 0, \"meaning\": \"av\", "
                   "\"sample\": \"Av germ a.\"}\n"},
        OutputCase{{"--json", "zazaki-turkish", "ç"},
                   "{\"find\": \"ç\", \"words\": [\"ç\"], \"selectedWord\": 0, \"headword\": \"ç\", "
                   "\"meanings\": [], \"selectedMeaning\": null, \"meaning\": \"\", \"sample\": \"\"}\n"},
        OutputCase{{"--json", "zazaki-turkish", ""},
                   "{\"find\": \"\", \"words\": [], \"selectedWord\": null, \"headword\": \"\", "
                   "\"meanings\": [], \"selectedMeaning\": null, \"meaning\": \"\", \"sample\": \"\"}\n"}};
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Lookups, LookupToolOutputTest, ::testing::ValuesIn(outputCases()));

class LookupToolIdSizesTest : public LookupToolTest, public ::testing::WithParamInterface<OutputCase> {};

// Double, Integer and Decimal wordIDs join headwords and meanings as Long ones do.
TEST_P(LookupToolIdSizesTest, LooksUpAsWithLongWordIds)
{
    placeDictionary(dictionaryWithOtherIdSizes());
    const testing::ProcessResult result = lookUp(GetParam().arguments);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Lookups, LookupToolIdSizesTest, ::testing::ValuesIn(outputCases()));

struct UsageCase {
    Arguments arguments;
    std::string message;  // the line before the usage
};

void PrintTo(const UsageCase& c, std::ostream* out)
{
    for (const std::string& argument : c.arguments)
        *out << "'" << argument << "' ";
}

class LookupToolUsageTest : public LookupToolTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(LookupToolUsageTest, PrintsTheUsageAndExitsWith64)
{
    placeDictionary(dictionary);
    const testing::ProcessResult result = lookUp(GetParam().arguments);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "velorin-lookup: " + GetParam().message + "\n" + std::string(lookupUsage));
    EXPECT_EQ(result.status, 64);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, LookupToolUsageTest,
    ::testing::Values(
        UsageCase{{}, "expected DIRECTION and FIND_TEXT"},
        UsageCase{{"zazaki-turkish"}, "expected DIRECTION and FIND_TEXT"},
        UsageCase{{"zazaki-turkish", "av", "ava"}, "expected DIRECTION and FIND_TEXT"},
        UsageCase{{"zazaki-turkish", "av", "--json"}, "expected DIRECTION and FIND_TEXT"},
        UsageCase{{"turkish", "av"}, "unknown direction 'turkish'"},
        UsageCase{{"--jsn", "zazaki-turkish", "av"}, "unknown option '--jsn'"},
        UsageCase{{"--word"}, "--word needs a value"},
        UsageCase{{"--word", "x", "zazaki-turkish", "av"}, "--word needs an index 0, 1, 2, ..., not 'x'"},
        UsageCase{{"--word", "-1", "zazaki-turkish", "av"}, "--word needs an index 0, 1, 2, ..., not '-1'"},
        UsageCase{{"--meaning", "1x", "zazaki-turkish", "av"}, "--meaning needs an index 0, 1, 2, ..., not '1x'"},
        UsageCase{{"--meaning", "", "zazaki-turkish", "av"}, "--meaning needs an index 0, 1, 2, ..., not ''"},
        // An index past the end of its list, after the lookup has filled it.
        UsageCase{{"--word", "2", "zazaki-turkish", "av"}, "there is no item 2 in the word list, which holds items 0 to 1"},
        UsageCase{{"--word", "0", "zazaki-turkish", "zz"}, "there is no item 0 in the word list, which is empty"},
        UsageCase{{"--meaning", "2", "zazaki-turkish", "av"}, "there is no item 2 in the meaning list, which holds items 0 to 1"},
        UsageCase{{"--word", "1", "--meaning", "1", "zazaki-turkish", "av"},
                  "there is no item 1 in the meaning list, which holds items 0 to 0"}));

// The items of the word list in the tool's text output.
std::vector<std::string> listedWords(const std::string& out)
{
    const std::size_t start = out.find("\nwords:\n");
    const std::size_t end = out.find("headword: ");
    std::vector<std::string> words;
    if (start == std::string::npos || end == std::string::npos)
        return words;
    for (std::size_t at = start + 8; at < end;) {
        const std::size_t lineEnd = out.find('\n', at);
        words.push_back(out.substr(at + 2, lineEnd - at - 2));
        at = lineEnd + 1;
    }
    return words;
}

class LookupToolOrderTest : public LookupToolTest, public ::testing::WithParamInterface<testing::OrderCase> {};

// The headwords are stored from the last to the first; "%" lists them all.
TEST_P(LookupToolOrderTest, ListsEveryHeadwordInTheAlphabetsOrder)
{
    const testing::OrderCase& c = GetParam();
    const DictionaryDirection& direction = testing::directionOf(c.alphabet);
    placeDictionary(testing::dictionaryDescription(
        {{direction, testing::numberedHeadwords({c.ascending.rbegin(), c.ascending.rend()}), {}}}));
    const testing::ProcessResult result =
        lookUp({direction == ZazakiToTurkish ? "zazaki-turkish" : "turkish-zazaki", "%"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(listedWords(result.out), c.ascending);
    EXPECT_EQ(result.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Alphabets, LookupToolOrderTest, ::testing::ValuesIn(testing::orderCases()),
                         [](const ::testing::TestParamInfo<testing::OrderCase>& info) { return std::string(info.param.name); });

class LookupToolMatchTest : public LookupToolTest, public ::testing::WithParamInterface<testing::MatchCase> {};

TEST_P(LookupToolMatchTest, ListsTheHeadwordInBothDirectionsWhenItMatches)
{
    const testing::MatchCase& c = GetParam();
    const std::vector<testing::HeadwordRow> rows = testing::numberedHeadwords({c.headword, "zz"});
    placeDictionary(testing::dictionaryDescription({{ZazakiToTurkish, rows, {}}, {TurkishToZazaki, rows, {}}}));
    for (const std::string direction : {"zazaki-turkish", "turkish-zazaki"}) {
        SCOPED_TRACE(direction);
        const testing::ProcessResult result = lookUp({direction, c.findText});
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(listedWords(result.out), c.listed ? Arguments{c.headword} : Arguments{});
        EXPECT_EQ(result.status, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FindTexts, LookupToolMatchTest, ::testing::ValuesIn(testing::matchCases()),
                         [](const ::testing::TestParamInfo<testing::MatchCase>& info) { return std::string(info.param.name); });

struct FindTextCase {
    const char* name;
    std::string argument;
    std::string findText;  // as the tool types it
    std::vector<std::string> words;
};

void PrintTo(const FindTextCase& c, std::ostream* out)
{
    *out << c.name;
}

class LookupToolFindTextTest : public LookupToolTest, public ::testing::WithParamInterface<FindTextCase> {};

// FIND_TEXT is typed as given, byte for byte; only ill-formed UTF-8 becomes U+FFFD.
TEST_P(LookupToolFindTextTest, TypesTheFindTextAsGiven)
{
    placeDictionary(testing::dictionaryDescription(
        {{ZazakiToTurkish, testing::numberedHeadwords({"av", "\uFEFFav", "\uFEFF\uFEFFav", "\uFFFDav"}), {}}}));
    const testing::ProcessResult result = lookUp({"zazaki-turkish", GetParam().argument});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "find: " + GetParam().findText);
    EXPECT_EQ(listedWords(result.out), GetParam().words);
    EXPECT_EQ(result.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, LookupToolFindTextTest,
    ::testing::Values(FindTextCase{"Plain", "av", "av", {"av"}},
                      FindTextCase{"LeadingByteOrderMark", "\xEF\xBB\xBF" "av", "\uFEFFav", {"\uFEFFav"}},
                      FindTextCase{"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF" "av", "\uFEFF\uFEFFav",
                                   {"\uFEFF\uFEFFav"}},
                      FindTextCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", "\uFEFF", {}},
                      FindTextCase{"IllFormedByte", "\xFF" "av", "\uFFFDav", {"\uFFFDav"}},
                      FindTextCase{"IllFormedByteAfterAByteOrderMark", "\xEF\xBB\xBF\xFF", "\uFEFF\uFFFD", {}}),
    [](const ::testing::TestParamInfo<FindTextCase>& info) { return std::string(info.param.name); });

// The dictionary's four tables as an Access designer makes them, inside a file that Access made.
TEST_F(LookupToolTest, LooksUpInADictionaryInsideAnAccessMadeFile)
{
    const fs::path file = fs::path(VELORIN_REALWORLD_DIR) / "dictionary-in-access-file.mdb";
    if (!fs::exists(file)) GTEST_SKIP() << file << " is absent";
    fs::copy_file(file, workingDirectory() / "Zozizaro.mdb");
    const testing::ProcessResult result = lookUp({"zazaki-turkish", "ab"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "find: ab\nwords:\n> abçwlqg\n  abjîmky\n  abkf\nheadword: abçwlqg\nmeanings:\n"
                          "> 1. anlam 857-0\n  2. anlam 857-1\nmeaning: anlam 857-0\nsample: Örnek cümle 857 0.\n");
    EXPECT_EQ(result.status, 0);
}

TEST_F(LookupToolTest, HelpPrintsTheUsage)
{
    const testing::ProcessResult result = lookUp({"--help"});
    EXPECT_EQ(result.out, lookupUsage);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

TEST_F(LookupToolTest, WithoutTheDictionaryReportsTheStoreError)
{
    for (const Arguments& arguments : {Arguments{"zazaki-turkish", "av"}, Arguments{"--json", "turkish-zazaki", ""}}) {
        const testing::ProcessResult result = lookUp(arguments);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "Error 3024: Could not find file 'Zozizaro.mdb'.\n");
        EXPECT_EQ(result.status, 2);
    }
}

TEST_F(LookupToolTest, PassesTheCredentialFromTheSettings)
{
    placeDictionary("password " + std::string(credential) + "\n" + dictionary);
    const Arguments arguments{"--json", "zazaki-turkish", "ava"};

    for (const std::string_view refused : {"", "zr4kTq9mWb2Xe", "Zr4kTq9mWb2X"}) {
        SCOPED_TRACE(refused);
        setCredential(refused);
        const testing::ProcessResult result = lookUp(arguments);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "Error 3031: Not a valid password.\n");
        EXPECT_EQ(result.status, 2);
    }

    setCredential(credential);
    const testing::ProcessResult result = lookUp(arguments);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("\"headword\": \"ava\""), std::string::npos) << result.out;
    EXPECT_EQ(result.status, 0);
}

TEST_F(LookupToolTest, WithoutASettingsFileTheCredentialIsEmpty)
{
    placeDictionary("password " + std::string(credential) + "\n" + dictionary);
    const testing::ProcessResult result = lookUp({"zazaki-turkish", "av"});
    EXPECT_EQ(result.err, "Error 3031: Not a valid password.\n");
    EXPECT_EQ(result.status, 2);
}

}  // namespace
}  // namespace velorin
