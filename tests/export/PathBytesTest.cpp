// File names are bytes: a name that is not UTF-8 opens and is written as given, and messages
// show it as the shell quotes it.

#include "StarDictFiles.h"
#include "Workspace.h"

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;

class PathBytesTest : public ::testing::Test {
protected:
    // "d\xFF.mdb" and the like in the workspace.
    fs::path odd(const std::string& name) const { return workspace.root() / ("d\xFF" + name); }
    // The same as messages show it.
    std::string shown(const std::string& name) const {
        return "'" + workspace.root().string() + "/d'$'\\377''" + name + "'";
    }

    testing::Workspace workspace;
};

TEST_F(PathBytesTest, ADatabaseNamedByBytesThatAreNotUtf8Opens) {
    fs::copy_file(VELORIN_SAMPLE_DATABASE, odd(".mdb"));
    const ProcessResult lookedUp =
        workspace.lookUp({"--database", odd(".mdb").string(), "--json", "zazaki-turkish", "a"});
    EXPECT_EQ(lookedUp.err, "");
    EXPECT_EQ(lookedUp.status, 0);
    EXPECT_EQ(lookedUp.out,
              workspace.lookUp({"--database", VELORIN_SAMPLE_DATABASE, "--json", "zazaki-turkish", "a"}).out);

    const ProcessResult exported =
        workspace.exportDictionary({"--database", odd(".mdb").string(), "--format", "jsonl", "zazaki-turkish", "-"});
    EXPECT_EQ(exported.err, "");
    EXPECT_EQ(exported.status, 0);
    EXPECT_FALSE(exported.out.empty());
}

TEST_F(PathBytesTest, AMissingDatabaseIsNamedAsTheShellQuotesIt) {
    const std::string error = "Error 3024: Could not find file " + shown(".mdb") + ".\n";
    const ProcessResult lookedUp = workspace.lookUp({"--database", odd(".mdb").string(), "zazaki-turkish", "a"});
    EXPECT_EQ(lookedUp.err, "velorin-lookup: " + error);
    EXPECT_EQ(lookedUp.status, 2);
    const ProcessResult exported =
        workspace.exportDictionary({"--database", odd(".mdb").string(), "zazaki-turkish", "x"});
    EXPECT_EQ(exported.err, "velorin-export: " + error);
    EXPECT_EQ(exported.status, 2);
}

TEST_F(PathBytesTest, AnOutputNamedByBytesThatAreNotUtf8IsWrittenThere) {
    workspace.placeDictionary(VELORIN_SAMPLE_DATABASE);
    const ProcessResult jsonl =
        workspace.exportDictionary({"--format", "jsonl", "zazaki-turkish", odd(".jsonl").string()});
    EXPECT_EQ(jsonl.err, "");
    ASSERT_EQ(jsonl.status, 0);
    EXPECT_EQ(testing::readBytes(odd(".jsonl")),
              workspace.exportDictionary({"--format", "jsonl", "zazaki-turkish", "-"}).out);

    const ProcessResult stardict = workspace.exportDictionary({"zazaki-turkish", odd("").string()});
    EXPECT_EQ(stardict.err, "");
    ASSERT_EQ(stardict.status, 0);
    EXPECT_FALSE(testing::readStarDict(odd(""), "zazaki-turkish").records.empty());
}

TEST_F(PathBytesTest, AnOutputThatCannotBeWrittenIsNamedAsTheShellQuotesIt) {
    workspace.placeDictionary(VELORIN_SAMPLE_DATABASE);
    for (const std::string format : {"jsonl", "stardict", "dictd"}) {
        SCOPED_TRACE(format);
        const ProcessResult result =
            workspace.exportDictionary({"--format", format, "zazaki-turkish", (odd("") / "out").string()});
        EXPECT_EQ(result.err,
                  "velorin-export: cannot write " + shown("/out") + ": the folder " + shown("") + " does not exist\n");
        EXPECT_EQ(result.status, 73);
    }
}

}  // namespace
}  // namespace velorin
