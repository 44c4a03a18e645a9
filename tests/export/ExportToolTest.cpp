// velorin-export's command line, its errors and its files, run as a process.

#include "StarDictFiles.h"
#include "Workspace.h"

#include "store/DictionaryDirection.h"
#include "tests/support/DictionaryDescription.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProgramSettings.h"
#include "tests/support/TestDatabase.h"
#include "tools/export/ExportArguments.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::Arguments;
using testing::ProcessResult;

const std::string dictionary = testing::dictionaryDescription({
    {ZazakiToTurkish,
     {{"1", "av"}, {"2", "Av"}, {"3", "ava"}},
     {{"1", "su", "Ez \"av\" şımena."},
      {"1", "dere", "Çem\\\\dere\\tpêşt"},
      {"2", "Awe", ""},
      {"3", "awe", "Awe serd a."}}},
    {TurkishToZazaki, {{"1", "su"}}, {{"1", "av", "Av germ a."}}},
});

// The text of a dictd entry: the bytes its index line points at, if it has one.
std::optional<std::string> dictdEntry(const std::string& index, const std::string& dict, const std::string& key) {
    const auto number = [](const std::string& digits) {
        constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::size_t value = 0;
        for (const char digit : digits) value = value * 64 + alphabet.find(digit);
        return value;
    };
    std::istringstream lines(index);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string word, offset, size;
        std::getline(fields, word, '\t');
        std::getline(fields, offset, '\t');
        std::getline(fields, size, '\t');
        if (word == key) return dict.substr(number(offset), number(size));
    }
    return std::nullopt;
}

class ExportToolTest : public ::testing::Test {
protected:
    void placeDictionary(const std::string& description) const {
        workspace.placeDictionary(testing::writeTestDatabase(description));
    }

    fs::path output(const std::string& name) const { return workspace.root() / name; }

    // The files in the folder, by name.
    static std::vector<std::string> filesIn(const fs::path& folder) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A folder for the PATH that holds only a program named dictzip with the shell script's text.
    fs::path programsWithDictzip(const std::string& script) const {
        fs::path folder = workspace.root() / "programs";
        fs::create_directories(folder);
        std::ofstream(folder / "dictzip") << "#!/bin/sh\n" << script << "\n";
        fs::permissions(folder / "dictzip", fs::perms::owner_all);
        return folder;
    }

    testing::Workspace workspace;
};

struct UsageCase {
    Arguments arguments;
    std::string message;  // the line that names the problem
};

void PrintTo(const UsageCase& c, std::ostream* out) { testing::printArguments(c.arguments, out); }

class ExportUsageTest : public ExportToolTest, public ::testing::WithParamInterface<UsageCase> {};

// One line for the problem and one that points to --help, which alone prints the usage.
TEST_P(ExportUsageTest, NamesTheProblemPointsToTheHelpAndExitsWith64) {
    placeDictionary(dictionary);
    const ProcessResult result = workspace.exportDictionary(GetParam().arguments);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "velorin-export: " + GetParam().message + "\nTry 'velorin-export --help'.\n");
    EXPECT_EQ(result.status, 64);
    EXPECT_EQ(filesIn(workspace.workingDirectory()), std::vector<std::string>{"Zozizaro.mdb"});
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ExportUsageTest,
    ::testing::Values(UsageCase{{}, "expected DIRECTION and OUTPUT"},
                      UsageCase{{"zazaki-turkish"}, "expected DIRECTION and OUTPUT"},
                      UsageCase{{"zazaki-turkish", "out", "more"}, "unexpected argument 'more'"},
                      UsageCase{{"--format=\x80", "zazaki-turkish", "out"}, "unknown format ''$'\\200'''"},
                      UsageCase{{"zazaki-turkish", "out", "--format"}, "--format needs a value"},
                      UsageCase{{"--format=xml", "zazaki-turkish", "out"}, "unknown format 'xml'"},
                      UsageCase{{"--help=yes"}, "option '--help' takes no value"},
                      UsageCase{{"-x", "zazaki-turkish", "out"}, "unknown option '-x'"},
                      UsageCase{{"--database=", "zazaki-turkish", "out"}, "--database needs a file name"},
                      UsageCase{{"--", "--format", "zazaki-turkish"}, "unknown direction '--format'"},
                      UsageCase{{"zazaki", "out"}, "unknown direction 'zazaki'"},
                      UsageCase{{"zazaki-turkish", ""}, "OUTPUT may not be empty"},
                      UsageCase{{"--format", "xml", "zazaki-turkish", "out"}, "unknown format 'xml'"},
                      UsageCase{{"--format", "StarDict", "zazaki-turkish", "out"}, "unknown format 'StarDict'"},
                      UsageCase{{"--format"}, "--format needs a value"},
                      UsageCase{{"--database"}, "--database needs a value"},
                      UsageCase{{"--json", "zazaki-turkish", "out"}, "unknown option '--json'"}));

