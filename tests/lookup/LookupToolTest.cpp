// velorin-lookup run as a process in a working directory that holds a dictionary file.

#include "store/DictionaryDirection.h"
#include "tests/support/DictionaryDescription.h"
#include "tests/support/ProgramSettings.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TextRuleCases.h"
#include "tools/lookup/LookupArguments.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::Arguments;

// Headword 1 has two meanings, 2 has one and 3 has none, so that the cases reach a full, a short
// and an empty meaning list. The description has its own escapes on top of those of C++: the dere
// sample reaches it with two backslashes and a backslash-t, and is stored with one backslash and a
// real tab. The text output prints it raw, the JSON output escapes it again.
const testing::DirectionTables zazakiTables{
    ZazakiToTurkish,
    {{"1", "av"}, {"2", "ava"}, {"3", "ç"}},
    {{"1", "su", "Ez \"av\" şımena."}, {"1", "dere", "Çem\\\\dere\\tpêşt"}, {"2", "awe", "Awe serd a.\\nAwe\\r"}}};
// "su (nia)" is a marked headword, which the word list leaves out: "su" lists su and sucuk, and
// --word 1 means sucuk. Its meaning "x" would show up only if the marked headword were selected.
const testing::DirectionTables turkishTables{
    TurkishToZazaki,
    {{"1", "su"}, {"2", "su (nia)"}, {"3", "sucuk"}},
    {{"1", "av", "Av germ a."}, {"2", "x", "y"}, {"3", "sucıq", "Sucıq weş o."}}};

// Built when the program starts, so it has to stand below the two tables: within one source file
// such objects are initialised in the order of their definitions.
const std::string dictionary = testing::dictionaryDescription({zazakiTables, turkishTables});

// The same dictionary with wordIDs of other Access number sizes in every table, written as
// such columns write them ("1.0", "1.00").
std::string dictionaryWithOtherIdSizes() {
    // Copies, because the shared tables also serve the tests with Long wordIDs.
    testing::DirectionTables zazaki = zazakiTables;
    testing::DirectionTables turkish = turkishTables;
    zazaki.headwordIdType = "double";
    zazaki.meaningIdType = "integer";
    turkish.headwordIdType = "integer";
    turkish.meaningIdType = "decimal 10 2";
    // The two tables of a direction now write the same ID differently: Zazaki headword "1.0"
    // belongs to meaning "1", and Turkish headword "1" to meaning "1.00". A lookup that joined
    // them by their text would find no meanings.
    for (testing::HeadwordRow& row : zazaki.headwords) row.wordId += ".0";
    for (testing::MeaningRow& row : turkish.meanings) row.wordId += ".00";
    return testing::dictionaryDescription({zazaki, turkish});
}

// The credential tests lock the dictionary with this value. It needs a letter in front and more
// than one character, because the refused variants change the case of its first letter and drop
// its last character.
constexpr std::string_view credential = "Zr4kTq9mWb2Xe";

// A fresh working directory and an empty settings directory for each test.
class LookupToolTest : public ::testing::Test {
protected:
    // mkdtemp replaces the six X in place, so it needs a writable string. root_ is set only after
    // it has succeeded; if the assertion fails, the test body does not run and TearDown finds an
    // empty path.
    void SetUp() override {
        std::string root = (fs::temp_directory_path() / "velorin-lookup-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(root.data()), nullptr);
        root_ = root;
        fs::create_directory(workingDirectory());
        fs::create_directory(configDirectory());
    }

    void TearDown() override { fs::remove_all(root_); }

    // The process runs in the first directory and takes its settings from the second, which keeps
    // the dictionary and the credential of one test away from the others.
    fs::path workingDirectory() const { return root_ / "work"; }
    fs::path configDirectory() const { return root_ / "config"; }

    // The tool opens a file of this name in its working directory when no --database is given.
    // copy_file throws if the target exists, so a test can place one dictionary only.
    void placeDictionary(const std::string& description) {
        fs::copy_file(velorin::testing::writeTestDatabase(description), workingDirectory() / "Zozizaro.mdb");
    }

    // A later call has to replace the value of an earlier one; the test of refused credentials
    // calls this in a loop.
    void setCredential(std::string_view value) { testing::writeCredential(configDirectory(), value); }

    // Runs the tool as a process of its own and returns its standard output, its standard error
    // and its exit status. Standard input is not supplied here; runBatch does that.
    testing::ProcessResult lookUp(const Arguments& arguments) const {
        return testing::runProcess(VELORIN_LOOKUP_TOOL, arguments, workingDirectory(), configDirectory());
    }

private:
    // Empty until SetUp has made the directory.
    fs::path root_;
};

struct OutputCase {
    Arguments arguments;
    // The whole standard output, compared byte for byte.
    std::string out;
    int status;  // 0 when the word list has an item, 1 when it is empty
};

void PrintTo(const OutputCase& c, std::ostream* out) { testing::printArguments(c.arguments, out); }

// The fixture derives from a plain test, which TEST_F uses directly, so the parameter comes in
// through WithParamInterface and not through TestWithParam.
class LookupToolOutputTest : public LookupToolTest, public ::testing::WithParamInterface<OutputCase> {};

// Standard error has to stay empty with status 1 too: an empty word list is a result, not an
// error.
TEST_P(LookupToolOutputTest, PrintsWhatTheWindowWouldShow) {
    placeDictionary(dictionary);
    const testing::ProcessResult result = lookUp(GetParam().arguments);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.status, GetParam().status);
}

