// OUTPUT is the user's: what velorin-export does with a link, a pipe, a device, a missing folder
// or a file where a folder should be, run as a process.

#include "StarDictFiles.h"
#include "Workspace.h"

#include "store/DictionaryDirection.h"
#include "tests/support/DictionaryDescription.h"
#include "tests/support/FileBytes.h"
#include "tests/support/StartedProgram.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::Arguments;
using testing::ProcessResult;

const std::string dictionary = testing::dictionaryDescription({
    {ZazakiToTurkish, {{"1", "av"}, {"2", "aborînas"}}, {{"1", "su", "Ez av şımena."}, {"2", "x", ""}}},
    {TurkishToZazaki, {{"1", "su"}}, {{"1", "av", "Av germ a."}}},
});

class ExportOutputTest : public ::testing::Test {
protected:
    void SetUp() override { workspace.placeDictionary(testing::writeTestDatabase(dictionary)); }

    fs::path path(const std::string& name) const { return workspace.root() / name; }

    ProcessResult exportJsonLines(const fs::path& output) const {
        return workspace.exportDictionary({"--format", "jsonl", "zazaki-turkish", output.string()});
    }

    // The JSON Lines as written to standard output, which nothing stands between.
    std::string expectedLines() const {
        const ProcessResult result = workspace.exportDictionary({"--format", "jsonl", "zazaki-turkish", "-"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_FALSE(result.out.empty());
        return result.out;
    }

    testing::Workspace workspace;
};

TEST_F(ExportOutputTest, ALinkIsFollowedSoThatItsTargetIsReplacedAndTheLinkStays) {
    const std::string lines = expectedLines();
    std::ofstream(path("target.jsonl")) << "an earlier export";
    fs::create_directory(path("links"));
    // A relative link, reached through a second link.
    fs::create_symlink("../target.jsonl", path("links") / "first");
    fs::create_symlink(path("links") / "first", path("second"));

    const ProcessResult result = exportJsonLines(path("second"));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(fs::is_symlink(path("second")));
    EXPECT_TRUE(fs::is_symlink(path("links") / "first"));
    EXPECT_EQ(testing::readBytes(path("target.jsonl")), lines);
    // No temporary file is left where the link stands or where its target is.
    EXPECT_EQ(std::distance(fs::directory_iterator(path("links")), fs::directory_iterator()), 1);
}

TEST_F(ExportOutputTest, ALinkToNothingYetGetsItsTargetWritten) {
    const std::string lines = expectedLines();
    fs::create_symlink("made.jsonl", path("dangling"));
    const ProcessResult result = exportJsonLines(path("dangling"));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_symlink(path("dangling")));
    EXPECT_EQ(testing::readBytes(path("made.jsonl")), lines);
}

TEST_F(ExportOutputTest, ALinkThatLoopsIsAnExportError) {
    fs::create_symlink("b", path("a"));
    fs::create_symlink("a", path("b"));
    const ProcessResult result = exportJsonLines(path("a"));
    EXPECT_EQ(result.status, 73);
    EXPECT_TRUE(result.err.starts_with("velorin-export: cannot write '" + path("a").string() + "': ")) << result.err;
    EXPECT_TRUE(fs::is_symlink(path("a")));
    EXPECT_TRUE(fs::is_symlink(path("b")));
}

TEST_F(ExportOutputTest, APipeIsWrittenToAsItIs) {
    const std::string lines = expectedLines();
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    testing::StartedProgram exporter(
        {VELORIN_EXPORT_TOOL, "--format", "jsonl", "zazaki-turkish", path("pipe").string()},
        {{"XDG_CONFIG_HOME", workspace.configDirectory().string()},
         {"XDG_CONFIG_DIRS", workspace.configDirectory().string()}},
        workspace.workingDirectory(), workspace.root());
    // Read without blocking, so that an exporter that never opens the pipe fails the test
    // instead of hanging it: an empty read is the end only once the exporter has ended.
    const int reader = open(path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string read;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (char buffer[4096]; std::chrono::steady_clock::now() < deadline;) {
        const ssize_t count = ::read(reader, buffer, sizeof buffer);
        if (count > 0)
            read.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0 && exporter.waitForEnd(std::chrono::milliseconds(0)))
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(reader);
    const testing::Ending ending = exporter.waitForEnd();
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.status, 0) << exporter.errors();
    EXPECT_EQ(read, lines);
    struct stat status {};
    ASSERT_EQ(lstat(path("pipe").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A character device stays one, whether it takes what is written or refuses it.
TEST_F(ExportOutputTest, ACharacterDeviceIsWrittenToAndNeverReplaced) {
    const ProcessResult toNull = exportJsonLines("/dev/null");
    EXPECT_EQ(toNull.status, 0) << toNull.err;
    EXPECT_EQ(toNull.err, "");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    const ProcessResult toFull = exportJsonLines("/dev/full");
    EXPECT_EQ(toFull.status, 73);
    EXPECT_EQ(toFull.err, "velorin-export: cannot write '/dev/full': No space left on device\n");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// No folder but OUTPUT itself is ever made; the message names the folder that is missing.
TEST_F(ExportOutputTest, AMissingFolderAboveOutputIsAnExportErrorNamingIt) {
    const fs::path missing = path("missing");
    for (const Arguments& format :
         {Arguments{"--format", "jsonl"}, Arguments{"--format", "stardict"}, Arguments{"--format", "dictd"}}) {
        SCOPED_TRACE(format[1]);
        Arguments arguments = format;
        arguments.insert(arguments.end(), {"zazaki-turkish", (missing / "below" / "out").string()});
        const ProcessResult result = workspace.exportDictionary(arguments);
        EXPECT_EQ(result.status, 73);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "velorin-export: cannot write '" + (missing / "below" / "out").string() +
                                  "': the folder '" + (missing / "below").string() + "' does not exist\n");
        EXPECT_FALSE(fs::exists(missing));
    }
}

TEST_F(ExportOutputTest, AFolderFormatIntoAnExistingFileIsAnExportError) {
    std::ofstream(path("file")) << "kept";
    for (const std::string format : {"stardict", "dictd"}) {
        SCOPED_TRACE(format);
        const ProcessResult result =
            workspace.exportDictionary({"--format", format, "zazaki-turkish", path("file").string()});
        EXPECT_EQ(result.status, 73);
        EXPECT_EQ(result.err, "velorin-export: cannot write '" + path("file").string() + "': Not a directory\n");
        EXPECT_EQ(testing::readBytes(path("file")), "kept");
    }
}

// A link to a folder is followed for the dictionaries of several files as well.
TEST_F(ExportOutputTest, AFolderFormatFollowsALinkToAFolder) {
    fs::create_directory(path("dictionaries"));
    fs::create_symlink("dictionaries", path("link"));
    const ProcessResult result =
        workspace.exportDictionary({"zazaki-turkish", path("link").string()}, {{"PATH", path("none").string()}});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_symlink(path("link")));
    EXPECT_TRUE(fs::exists(path("dictionaries") / "zazaki-turkish.ifo"));
}

}  // namespace
}  // namespace velorin