TEST_F(ExportToolTest, HelpAndVersionPrintOnStandardOutput) {
    for (const Arguments& arguments : {Arguments{"--help"}, Arguments{"-h"}, Arguments{"zazaki-turkish", "--help"}}) {
        const ProcessResult result = workspace.exportDictionary(arguments);
        EXPECT_EQ(result.out, exportUsage());
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 0);
    }
    // The line that names the directions, as they are spelled on the command line.
    EXPECT_NE(exportUsage().find("\n  DIRECTION        zazaki-turkish or turkish-zazaki\n  OUTPUT "),
              std::string::npos);
    const ProcessResult version = workspace.exportDictionary({"--version"});
    EXPECT_EQ(version.out, "velorin-export 1.0\n");
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.status, 0);
}

// Options may stand anywhere, with their values after "=" or in the next argument.
TEST_F(ExportToolTest, TakesOptionsAnywhere) {
    placeDictionary(dictionary);
    for (const Arguments& arguments :
         {Arguments{"zazaki-turkish", "-", "--format", "jsonl"}, Arguments{"zazaki-turkish", "--format=jsonl", "-"},
          Arguments{"--database=Zozizaro.mdb", "zazaki-turkish", "--format", "jsonl", "--", "-"}}) {
        const ProcessResult result = workspace.exportDictionary(arguments);
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(result.out.starts_with("{\"headword\": \"av\"")) << result.out;
        EXPECT_EQ(result.status, 0);
    }
}

// A database error is reported as velorin-lookup reports it, and nothing is written.
struct StoreErrorCase {
    std::string description;  // the working directory's Zozizaro.mdb; none when empty
    std::string credential;
    Arguments databaseOption;
    std::string error;  // WORK stands for the working directory
};

void PrintTo(const StoreErrorCase& c, std::ostream* out) { *out << c.error; }

class ExportStoreErrorTest : public ExportToolTest, public ::testing::WithParamInterface<StoreErrorCase> {};

TEST_P(ExportStoreErrorTest, ReportsTheErrorAsTheLookupToolDoesAndWritesNothing) {
    const StoreErrorCase& c = GetParam();
    if (!c.description.empty()) placeDictionary(c.description);
    workspace.setCredential(c.credential);
    std::string error = c.error;
    if (const std::size_t at = error.find("WORK"); at != std::string::npos)
        error.replace(at, 4, workspace.workingDirectory().string());

    for (const Arguments& format : {Arguments{}, Arguments{"--format", "jsonl"}}) {
        Arguments arguments = format;
        arguments.insert(arguments.end(), c.databaseOption.begin(), c.databaseOption.end());
        arguments.insert(arguments.end(), {"turkish-zazaki", output("out").string()});
        const ProcessResult result = workspace.exportDictionary(arguments);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "velorin-export: " + error);
        EXPECT_EQ(result.status, 2);
        EXPECT_FALSE(fs::exists(output("out")));
    }
    if (c.databaseOption.empty()) {
        const ProcessResult lookup = workspace.lookUp({"turkish-zazaki", "su"});
        EXPECT_EQ(lookup.err, "velorin-lookup: " + error);
        EXPECT_EQ(lookup.status, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Databases, ExportStoreErrorTest,
    ::testing::Values(
        StoreErrorCase{"", "", {}, "Error 3024: Could not find file 'WORK/Zozizaro.mdb'.\n"},
        StoreErrorCase{
            dictionary, "", {"--database", "elsewhere.mdb"}, "Error 3024: Could not find file 'WORK/elsewhere.mdb'.\n"},
        StoreErrorCase{dictionary,
                       "",
                       {"--database=../work/./elsewhere.mdb"},
                       "Error 3024: Could not find file 'WORK/elsewhere.mdb'.\n"},
        StoreErrorCase{
            "password Zr4kTq9mWb2Xe\n" + dictionary, "zr4kTq9mWb2Xe", {}, "Error 3031: Not a valid password.\n"},
        StoreErrorCase{
            testing::dictionaryDescription({{ZazakiToTurkish, {{"1", "av"}}, {{"1", "su", "x"}}}}),
            "",
            {},
            "Error 3078: The database engine cannot find the input table or query 'turkish_words'. Make sure "
            "it exists and that its name is spelled correctly.\n"}));

// A dictionary file that is there but cannot be read is Access's 3051, not a missing file.
TEST_F(ExportToolTest, AFileThatCannotBeReadIsError3051InBothTools) {
    const fs::path file = workspace.workingDirectory() / "Zozizaro.mdb";
    const std::string error = "Error 3051: The database engine cannot open the file '" + file.string() +
                              "'. It is already opened exclusively by another user, or you need permission to view "
                              "its data.\n";
    std::vector<std::string> kinds{"a folder"};
    fs::create_directory(file);
    // Permissions do not hold root back.
    if (geteuid() != 0) kinds.push_back("a file without read permission");
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        if (kind != "a folder") {
            fs::remove(file);
            placeDictionary(dictionary);
            fs::permissions(file, fs::perms::none);
        }
        const ProcessResult exported = workspace.exportDictionary({"--format", "jsonl", "zazaki-turkish", "-"});
        EXPECT_EQ(exported.out, "");
        EXPECT_EQ(exported.err, "velorin-export: " + error);
        EXPECT_EQ(exported.status, 2);
        const ProcessResult lookedUp = workspace.lookUp({"zazaki-turkish", "av"});
        EXPECT_EQ(lookedUp.out, "");
        EXPECT_EQ(lookedUp.err, "velorin-lookup: " + error);
        EXPECT_EQ(lookedUp.status, 2);
    }
}