// Two suites share these cases, one with Long wordIDs and one with other number sizes, so the
// output must not depend on how an ID is stored. The static vector is built on the first call and
// stays alive for both. "av" finds av and ava, because a find text matches the start of a
// headword, while the one-character "ç" has to be the whole of it. The text form ends a sample
// with a line feed of its own, so the sample of ava ends in "\r\n".
const std::vector<OutputCase>& outputCases() {
    static const std::vector<OutputCase> cases{
        OutputCase{{"zazaki-turkish", "av"},
                   "find: av\nwords:\n> av\n  ava\nheadword: av\nmeanings:\n> 1. su\n  2. dere\n"
                   "meaning: su\nsample: Ez \"av\" şımena.\n",
                   0},
        OutputCase{{"--word", "1", "turkish-zazaki", "su"},
                   "find: su\nwords:\n  su\n> sucuk\nheadword: sucuk\nmeanings:\n> 1. sucıq\n"
                   "meaning: sucıq\nsample: Sucıq weş o.\n",
                   0},
        OutputCase{{"zazaki-turkish", "--", "-z"}, "find: -z\nwords:\nheadword: \nmeanings:\nmeaning: \nsample: \n", 1},
        OutputCase{{"--json", "zazaki-turkish", "av"},
                   "{\"find\": \"av\", \"words\": [\"av\", \"ava\"], \"selectedWord\": 0, \"headword\": \"av\", "
                   "\"meanings\": [\"1. su\", \"2. dere\"], \"selectedMeaning\": 0, \"meaning\": \"su\", "
                   "\"sample\": \"Ez \\\"av\\\" şımena.\"}\n",
                   0},
        OutputCase{{"--json", "--meaning", "1", "zazaki-turkish", "av"},
                   "{\"find\": \"av\", \"words\": [\"av\", \"ava\"], \"selectedWord\": 0, \"headword\": \"av\", "
                   "\"meanings\": [\"1. su\", \"2. dere\"], \"selectedMeaning\": 1, \"meaning\": \"dere\", "
                   "\"sample\": \"Çem\\\\dere\\tpêşt\"}\n",
                   0},
        OutputCase{{"--word", "1", "--json", "--meaning", "0", "zazaki-turkish", "av"},
                   "{\"find\": \"av\", \"words\": [\"av\", \"ava\"], \"selectedWord\": 1, \"headword\": \"ava\", "
                   "\"meanings\": [\"1. awe\"], \"selectedMeaning\": 0, \"meaning\": \"awe\", "
                   "\"sample\": \"Awe serd a.\\nAwe\\r\"}\n",
                   0},
        OutputCase{{"--json", "turkish-zazaki", "su"},
                   "{\"find\": \"su\", \"words\": [\"su\", \"sucuk\"], \"selectedWord\": 0, \"headword\": \"su\", "
                   "\"meanings\": [\"1. av\"], \"selectedMeaning\": 0, \"meaning\": \"av\", "
                   "\"sample\": \"Av germ a.\"}\n",
                   0},
        OutputCase{{"--json", "zazaki-turkish", "ç"},
                   "{\"find\": \"ç\", \"words\": [\"ç\"], \"selectedWord\": 0, \"headword\": \"ç\", "
                   "\"meanings\": [], \"selectedMeaning\": null, \"meaning\": \"\", \"sample\": \"\"}\n",
                   0},
        OutputCase{{"--json", "zazaki-turkish", ""},
                   "{\"find\": \"\", \"words\": [], \"selectedWord\": null, \"headword\": \"\", "
                   "\"meanings\": [], \"selectedMeaning\": null, \"meaning\": \"\", \"sample\": \"\"}\n",
                   1},
        // Options stand anywhere and take their values after "=" as well.
        OutputCase{{"zazaki-turkish", "av", "--json", "--meaning=1"},
                   "{\"find\": \"av\", \"words\": [\"av\", \"ava\"], \"selectedWord\": 0, \"headword\": \"av\", "
                   "\"meanings\": [\"1. su\", \"2. dere\"], \"selectedMeaning\": 1, \"meaning\": \"dere\", "
                   "\"sample\": \"Çem\\\\dere\\tpêşt\"}\n",
                   0},
        OutputCase{{"zazaki-turkish", "--word=1", "av"},
                   "find: av\nwords:\n  av\n> ava\nheadword: ava\nmeanings:\n> 1. awe\n"
                   "meaning: awe\nsample: Awe serd a.\nAwe\r\n",
                   0},
        OutputCase{{"--", "zazaki-turkish", "--json"},
                   "find: --json\nwords:\nheadword: \nmeanings:\nmeaning: \nsample: \n",
                   1}};
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Lookups, LookupToolOutputTest, ::testing::ValuesIn(outputCases()));

// A suite of its own, so that the same cases can run over another dictionary.
class LookupToolIdSizesTest : public LookupToolTest, public ::testing::WithParamInterface<OutputCase> {};

// Double, Integer and Decimal wordIDs join headwords and meanings as Long ones do.
TEST_P(LookupToolIdSizesTest, LooksUpAsWithLongWordIds) {
    placeDictionary(dictionaryWithOtherIdSizes());
    const testing::ProcessResult result = lookUp(GetParam().arguments);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, GetParam().out);
    EXPECT_EQ(result.status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Lookups, LookupToolIdSizesTest, ::testing::ValuesIn(outputCases()));

struct UsageCase {
    Arguments arguments;
    std::string message;  // the line that names the problem
};

void PrintTo(const UsageCase& c, std::ostream* out) { testing::printArguments(c.arguments, out); }

class LookupToolUsageTest : public LookupToolTest, public ::testing::WithParamInterface<UsageCase> {};

