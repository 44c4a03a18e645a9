// The program's command line as a terminal user meets it: what it prints and the status it ends
// with, Qt's own options before ours. On Qt's offscreen platform, which needs no display.
#include "tests/support/RunProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace velorin::testing {
namespace {

// A folder of the test's own, only the user's, as Qt wants a runtime folder.
const std::filesystem::path& privateFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "velorin-command-line-XXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data()));
    }();
    return folder;
}

ProcessResult runVelorin(const Arguments& arguments) {
    const std::filesystem::path& folder = privateFolder();
    // No session bus: a start that asked for a window would stay.
    return runProcess(VELORIN_PROGRAM, arguments, folder, folder,
                      {{"QT_QPA_PLATFORM", "offscreen"},
                       {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
                       {"XDG_RUNTIME_DIR", folder.string()}});
}

TEST(CommandLineTest, PrintsTheVersionAndTheHelpAfterQtsOptions) {
    const ProcessResult version = runVelorin({"-platform", "offscreen", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "velorin 1.0\n");
    EXPECT_EQ(version.err, "");

    const ProcessResult help = runVelorin({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: velorin [--window DIRECTION]\n")) << help.out;
    EXPECT_NE(help.out.find("--find-selection"), std::string::npos);
    EXPECT_EQ(help.err, "");
}

TEST(CommandLineTest, AUsageErrorIsOneLineAndAHintWithStatus64) {
    const struct {
        Arguments arguments;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--find"}, "--find needs a value"},
        {{"-platform", "offscreen", "--window", "south"}, "unknown direction 'south'"},
    };
    for (const auto& [arguments, message] : cases) {
        const ProcessResult result = runVelorin(arguments);
        EXPECT_EQ(result.status, 64) << message;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, std::string("velorin: ") + message + "\nTry 'velorin --help'.\n");
    }
}

}  // namespace
}  // namespace velorin::testing
