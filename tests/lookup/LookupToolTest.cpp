// velorin-lookup run as a process in a working directory that holds a dictionary file.

#include "DictionaryDescription.h"
#include "RunProcess.h"

#include "store/DictionaryDirection.h"
#include "tests/support/TestDatabase.h"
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

const std::string dictionary = testing::dictionaryDescription({
    {ZazakiToTurkish,
     {{"1", "av"}, {"2", "ava"}, {"3", "ç"}},
     {{"1", "su", "Ez \"av\" şımena."}, {"1", "dere", "Çem\\\\dere\\tpêşt"}, {"2", "awe", "Awe serd a.\\nAwe\\r"}}},
    {TurkishToZazaki,
     {{"1", "su"}, {"2", "su (nia)"}, {"3", "sucuk"}},
     {{"1", "av", "Av germ a."}, {"2", "x", "y"}, {"3", "sucıq", "Sucıq weş o."}}},
});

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

INSTANTIATE_TEST_SUITE_P(
    Lookups, LookupToolOutputTest,
    ::testing::Values(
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
                   "\"meanings\": [], \"selectedMeaning\": null, \"meaning\": \"\", \"sample\": \"\"}\n"}));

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