// One line for the problem and one that points to --help, which alone prints the usage.
TEST_P(LookupToolUsageTest, NamesTheProblemPointsToTheHelpAndExitsWith64) {
    placeDictionary(dictionary);
    const testing::ProcessResult result = lookUp(GetParam().arguments);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "velorin-lookup: " + GetParam().message + "\nTry 'velorin-lookup --help'.\n");
    EXPECT_EQ(result.status, 64);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, LookupToolUsageTest,
    ::testing::Values(
        UsageCase{{}, "expected DIRECTION and FIND_TEXT"},
        UsageCase{{"zazaki-turkish"}, "expected DIRECTION and FIND_TEXT"},
        UsageCase{{"zazaki-turkish", "av", "ava"}, "unexpected argument 'ava'"},
        UsageCase{{"zazaki-turkish", "--", "av", "-x", "y"}, "unexpected argument '-x'"},
        UsageCase{{"zazaki-turkish", "av", "O'Neil"}, "unexpected argument 'O'\\''Neil'"},
        UsageCase{{"zazaki-turkish", "av", "a\xFF"}, "unexpected argument 'a'$'\\377'''"},
        UsageCase{{"zazaki-turkish", "av", "--json=yes"}, "option '--json' takes no value"},
        UsageCase{{"-x", "zazaki-turkish", "av"}, "unknown option '-x'"},
        UsageCase{{"zazaki-turkish", "av", "--word"}, "--word needs a value"},
        UsageCase{{"--database=", "zazaki-turkish", "av"}, "--database needs a file name"},
        UsageCase{{"--batch", "zazaki-turkish", "av"},
                  "unexpected argument 'av'; --batch reads the find texts from standard input"},
        UsageCase{{"--batch"}, "expected DIRECTION"},
        UsageCase{{"--batch", "--word", "1", "zazaki-turkish"}, "--word and --meaning do not go with --batch"},
        UsageCase{{"--entries", "--meaning", "0", "zazaki-turkish", "av"},
                  "--word and --meaning do not go with --entries"},
        UsageCase{{"turkish", "av"}, "unknown direction 'turkish'"},
        UsageCase{{"--jsn", "zazaki-turkish", "av"}, "unknown option '--jsn'"},
        UsageCase{{"--word"}, "--word needs a value"},
        UsageCase{{"--word", "x", "zazaki-turkish", "av"}, "--word needs an index 0, 1, 2, ..., not 'x'"},
        UsageCase{{"--word", "-1", "zazaki-turkish", "av"}, "--word needs an index 0, 1, 2, ..., not '-1'"},
        UsageCase{{"--meaning", "1x", "zazaki-turkish", "av"}, "--meaning needs an index 0, 1, 2, ..., not '1x'"},
        UsageCase{{"--meaning", "", "zazaki-turkish", "av"}, "--meaning needs an index 0, 1, 2, ..., not ''"},
        // An index past the end of its list, after the lookup has filled it.
        UsageCase{{"--word", "2", "zazaki-turkish", "av"},
                  "there is no item 2 in the word list, which holds items 0 to 1"},
        UsageCase{{"--word", "0", "zazaki-turkish", "zz"}, "there is no item 0 in the word list, which is empty"},
        UsageCase{{"--meaning", "2", "zazaki-turkish", "av"},
                  "there is no item 2 in the meaning list, which holds items 0 to 1"},
        UsageCase{{"--word", "1", "--meaning", "1", "zazaki-turkish", "av"},
                  "there is no item 1 in the meaning list, which holds items 0 to 0"}));

// The items of the word list in the tool's text output.
std::vector<std::string> listedWords(const std::string& out) {
    // The line feed in front ties the match to a whole line "words:". The text up to "headword: "
    // is the list, so a headword that itself holds "headword: " or a line feed cannot be read back
    // by this function.
    const std::size_t start = out.find("\nwords:\n");
    const std::size_t end = out.find("headword: ");
    std::vector<std::string> words;
    // Output without the two marks, such as that of a failed run, counts as an empty list; callers
    // check standard error or the status to tell the two apart.
    if (start == std::string::npos || end == std::string::npos) return words;
    // 8 is the length of "\nwords:\n". With an empty list the headword line follows at once, so at
    // equals end and the loop does not run.
    for (std::size_t at = start + 8; at < end;) {
        const std::size_t lineEnd = out.find('\n', at);
        // Each item has two characters in front, "> " for the selected one and two blanks for the
        // others. For "> av" the line is four characters long, so two are taken from the third on:
        // "av".
        words.push_back(out.substr(at + 2, lineEnd - at - 2));
        at = lineEnd + 1;
    }
    return words;
}

class LookupToolOrderTest : public LookupToolTest, public ::testing::WithParamInterface<testing::OrderCase> {};

// The headwords are stored from the last to the first; "%" lists them all.
TEST_P(LookupToolOrderTest, ListsEveryHeadwordInTheAlphabetsOrder) {
    const testing::OrderCase& c = GetParam();
    const DictionaryDirection& direction = testing::directionOf(c.alphabet);
    // With the rows in reverse, the order of the file cannot pass for the sorted order. The file
    // holds only the direction under test, so the lookup must not need the tables of the other.
    placeDictionary(testing::dictionaryDescription(
        {{direction, testing::numberedHeadwords({c.ascending.rbegin(), c.ascending.rend()}), {}}}));
    const testing::ProcessResult result =
        lookUp({direction == ZazakiToTurkish ? "zazaki-turkish" : "turkish-zazaki", "%"});
    EXPECT_EQ(result.err, "");
    // The whole list is compared, so a headword that is lost or listed twice fails as well as one
    // out of place.
    EXPECT_EQ(listedWords(result.out), c.ascending);
    EXPECT_EQ(result.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Alphabets, LookupToolOrderTest, ::testing::ValuesIn(testing::orderCases()),
                         [](const ::testing::TestParamInfo<testing::OrderCase>& info) {
                             return std::string(info.param.name);
                         });

class LookupToolMatchTest : public LookupToolTest, public ::testing::WithParamInterface<testing::MatchCase> {};

TEST_P(LookupToolMatchTest, ListsTheHeadwordInBothDirectionsWhenItMatches) {
    const testing::MatchCase& c = GetParam();
    // "zz" is in the file to catch a match that is too wide: the expected list is the case's
    // headword alone or nothing.
    const std::vector<testing::HeadwordRow> rows = testing::numberedHeadwords({c.headword, "zz"});
    placeDictionary(testing::dictionaryDescription({{ZazakiToTurkish, rows, {}}, {TurkishToZazaki, rows, {}}}));
    for (const std::string direction : {"zazaki-turkish", "turkish-zazaki"}) {
        SCOPED_TRACE(direction);
        // There is no "--" before the find text, so a case whose text began with "-" would be read
        // as an option.
        const testing::ProcessResult result = lookUp({direction, c.findText});
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(listedWords(result.out), c.listed ? Arguments{c.headword} : Arguments{});
        EXPECT_EQ(result.status, c.listed ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(FindTexts, LookupToolMatchTest, ::testing::ValuesIn(testing::matchCases()),
                         [](const ::testing::TestParamInfo<testing::MatchCase>& info) {
                             return std::string(info.param.name);
                         });

struct FindTextCase {
    const char* name;
    // The raw bytes of the argument, which need not be well-formed UTF-8.
    std::string argument;
    std::string findText;  // as the tool types it
    std::vector<std::string> words;
};

void PrintTo(const FindTextCase& c, std::ostream* out) { *out << c.name; }

class LookupToolFindTextTest : public LookupToolTest, public ::testing::WithParamInterface<FindTextCase> {};

// FIND_TEXT is typed as given, byte for byte; only ill-formed UTF-8 becomes U+FFFD.
TEST_P(LookupToolFindTextTest, TypesTheFindTextAsGiven) {
    placeDictionary(testing::dictionaryDescription(
        {{ZazakiToTurkish, testing::numberedHeadwords({"av", "\uFEFFav", "\uFEFF\uFEFFav", "\uFFFDav"}), {}}}));
    const testing::ProcessResult result = lookUp({"zazaki-turkish", GetParam().argument});
    EXPECT_EQ(result.err, "");
    // The first line echoes the find text, which shows the mended text even where no headword
    // matches.
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "find: " + GetParam().findText);
    EXPECT_EQ(listedWords(result.out), GetParam().words);
    EXPECT_EQ(result.status, GetParam().words.empty() ? 1 : 0);
}

// The literals are split after the hex escapes because "\xFFav" would take the a as a further hex
// digit. A lone U+FEFF lists nothing: it is one character and so would have to be a whole
// headword.
INSTANTIATE_TEST_SUITE_P(
    Arguments, LookupToolFindTextTest,
    ::testing::Values(FindTextCase{"Plain", "av", "av", {"av"}},
                      FindTextCase{"LeadingByteOrderMark",
                                   "\xEF\xBB\xBF"
                                   "av",
                                   "\uFEFFav",
                                   {"\uFEFFav"}},
                      FindTextCase{"TwoByteOrderMarks",
                                   "\xEF\xBB\xBF\xEF\xBB\xBF"
                                   "av",
                                   "\uFEFF\uFEFFav",
                                   {"\uFEFF\uFEFFav"}},
                      FindTextCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", "\uFEFF", {}},
                      FindTextCase{"IllFormedByte",
                                   "\xFF"
                                   "av",
                                   "\uFFFDav",
                                   {"\uFFFDav"}},
                      FindTextCase{"IllFormedByteAfterAByteOrderMark", "\xEF\xBB\xBF\xFF", "\uFEFF\uFFFD", {}}),
    [](const ::testing::TestParamInfo<FindTextCase>& info) { return std::string(info.param.name); });

// The dictionary's four tables as an Access designer makes them, inside a file that Access made.
TEST_F(LookupToolTest, LooksUpInADictionaryInsideAnAccessMadeFile) {
    const fs::path file = fs::path(VELORIN_REALWORLD_DIR) / "dictionary-in-access-file.mdb";
    // The file may be missing from a checkout, in which case the test is skipped and does not
    // fail.
    if (!fs::exists(file)) GTEST_SKIP() << file << " is absent";
    // The tool works on a copy under its default name and leaves the original alone.
    fs::copy_file(file, workingDirectory() / "Zozizaro.mdb");
    const testing::ProcessResult result = lookUp({"zazaki-turkish", "ab"});
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "find: ab\nwords:\n> abçwlqg\n  abjîmky\n  abkf\nheadword: abçwlqg\nmeanings:\n"
              "> 1. anlam 857-0\n  2. anlam 857-1\nmeaning: anlam 857-0\nsample: Örnek cümle 857 0.\n");
    EXPECT_EQ(result.status, 0);
}

TEST_F(LookupToolTest, HelpAndVersionPrintOnStandardOutput) {
    for (const Arguments& arguments : {Arguments{"--help"}, Arguments{"-h"}, Arguments{"zazaki-turkish", "av", "-h"}}) {
        const testing::ProcessResult result = lookUp(arguments);
        EXPECT_EQ(result.out, lookupUsage());
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
    // The line that names the directions, as they are spelled on the command line.
    EXPECT_NE(lookupUsage().find("\n  DIRECTION         zazaki-turkish or turkish-zazaki\n  FIND_TEXT "),
              std::string::npos);
    const testing::ProcessResult version = lookUp({"--version"});
    EXPECT_EQ(version.out, "velorin-lookup 1.0\n");
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.status, 0);
}

TEST_F(LookupToolTest, WithoutTheDictionaryReportsTheStoreErrorNamingTheFileWithItsFolder) {
    const std::string error =
        "velorin-lookup: Error 3024: Could not find file '" + (workingDirectory() / "Zozizaro.mdb").string() + "'.\n";
    // No dictionary is placed. An empty find text opens the file all the same and so fails too,
    // and a relative --database is reported with the working directory in front, like the default
    // name.
    for (const Arguments& arguments : {Arguments{"zazaki-turkish", "av"}, Arguments{"--json", "turkish-zazaki", ""},
                                       Arguments{"--database", "Zozizaro.mdb", "zazaki-turkish", "av"}}) {
        const testing::ProcessResult result = lookUp(arguments);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, error);
        EXPECT_EQ(result.status, 2);
    }
}

TEST_F(LookupToolTest, ReadsTheDatabaseOptionsFile) {
    // The working directory gets no Zozizaro.mdb, so a tool that ignored the option would fail
    // with error 3024. The option is tried with its value as the next argument and after "=".
    const fs::path file = velorin::testing::writeTestDatabase(dictionary, "Other.mdb");
    for (const Arguments& arguments : {Arguments{"--database", file.string(), "zazaki-turkish", "ava"},
                                       Arguments{"zazaki-turkish", "ava", "--database=" + file.string()}}) {
        const testing::ProcessResult result = lookUp(arguments);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(listedWords(result.out), Arguments{"ava"});
        EXPECT_EQ(result.status, 0);
    }
}

TEST_F(LookupToolTest, PassesTheCredentialFromTheSettings) {
    // The password line in front of the description locks the database that is written from it.
    placeDictionary("password " + std::string(credential) + "\n" + dictionary);
    const Arguments arguments{"--json", "zazaki-turkish", "ava"};

    // An empty value, one with the first letter in the other case and one without the last
    // character: the credential has to match in case and in full length.
    for (const std::string_view refused : {"", "zr4kTq9mWb2Xe", "Zr4kTq9mWb2X"}) {
        SCOPED_TRACE(refused);
        setCredential(refused);
        const testing::ProcessResult result = lookUp(arguments);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "velorin-lookup: Error 3031: Not a valid password.\n");
        EXPECT_EQ(result.status, 2);
    }

    // The same locked file now opens, so the refusals above came from the credential alone. Only a
    // part of the output is checked, because other tests cover its form.
    setCredential(credential);
    const testing::ProcessResult result = lookUp(arguments);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("\"headword\": \"ava\""), std::string::npos) << result.out;
    EXPECT_EQ(result.status, 0);
}

