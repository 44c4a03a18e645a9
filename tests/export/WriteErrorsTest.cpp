// What both tools do when standard output cannot take what they write: a device that is full, a
// closed descriptor, a pipe whose reader has gone.

#include "Workspace.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velorin {
namespace {

namespace fs = std::filesystem;
using testing::Arguments;
using testing::ProcessResult;

struct ToolCase {
    const char* name;
    std::string program;
    Arguments arguments;
    std::string input;  // standard input
};

void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.name; }

// Many find texts, so that a batch that went on after a failed answer would be seen.
std::string manyFindTexts() {
    std::string lines;
    for (int count = 0; count < 200; ++count) lines += "a\n";
    return lines;
}

const std::vector<ToolCase> toolCases{
    {"Lookup", VELORIN_LOOKUP_TOOL, {"zazaki-turkish", "a"}, ""},
    {"LookupJson", VELORIN_LOOKUP_TOOL, {"--json", "zazaki-turkish", "a"}, ""},
    {"LookupEntries", VELORIN_LOOKUP_TOOL, {"--entries", "zazaki-turkish", "%"}, ""},
    {"LookupInMeanings", VELORIN_LOOKUP_TOOL, {"--in-meanings", "zazaki-turkish", "a"}, ""},
    {"LookupBatch", VELORIN_LOOKUP_TOOL, {"--batch", "zazaki-turkish"}, manyFindTexts()},
    {"LookupEntriesBatch", VELORIN_LOOKUP_TOOL, {"--batch", "--entries", "zazaki-turkish"}, manyFindTexts()},
    {"LookupHelp", VELORIN_LOOKUP_TOOL, {"--help"}, ""},
    {"ExportJsonLines", VELORIN_EXPORT_TOOL, {"--format", "jsonl", "zazaki-turkish", "-"}, ""},
    {"ExportVersion", VELORIN_EXPORT_TOOL, {"--version"}, ""},
};

class WriteErrorsTest : public ::testing::TestWithParam<ToolCase> {
protected:
    void SetUp() override { workspace.placeDictionary(VELORIN_SAMPLE_DATABASE); }

    // The tool run by bash, with the script's redirections around "$0" "$@".
    ProcessResult runIn(const std::string& script) const {
        const fs::path input = workspace.root() / "input";
        testing::writeBytes(input, GetParam().input);
        Arguments command{"bash", "-c", script, GetParam().program};
        command.insert(command.end(), GetParam().arguments.begin(), GetParam().arguments.end());
        return testing::runProcess(command,
                                   {{"XDG_CONFIG_HOME", workspace.configDirectory().string()},
                                    {"XDG_CONFIG_DIRS", workspace.configDirectory().string()},
                                    {"INPUT", input.string()}},
                                   workspace.workingDirectory());
    }

    std::string program() const { return fs::path(GetParam().program).filename().string(); }

    testing::Workspace workspace;
};

TEST_P(WriteErrorsTest, AFullDeviceIsOneLineAndStatus73) {
    const ProcessResult result = runIn("exec \"$0\" \"$@\" < \"$INPUT\" > /dev/full");
    EXPECT_EQ(result.err, program() + ": cannot write to standard output: No space left on device\n");
    EXPECT_EQ(result.status, 73);
}

TEST_P(WriteErrorsTest, AClosedStandardOutputIsOneLineAndStatus73) {
    const ProcessResult result = runIn("exec \"$0\" \"$@\" < \"$INPUT\" >&-");
    EXPECT_EQ(result.err, program() + ": cannot write to standard output: Bad file descriptor\n");
    EXPECT_EQ(result.status, 73);
}

// The reader is gone before the tool writes. SIGPIPE ends the tool, as it ends grep; where
// SIGPIPE is ignored the tool ends itself, with the same status and as quietly.
TEST_P(WriteErrorsTest, AClosedPipeEndsTheToolQuietlyAsSigpipeWould) {
    for (const std::string signal : {"", "trap '' PIPE; "}) {
        SCOPED_TRACE(signal.empty() ? "SIGPIPE as inherited" : "SIGPIPE ignored");
        const ProcessResult result =
            runIn(signal + "{ sleep 0.3; \"$0\" \"$@\" < \"$INPUT\"; } | :; exit ${PIPESTATUS[0]}");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 141);
    }
}

// The same tool and arguments write their whole answer where it can be written.
TEST_P(WriteErrorsTest, AWritableOutputGetsTheWholeAnswer) {
    const ProcessResult result = runIn("exec \"$0\" \"$@\" < \"$INPUT\"");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.out.empty());
}

INSTANTIATE_TEST_SUITE_P(Tools, WriteErrorsTest, ::testing::ValuesIn(toolCases),
                         [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorin
