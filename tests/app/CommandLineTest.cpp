// The program's command line as a terminal user meets it: what it prints and the status it ends
// with, Qt's own options before ours. On Qt's offscreen platform, which needs no display.
#include "tests/support/RunProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velorin::testing {
namespace {

// A folder of the test's own, only the user's, as Qt wants a runtime folder; removed at the end.
class CommandLineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velorin-command-line-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

    static ProcessResult runVelorin(const Arguments& arguments, const std::vector<EnvironmentChange>& platform = {
                                                                    {"QT_QPA_PLATFORM", "offscreen"}}) {
        // No session bus: a start that asked for a window would stay.
        std::vector<EnvironmentChange> changes{{"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
                                               {"XDG_RUNTIME_DIR", folder_.string()}};
        changes.insert(changes.end(), platform.begin(), platform.end());
        return runProcess(VELORIN_PROGRAM, arguments, folder_, folder_, changes);
    }

private:
    static inline std::filesystem::path folder_;
};

TEST_F(CommandLineTest, PrintsTheVersionAndTheHelpAfterQtsOptions) {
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

TEST_F(CommandLineTest, AUsageErrorIsOneLineAndAHintWithStatus64) {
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

TEST_F(CommandLineTest, PrintsTheVersionAndTheHelpWithoutADesktop) {
    const std::vector<EnvironmentChange> noDesktop{{"QT_QPA_PLATFORM", std::nullopt},
                                                   {"DISPLAY", std::nullopt},
                                                   {"WAYLAND_DISPLAY", std::nullopt},
                                                   {"WAYLAND_SOCKET", std::nullopt}};
    const ProcessResult version = runVelorin({"--version"}, noDesktop);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "velorin 1.0\n");
    EXPECT_EQ(version.err, "");

    const ProcessResult help = runVelorin({"-h"}, noDesktop);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: velorin [--window DIRECTION]\n")) << help.out;

    // Anything more needs the desktop.
    const ProcessResult window = runVelorin({"--window", "zazaki-turkish"}, noDesktop);
    EXPECT_EQ(window.status, 1);
    EXPECT_TRUE(window.err.starts_with("velorin: Velorin needs a graphical desktop")) << window.err;
}

}  // namespace
}  // namespace velorin::testing