// setCredential is not called, so the settings directory stays empty. The locked file is refused
// with the same error as for a stored empty credential.
TEST_F(LookupToolTest, WithoutASettingsFileTheCredentialIsEmpty) {
    placeDictionary("password " + std::string(credential) + "\n" + dictionary);
    const testing::ProcessResult result = lookUp({"zazaki-turkish", "av"});
    EXPECT_EQ(result.err, "velorin-lookup: Error 3031: Not a valid password.\n");
    EXPECT_EQ(result.status, 2);
}

// The first call writes the cache of the dictionary's snapshot into XDG_CACHE_HOME, and later
// ones answer the same from it; --no-cache and [cache] enabled=false read the file and write none.
TEST_F(LookupToolTest, KeepsTheCacheUnlessToldNotTo) {
    placeDictionary(dictionary);
    const fs::path cacheHome = workingDirectory() / "cache";
    const auto callWith = [&](Arguments arguments) {
        arguments.insert(arguments.end(), {"--json", "zazaki-turkish", "av"});
        return testing::runProcess(VELORIN_LOOKUP_TOOL, arguments, workingDirectory(), configDirectory(),
                                   {{"XDG_CACHE_HOME", cacheHome.string()}});
    };
    const auto cachesKept = [&] {
        return fs::exists(cacheHome / "velorin")
                   ? std::distance(fs::directory_iterator(cacheHome / "velorin"), fs::directory_iterator())
                   : 0;
    };
    const testing::ProcessResult answer = lookUp({"--json", "zazaki-turkish", "av"});
    ASSERT_EQ(answer.status, 0);

    testing::writeSettings(configDirectory(), "[cache]\nenabled=false\n");
    EXPECT_EQ(callWith({}).out, answer.out);
    EXPECT_EQ(cachesKept(), 0);
    testing::writeSettings(configDirectory(), "");
    EXPECT_EQ(callWith({"--no-cache"}).out, answer.out);
    EXPECT_EQ(cachesKept(), 0);
    for (int call = 0; call < 2; ++call) {
        const testing::ProcessResult result = callWith({});
        EXPECT_EQ(result.out, answer.out);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(cachesKept(), 1);
    }
}

// Like lookUp, but with the given text as the standard input of the process. It is no member of
// the fixture, so the tests pass both directories in.
testing::ProcessResult runBatch(const fs::path& workingDirectory, const fs::path& configDirectory,
                                const Arguments& arguments, const std::string& input) {
    return testing::runProcessWithInput(VELORIN_LOOKUP_TOOL, arguments, input, workingDirectory, configDirectory);
}