TEST_F(ExportToolTest, ReadsTheDatabaseOptionsFileWithTheSettingsCredential) {
    const fs::path file = testing::writeTestDatabase("password Zr4kTq9mWb2Xe\n" + dictionary, "Other.mdb");
    workspace.setCredential("Zr4kTq9mWb2Xe");
    const ProcessResult result =
        workspace.exportDictionary({"--database", file.string(), "zazaki-turkish", output("out").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const testing::StarDictFiles files = testing::readStarDict(output("out"), "zazaki-turkish");
    EXPECT_EQ(files.ifo.at("bookname"), "Zazaki-Tırki (Other.mdb)");
    EXPECT_EQ(files.records.size(), 3U);
}

// The .ifo tells what the dictionary is and where it comes from; the web and mail addresses are
// the about window's, where the settings hold them, and are left out where they do not.
TEST_F(ExportToolTest, TheInfoGivesTheDescriptionTheDateAndTheAboutAddresses) {
    placeDictionary(dictionary);
    const std::string database = (workspace.workingDirectory() / "Zozizaro.mdb").string();
    const std::regex day(R"(\d{4}\.\d{2}\.\d{2})");

    const ProcessResult plain = workspace.exportDictionary({"zazaki-turkish", output("plain").string()});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // Without settings, the addresses that the about window shows: the project's own.
    const testing::StarDictFiles projectAddresses = testing::readStarDict(output("plain"), "zazaki-turkish");
    EXPECT_EQ(projectAddresses.ifo.at("description"), "Zazaki to Turkish, from " + database);
    EXPECT_TRUE(std::regex_match(projectAddresses.ifo.at("date"), day)) << projectAddresses.ifo.at("date");
    EXPECT_EQ(projectAddresses.ifo.at("website"), "https://velorin.example.org");
    EXPECT_EQ(projectAddresses.ifo.at("email"), "velorin@example.org");

    testing::writeSettings(
        workspace.configDirectory(),
        "[about]\nwebAddress=https://zazaki.example.org\nmailAddress=mailto:ali@example.org?subject=Velorin\n");
    const ProcessResult addressed = workspace.exportDictionary({"turkish-zazaki", output("addressed").string()});
    ASSERT_EQ(addressed.status, 0) << addressed.err;
    const testing::StarDictFiles withAddresses = testing::readStarDict(output("addressed"), "turkish-zazaki");
    EXPECT_EQ(withAddresses.ifo.at("description"), "Turkish to Zazaki, from " + database);
    EXPECT_EQ(withAddresses.ifo.at("website"), "https://zazaki.example.org");
    EXPECT_EQ(withAddresses.ifo.at("email"), "ali@example.org");

    const ProcessResult dictd =
        workspace.exportDictionary({"--format", "dictd", "turkish-zazaki", output("dictd").string()});
    ASSERT_EQ(dictd.status, 0) << dictd.err;
    const std::string dictdText = testing::readGzip(output("dictd") / "turkish-zazaki.dict.dz");
    const std::string index = testing::readBytes(output("dictd") / "turkish-zazaki.index");
    EXPECT_EQ(dictdEntry(index, dictdText, "00-database-url"), "https://zazaki.example.org\n");
    // As dictfmt lays its url entry out.
    if (testing::findProgram("dictfmt")) {
        const ProcessResult made = testing::runProcess(
            {"sh", "-c",
             "printf ':av:su\\n' | dictfmt -j -u https://zazaki.example.org -s x --utf8 --allchars formatted"},
            {}, workspace.root());
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(dictdEntry(testing::readBytes(output("formatted.index")),
                             testing::readBytes(output("formatted.dict")), "00-database-url"),
                  "https://zazaki.example.org\n");
    }

    // A deployment that gives no web address gets no url entry.
    testing::writeSettings(workspace.configDirectory(), "[about]\nwebAddress=\n");
    ASSERT_EQ(
        workspace.exportDictionary({"--format", "dictd", "turkish-zazaki", output("plain-dictd").string()}).status, 0);
    EXPECT_EQ(dictdEntry(testing::readBytes(output("plain-dictd") / "turkish-zazaki.index"),
                         testing::readGzip(output("plain-dictd") / "turkish-zazaki.dict.dz"), "00-database-url"),
              std::nullopt);
}

TEST_F(ExportToolTest, WritesJsonLinesToAFileOrToStandardOutput) {
    placeDictionary(dictionary);
    const std::string expected =
        "{\"headword\": \"av\", \"meanings\": [{\"meaning\": \"su\", \"sample\": \"Ez \\\"av\\\" şımena.\"}, "
        "{\"meaning\": \"dere\", \"sample\": \"Çem\\\\dere\\tpêşt\"}]}\n"
        "{\"headword\": \"Av\", \"meanings\": [{\"meaning\": \"Awe\", \"sample\": \"\"}]}\n"
        "{\"headword\": \"ava\", \"meanings\": [{\"meaning\": \"awe\", \"sample\": \"Awe serd a.\"}]}\n";

    const ProcessResult toStandardOutput = workspace.exportDictionary({"--format", "jsonl", "zazaki-turkish", "-"});
    EXPECT_EQ(toStandardOutput.out, expected);
    EXPECT_EQ(toStandardOutput.status, 0) << toStandardOutput.err;

    const ProcessResult toFile = workspace.exportDictionary({"--format", "jsonl", "zazaki-turkish", "words.jsonl"});
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(testing::readBytes(workspace.workingDirectory() / "words.jsonl"), expected);
    EXPECT_EQ(filesIn(workspace.workingDirectory()), (std::vector<std::string>{"Zozizaro.mdb", "words.jsonl"}));
}

TEST_F(ExportToolTest, MakesTheOutputFolderAndGivesTheFilesTheUsualPermissions) {
    placeDictionary(dictionary);
    fs::create_directory(output("dictionaries"));
    const fs::path folder = output("dictionaries") / "zazaki";
    const ProcessResult result = workspace.exportDictionary({"zazaki-turkish", folder.string()},
                                                            {{"PATH", (workspace.root() / "none").string()}});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(filesIn(folder),
              (std::vector<std::string>{"zazaki-turkish.dict", "zazaki-turkish.idx", "zazaki-turkish.ifo"}));
    const mode_t mask = umask(0);
    umask(mask);
    for (const std::string& name : filesIn(folder))
        EXPECT_EQ(fs::status(folder / name).permissions(), static_cast<fs::perms>(0666 & ~mask)) << name;
}

TEST_F(ExportToolTest, AFailedDictzipLeavesTheEarlierDictionaryWhole) {
    placeDictionary(dictionary);
    const fs::path folder = output("out");
    const testing::EnvironmentChange none{"PATH", (workspace.root() / "none").string()};
    ASSERT_EQ(workspace.exportDictionary({"zazaki-turkish", folder.string()}, {none}).status, 0);
    const std::vector<std::string> earlierFiles = filesIn(folder);
    const std::string earlierIndex = testing::readBytes(folder / "zazaki-turkish.idx");

    placeDictionary(testing::dictionaryDescription({{ZazakiToTurkish, {{"1", "ziwan"}}, {{"1", "dil", "x"}}}}));
    // A dictzip that writes half a file and fails.
    const fs::path programs = programsWithDictzip("echo half > \"$2.dz\"; exit 1");
    const ProcessResult result =
        workspace.exportDictionary({"zazaki-turkish", folder.string()}, {{"PATH", programs.string()}});
    EXPECT_EQ(result.status, 73);
    EXPECT_EQ(result.err,
              "velorin-export: cannot write '" + (folder / "zazaki-turkish.dict.dz").string() + "': dictzip failed\n");
    EXPECT_EQ(filesIn(folder), earlierFiles);
    EXPECT_EQ(testing::readBytes(folder / "zazaki-turkish.idx"), earlierIndex);
}

// What dictzip says goes no further than its reason in the export's own line.
TEST_F(ExportToolTest, WhatDictzipSaysStaysOffStandardError) {
    placeDictionary(dictionary);
    const fs::path folder = output("out");
    const fs::path programs =
        programsWithDictzip("echo said on stdout; echo 'fwrite(3) failed: No space left on device' >&2; exit 1");
    for (const std::string format : {"stardict", "dictd"}) {
        SCOPED_TRACE(format);
        const ProcessResult result = workspace.exportDictionary({"--format", format, "zazaki-turkish", folder.string()},
                                                                {{"PATH", programs.string()}});
        EXPECT_EQ(result.status, 73);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "velorin-export: cannot write '" + (folder / "zazaki-turkish.dict.dz").string() +
                                  "': No space left on device\n");
        EXPECT_FALSE(fs::exists(folder));
    }
}

TEST_F(ExportToolTest, WithoutDictzipAnEarlierCompressedTextIsRemoved) {
    placeDictionary(dictionary);
    const fs::path folder = output("out");
    fs::create_directories(folder);
    std::ofstream(folder / "zazaki-turkish.dict.dz") << "an earlier export's text";
    std::ofstream(folder / "notes.txt") << "kept";

    const ProcessResult result = workspace.exportDictionary({"zazaki-turkish", folder.string()},
                                                            {{"PATH", (workspace.root() / "none").string()}});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"notes.txt", "zazaki-turkish.dict", "zazaki-turkish.idx",
                                                         "zazaki-turkish.ifo"}));
}

TEST_F(ExportToolTest, LeavesOutOfStarDictWhatItsIndexCannotHoldAndSaysSo) {
    // Within the 255 characters of a text column: "ş" is two bytes.
    std::string longest = "a";
    std::string tooLong;
    for (int count = 0; count < 127; ++count) longest += "ş";
    for (int count = 0; count < 128; ++count) tooLong += "ş";
    placeDictionary(testing::dictionaryDescription({{ZazakiToTurkish,
                                                     {{"1", longest}, {"2", tooLong}, {"3", "ev"}},
                                                     {{"1", "x", ""}, {"2", "y", ""}, {"3", "z", ""}}}}));

    const ProcessResult stardict = workspace.exportDictionary({"zazaki-turkish", output("out").string()});
    EXPECT_EQ(stardict.status, 0);
    EXPECT_EQ(stardict.err,
              "velorin-export: left out 1 headwords that StarDict cannot index (longer than 255 bytes "
              "or holding a NUL byte)\n");
    std::vector<std::string> indexed;
    for (const auto& record : testing::readStarDict(output("out"), "zazaki-turkish").records)
        indexed.push_back(record.word);
    EXPECT_EQ(indexed, (std::vector<std::string>{longest, "ev"}));

    const ProcessResult jsonl = workspace.exportDictionary({"--format", "jsonl", "zazaki-turkish", "-"});
    EXPECT_EQ(jsonl.err, "");
    EXPECT_NE(jsonl.out.find("{\"headword\": \"" + tooLong + "\""), std::string::npos);
}