// Each line of standard input is answered by the line that --json prints for it alone, the find
// text kept as it is but for the line ending; nothing found is no failure of the batch.
TEST_F(LookupToolTest, BatchAnswersEachLineAsASingleCallWould) {
    placeDictionary(dictionary);
    // Blanks at either end, a wildcard, an empty line and a text that looks like an option are
    // among them, as these are what a line reader could trim, skip or misread.
    const std::vector<std::string> findTexts{"av", "", " av", "%", "ç", "zz", "-z", "a_a", "av "};
    for (const Arguments& options :
         {Arguments{}, Arguments{"--ignore-accents"}, Arguments{"--in-meanings"}, Arguments{"--entries"}}) {
        SCOPED_TRACE(options.empty() ? "plain" : options[0]);
        std::string input;
        std::string expected;
        for (const std::string& findText : findTexts) {
            input += findText + "\n";
            // The expected output is put together from single calls and not written out, so the
            // two ways of calling cannot drift apart. "--" lets "-z" pass as a find text here; a
            // batch line needs no such mark.
            Arguments single = options;
            single.insert(single.end(), {"--json", "zazaki-turkish", "--", findText});
            const testing::ProcessResult answer = lookUp(single);
            EXPECT_EQ(answer.err, "");
            // The status of the single call is left out on purpose: a find text without a match
            // gives 1 alone, while the batch ends with 0.
            expected += answer.out;
        }
        Arguments batch = options;
        // --json is not passed, as --batch prints JSON lines without it.
        batch.insert(batch.end(), {"--batch", "zazaki-turkish"});
        const testing::ProcessResult result = runBatch(workingDirectory(), configDirectory(), batch, input);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.status, 0);
    }
}

TEST_F(LookupToolTest, BatchTakesOnlyTheLineEndingOffAndMendsIllFormedText) {
    placeDictionary(dictionary);
    // What follows the echoed find text on a line that found nothing.
    const std::string emptyAnswer =
        "\"words\": [], \"selectedWord\": null, \"headword\": \"\", \"meanings\": [], "
        "\"selectedMeaning\": null, \"meaning\": \"\", \"sample\": \"\"}\n";
    // A Windows line ending, blanks kept, a last line without an ending, ill-formed UTF-8.
    const testing::ProcessResult result = runBatch(workingDirectory(), configDirectory(), {"--batch", "zazaki-turkish"},
                                                   "ava\r\n  \n\xFF"
                                                   "a\nç");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "{\"find\": \"ava\", \"words\": [\"ava\"], \"selectedWord\": 0, \"headword\": \"ava\", "
              "\"meanings\": [\"1. awe\"], \"selectedMeaning\": 0, \"meaning\": \"awe\", \"sample\": \"Awe serd "
              "a.\\nAwe\\r\"}\n"
              "{\"find\": \"  \", " +
                  emptyAnswer + "{\"find\": \"\uFFFDa\", " + emptyAnswer +
                  "{\"find\": \"ç\", \"words\": [\"ç\"], \"selectedWord\": 0, \"headword\": \"ç\", \"meanings\": [], "
                  "\"selectedMeaning\": null, \"meaning\": \"\", \"sample\": \"\"}\n");
    EXPECT_EQ(result.status, 0);

    // No input means no lines, hence no output; it is not one empty find text, which would get an
    // answer.
    const testing::ProcessResult none =
        runBatch(workingDirectory(), configDirectory(), {"--batch", "zazaki-turkish"}, "");
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.status, 0);
}

// --entries gives, for every headword of the word list, what the JSON Lines export writes.
TEST_F(LookupToolTest, EntriesAreTheExportsJsonLinesOfTheListedHeadwords) {
    placeDictionary(dictionary);
    // These strings are compared with the output of the export tool first and with that of
    // --entries afterwards, so the two tools are held to the same text.
    const std::string av =
        "{\"headword\": \"av\", \"meanings\": [{\"meaning\": \"su\", \"sample\": \"Ez \\\"av\\\" şımena.\"}, "
        "{\"meaning\": \"dere\", \"sample\": \"Çem\\\\dere\\tpêşt\"}]}";
    const std::string ava =
        "{\"headword\": \"ava\", \"meanings\": [{\"meaning\": \"awe\", \"sample\": \"Awe serd a.\\nAwe\\r\"}]}";
    const std::string cee = "{\"headword\": \"ç\", \"meanings\": []}";

    // "-" in place of a file name sends the export to standard output.
    const testing::ProcessResult exported = testing::runProcess(
        VELORIN_EXPORT_TOOL, {"--format", "jsonl", "zazaki-turkish", "-"}, workingDirectory(), configDirectory());
    // The comparison below makes sense only if the export ran, so the test stops here otherwise
    // and shows the tool's message.
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, av + "\n" + ava + "\n" + cee + "\n");

    // The entries stand in one array with ", " between them, where the export writes one on each
    // line. Without a match the array is empty and the status is 1, as in the plain lookup.
    const struct {
        std::string findText;
        std::string entries;
        int status;
    } cases[] = {{"%", av + ", " + ava + ", " + cee, 0}, {"av", av + ", " + ava, 0}, {"ç", cee, 0}, {"zz", "", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.findText);
        const testing::ProcessResult result = lookUp({"--entries", "--json", "zazaki-turkish", c.findText});
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, "{\"find\": \"" + c.findText + "\", \"entries\": [" + c.entries + "]}\n");
        EXPECT_EQ(result.status, c.status);
    }

    // In the text form each line of a sample is indented by two blanks, also after a line feed
    // inside it: the second line of ava's sample becomes "  Awe" and keeps its carriage return.
    const testing::ProcessResult text = lookUp({"--entries", "zazaki-turkish", "av"});
    EXPECT_EQ(text.out,
              "find: av\nav\n  1. su\n  Ez \"av\" şımena.\n  2. dere\n  Çem\\dere\tpêşt\nava\n  1. awe\n"
              "  Awe serd a.\n  Awe\r\n");
    EXPECT_EQ(text.status, 0);
}