TEST_F(ExportToolTest, JsonLinesIntoAFolderIsAnExportError) {
    placeDictionary(dictionary);
    fs::create_directory(output("folder"));
    for (const std::string& file : {output("folder").string(), output("folder").string() + "/"}) {
        SCOPED_TRACE(file);
        const ProcessResult result = workspace.exportDictionary({"--format", "jsonl", "zazaki-turkish", file});
        EXPECT_EQ(result.status, 73);
        EXPECT_TRUE(result.err.starts_with("velorin-export: cannot write '" + file + "': ")) << result.err;
        EXPECT_TRUE(fs::is_empty(output("folder")));
        EXPECT_EQ(filesIn(workspace.root()), (std::vector<std::string>{"config", "folder", "home", "work"}));
    }
}

TEST_F(ExportToolTest, AnOutputThatCannotBeAFolderIsAnExportError) {
    placeDictionary(dictionary);
    std::ofstream(output("file")) << "a file, not a folder";
    for (const fs::path& folder : {output("file"), output("file") / "below"}) {
        SCOPED_TRACE(folder.string());
        const ProcessResult result = workspace.exportDictionary({"zazaki-turkish", folder.string()});
        EXPECT_EQ(result.status, 73);
        EXPECT_TRUE(result.err.starts_with("velorin-export: cannot write '" + folder.string() + "': ")) << result.err;
        EXPECT_EQ(testing::readBytes(output("file")), "a file, not a folder");
    }
}

}  // namespace
}  // namespace velorin