// A headword listed twice is one entry, as in the export.
// "dewe" in two rows with one meaning text and samples of their own, and "Dewe", a headword of
// its own: each item of the word list shows its own row, in a selection, in the entries and in
// the search of the meanings, which lists both items of a text when one of them holds the find
// text.
TEST_F(LookupToolTest, EachItemOfAHeadwordWrittenTwiceShowsItsOwnRow) {
    placeDictionary(testing::dictionaryDescription({{ZazakiToTurkish,
                                                     {{"1", "dewe"}, {"2", "Dewe"}, {"3", "dewe"}},
                                                     {{"1", "köy", "Dewa ma."},
                                                      {"2", "deve", "Dewe vaşi wena."},
                                                      {"3", "köy", "Dewe d\u00EArî ya."},
                                                      {"3", "bucak", ""}}}}));
    const std::string second =
        "\"words\": [\"dewe\", \"dewe\", \"Dewe\"], \"selectedWord\": 1, \"headword\": "
        "\"dewe\", \"meanings\": [\"1. köy\", \"2. bucak\"], \"selectedMeaning\": 0, "
        "\"meaning\": \"köy\", \"sample\": \"Dewe d\u00EArî ya.\"}\n";
    EXPECT_EQ(lookUp({"--json", "--word", "1", "zazaki-turkish", "dew"}).out, "{\"find\": \"dew\", " + second);
    EXPECT_EQ(lookUp({"--json", "--word", "1", "--ignore-accents", "zazaki-turkish", "dew"}).out,
              "{\"find\": \"dew\", " + second);
    EXPECT_EQ(lookUp({"--json", "--word", "0", "zazaki-turkish", "dew"}).out,
              "{\"find\": \"dew\", \"words\": [\"dewe\", \"dewe\", \"Dewe\"], \"selectedWord\": 0, \"headword\": "
              "\"dewe\", \"meanings\": [\"1. köy\"], \"selectedMeaning\": 0, \"meaning\": \"köy\", \"sample\": "
              "\"Dewa ma.\"}\n");
    EXPECT_EQ(lookUp({"--json", "--word", "1", "--in-meanings", "zazaki-turkish", "bucak"}).out,
              "{\"find\": \"bucak\", \"words\": [\"dewe\", \"dewe\"], \"selectedWord\": 1, \"headword\": \"dewe\", "
              "\"meanings\": [\"1. köy\", \"2. bucak\"], \"selectedMeaning\": 0, \"meaning\": \"köy\", \"sample\": "
              "\"Dewe d\u00EArî ya.\"}\n");
    EXPECT_EQ(lookUp({"--entries", "--json", "zazaki-turkish", "dew"}).out,
              "{\"find\": \"dew\", \"entries\": [{\"headword\": \"dewe\", \"meanings\": [{\"meaning\": \"köy\", "
              "\"sample\": \"Dewa ma.\"}]}, {\"headword\": \"dewe\", \"meanings\": [{\"meaning\": \"köy\", "
              "\"sample\": \"Dewe d\u00EArî ya.\"}, {\"meaning\": \"bucak\", \"sample\": \"\"}]}, {\"headword\": "
              "\"Dewe\", \"meanings\": [{\"meaning\": \"deve\", \"sample\": \"Dewe vaşi wena.\"}]}]}\n");
    EXPECT_EQ(lookUp({"--entries", "zazaki-turkish", "dew"}).out,
              "find: dew\ndewe\n  1. köy\n  Dewa ma.\ndewe\n  1. köy\n  Dewe d\u00EArî ya.\n  2. bucak\nDewe\n"
              "  1. deve\n  Dewe vaşi wena.\n");
}

struct FoldCase {
    std::string findText;
    std::vector<std::string> listed;
};

void PrintTo(const FoldCase& c, std::ostream* out) { *out << "'" << c.findText << "'"; }

// Some headwords differ from one another only in their marks, such as sikandin and şikandin: a
// fold of only one side of the comparison would miss one of the two. "ç" is there for the find
// texts of one character.
const std::vector<std::string> foldHeadwords{"cak",      "ceneke",   "çok",      "destnimêj", "ışık", "İstanbul",
                                             "ogretmen", "öğretmen", "sikandin", "şikandin",  "Zêrî", "ç"};

class LookupToolFoldTest : public LookupToolTest, public ::testing::WithParamInterface<FoldCase> {};

// The find text and each headword are compared without accents and case, in both directions of
// the fold: a plain letter finds the accented one and an accented letter the plain one.
TEST_P(LookupToolFoldTest, IgnoreAccentsMatchesBothSidesFolded) {
    const std::vector<testing::HeadwordRow> rows = testing::numberedHeadwords(foldHeadwords);
    placeDictionary(testing::dictionaryDescription({{ZazakiToTurkish, rows, {}}, {TurkishToZazaki, rows, {}}}));
    for (const std::string direction : {"zazaki-turkish", "turkish-zazaki"}) {
        SCOPED_TRACE(direction);
        // "--" ends the options, so that an empty text or one with a wildcard is passed on as it
        // is.
        const testing::ProcessResult result = lookUp({"--ignore-accents", direction, "--", GetParam().findText});
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(listedWords(result.out), GetParam().listed);
        EXPECT_EQ(result.status, GetParam().listed.empty() ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FindTexts, LookupToolFoldTest,
    ::testing::Values(FoldCase{"cok", {"çok"}}, FoldCase{"ÇOK", {"çok"}},
                      FoldCase{"sikandin", {"sikandin", "şikandin"}}, FoldCase{"şikandin", {"sikandin", "şikandin"}},
                      FoldCase{"destnimej", {"destnimêj"}}, FoldCase{"ogretmen", {"ogretmen", "öğretmen"}},
                      FoldCase{"öğretmen", {"ogretmen", "öğretmen"}}, FoldCase{"isik", {"ışık"}},
                      FoldCase{"ISIK", {"ışık"}}, FoldCase{"IŞIK", {"ışık"}}, FoldCase{"istanbul", {"İstanbul"}},
                      FoldCase{"ıstanbul", {"İstanbul"}}, FoldCase{"zeri", {"Zêrî"}}, FoldCase{"ZÊRÎ", {"Zêrî"}},
                      FoldCase{"çêneke", {"ceneke"}},
                      // A one-character find text is a whole headword; "%" and "_" keep their meaning.
                      FoldCase{"c", {"ç"}}, FoldCase{"c_k", {"cak", "çok"}}, FoldCase{"%nimej", {"destnimêj"}},
                      FoldCase{"_", {"ç"}}, FoldCase{"co", {"çok"}}, FoldCase{"cokk", {}}, FoldCase{"", {}}));

// The counterpart of the cases above: çok is among the headwords, but "cok" finds it only with the
// option.
TEST_F(LookupToolTest, WithoutIgnoreAccentsTheAccentsCount) {
    placeDictionary(testing::dictionaryDescription({{ZazakiToTurkish, testing::numberedHeadwords(foldHeadwords), {}}}));
    const testing::ProcessResult result = lookUp({"zazaki-turkish", "cok"});
    EXPECT_EQ(listedWords(result.out), Arguments{});
    EXPECT_EQ(result.status, 1);
}

// The rest of the lookup is the window's: the first match is selected and its meaning shown.
TEST_F(LookupToolTest, IgnoreAccentsShowsTheFirstMatchAsTheWindowWould) {
    // çok is stored first, yet cok is listed first and selected, because c comes before ç in the
    // alphabet. Its meaning "x" belongs to wordID 2, so a lookup that went by the position in the
    // list would show the meaning "çok" instead.
    placeDictionary(testing::dictionaryDescription(
        {{ZazakiToTurkish, {{"1", "çok"}, {"2", "cok"}}, {{"1", "çok", "Çok sağ ol."}, {"2", "x", ""}}}}));
    const testing::ProcessResult result = lookUp({"--json", "--ignore-accents", "zazaki-turkish", "COK"});
    EXPECT_EQ(result.out,
              "{\"find\": \"COK\", \"words\": [\"cok\", \"çok\"], \"selectedWord\": 0, \"headword\": \"cok\", "
              "\"meanings\": [\"1. x\"], \"selectedMeaning\": 0, \"meaning\": \"x\", \"sample\": \"\"}\n");
    EXPECT_EQ(result.status, 0);
}

struct MeaningsCase {
    // Either empty or --ignore-accents, which is what PrintTo relies on for its wording.
    Arguments options;
    std::string findText;
    std::vector<std::string> listed;
};

void PrintTo(const MeaningsCase& c, std::ostream* out) {
    *out << "'" << c.findText << "'" << (c.options.empty() ? "" : " ignoring accents");
}

class LookupToolMeaningsTest : public LookupToolTest, public ::testing::WithParamInterface<MeaningsCase> {};

// The word list holds, in headword order, the headwords whose meanings or sample sentences hold
// the find text, compared as the lookup compares (case, the Turkish i).
TEST_P(LookupToolMeaningsTest, ListsTheHeadwordsWhoseMeaningsHoldTheFindText) {
    // The wordIDs run against the alphabet, av having 1 and adır 2, so a list in ID order would
    // fail. bê has no meanings and is not listed even for "%". Both Turkish headwords mean "awe",
    // but one of them is marked.
    placeDictionary(testing::dictionaryDescription({
        {ZazakiToTurkish,
         {{"1", "av"}, {"2", "adır"}, {"3", "aw"}, {"4", "zon"}, {"5", "bê"}},
         {{"1", "su", "Ez av şımena."}, {"2", "ateş", "Adır germ o."}, {"3", "İçme Suyu", "Sıcak."}, {"4", "dil", ""}}},
        {TurkishToZazaki, {{"1", "su"}, {"2", "su (nia)"}}, {{"1", "awe", ""}, {"2", "awe", ""}}},
    }));
    const MeaningsCase& c = GetParam();
    // "awe" is the one find text meant for the Turkish tables; the others search the Zazaki ones.
    const std::string direction = c.findText == "awe" ? "turkish-zazaki" : "zazaki-turkish";
    Arguments arguments = c.options;
    arguments.insert(arguments.end(), {"--in-meanings", direction, "--", c.findText});
    const testing::ProcessResult result = lookUp(arguments);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(listedWords(result.out), c.listed);
    EXPECT_EQ(result.status, c.listed.empty() ? 1 : 0);
}

// The find text may stand inside a text, unlike in a headword lookup: "su" finds av by its meaning
// "su" and aw by "İçme Suyu". "germ" occurs only in a sample sentence, and "a_e" matches the start
// of "ateş". Without the option ı and i stay different letters, so "sicak" misses "Sıcak.". An
// empty find text lists nothing here too.
INSTANTIATE_TEST_SUITE_P(
    FindTexts, LookupToolMeaningsTest,
    ::testing::Values(MeaningsCase{{}, "su", {"av", "aw"}}, MeaningsCase{{}, "SU", {"av", "aw"}},
                      MeaningsCase{{}, "içme", {"aw"}}, MeaningsCase{{}, "İÇME", {"aw"}},
                      MeaningsCase{{}, "germ", {"adır"}}, MeaningsCase{{}, "ateş", {"adır"}},
                      MeaningsCase{{}, "ates", {}}, MeaningsCase{{"--ignore-accents"}, "ates", {"adır"}},
                      MeaningsCase{{}, "sicak", {}}, MeaningsCase{{"--ignore-accents"}, "sicak", {"aw"}},
                      MeaningsCase{{}, "a_e", {"adır"}}, MeaningsCase{{}, "%", {"adır", "av", "aw", "zon"}},
                      MeaningsCase{{}, "", {}}, MeaningsCase{{}, "yok", {}},
                      // The marked headword stays out of the list as in the window.
                      MeaningsCase{{}, "awe", {"su"}}));

}  // namespace
}  // namespace velorin
