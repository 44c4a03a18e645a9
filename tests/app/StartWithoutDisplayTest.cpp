// The program started as a user starts it, with and without a display server to reach.
#include "TestXServer.h"
#include "tests/support/StartedProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace velorin::testing {
namespace {

using namespace std::chrono_literals;

const std::string refusal =
    "velorin: Velorin needs a graphical desktop (DISPLAY or WAYLAND_DISPLAY unset or unreachable); "
    "velorin-lookup looks words up in a terminal.\n";

enum class Outcome {
    Refuses,       // the one line on standard error, exit status 1
    RunsOffscreen, // still running after a while, without the line
    ShowsLauncher, // the launcher window is mapped on the test's X server
};

// Values known only when the test runs stand in the cases as placeholders: {x} the test's X
// server, {cookie} its Xauthority file, {none} a display number without a server, {dir} the
// test's folder.
struct StartCase {
    const char* name;
    std::vector<EnvironmentChange> environment;
    std::vector<std::string> arguments;
    Outcome expected;
    bool needsXServer;
};

void PrintTo(const StartCase& start, std::ostream* out)
{
    *out << start.name;
}

// The variables that choose a display or a platform: a case starts with all of them unset.
const std::vector<std::string> displayVariables{"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                                                "XDG_SESSION_TYPE", "XAUTHORITY"};

const StartCase cases[] = {
    {"NoDisplayVariables", {}, {}, Outcome::Refuses, false},
    {"XDisplayWithoutServer", {{"DISPLAY", ":{none}"}}, {}, Outcome::Refuses, false},
    {"XServerRefusingTheProgram", {{"DISPLAY", "{x}"}, {"XAUTHORITY", "{dir}/no-cookie"}}, {}, Outcome::Refuses, true},
    {"DisplayArgumentWithoutServer",
     {{"DISPLAY", "{x}"}, {"XAUTHORITY", "{cookie}"}},
     {"-display", ":{none}"},
     Outcome::Refuses,
     true},
    {"WaylandWithoutCompositor",
     {{"WAYLAND_DISPLAY", "velorin-no-compositor"}, {"XDG_RUNTIME_DIR", "{dir}"}, {"XDG_SESSION_TYPE", "wayland"}},
     {},
     Outcome::Refuses,
     false},
    {"WaylandChosenWithoutCompositor",
     {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", "{x}"}, {"XAUTHORITY", "{cookie}"}, {"XDG_RUNTIME_DIR", "{dir}"}},
     {},
     Outcome::Refuses,
     true},
    {"XcbChosenWithoutServer", {{"QT_QPA_PLATFORM", "xcb"}}, {}, Outcome::Refuses, false},
    {"XcbArgumentOverOffscreenVariable", {{"QT_QPA_PLATFORM", "offscreen"}}, {"-platform", "xcb"}, Outcome::Refuses,
     false},
    {"OffscreenChosen", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, Outcome::RunsOffscreen, false},
    {"OffscreenArgument", {}, {"--platform", "offscreen"}, Outcome::RunsOffscreen, false},
    {"OffscreenAfterUnreachableXcb", {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, {}, Outcome::RunsOffscreen, false},
    {"XServer", {{"DISPLAY", "{x}"}, {"XAUTHORITY", "{cookie}"}}, {}, Outcome::ShowsLauncher, true},
    {"WaylandSessionWithXServer",
     {{"DISPLAY", "{x}"}, {"XAUTHORITY", "{cookie}"}, {"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "{dir}"}},
     {},
     Outcome::ShowsLauncher,
     true},
};

// A display number whose socket does not exist, so that no X server answers on it.
std::string unusedDisplayNumber()
{
    for (int number = 4321;; ++number) {
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
            return std::to_string(number);
    }
}

std::string replaced(std::string text, const std::string& placeholder, const std::string& value)
{
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

class StartWithoutDisplayTest : public ::testing::TestWithParam<StartCase> {
protected:
    static void SetUpTestSuite()
    {
        if (!TestXServer::available())
            return;
        serverFolder_ = makeFolder();
        server_ = std::make_unique<TestXServer>(serverFolder_);
    }

    static void TearDownTestSuite()
    {
        server_.reset();
        if (!serverFolder_.empty())
            std::filesystem::remove_all(serverFolder_);
    }

    void SetUp() override { folder_ = makeFolder(); }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static std::filesystem::path makeFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "velorin-start-XXXXXX").string();
        if (!mkdtemp(name.data()))
            throw std::runtime_error("cannot make a test folder");
        return name;
    }

    std::string withValues(const std::string& text) const
    {
        std::string result = replaced(text, "{dir}", folder_.string());
        result = replaced(result, "{none}", unusedDisplayNumber());
        if (server_) {
            result = replaced(result, "{x}", server_->display());
            result = replaced(result, "{cookie}", server_->cookieFile().string());
        }
        return result;
    }

    std::vector<EnvironmentChange> environmentOf(const StartCase& start) const
    {
        std::vector<EnvironmentChange> changes;
        changes.reserve(displayVariables.size() + 2 + start.environment.size());
        for (const std::string& name : displayVariables)
            changes.push_back({name, std::nullopt});
        // The program's settings come from the test's folder only.
        changes.push_back({"XDG_CONFIG_HOME", folder_.string()});
        changes.push_back({"XDG_CONFIG_DIRS", folder_.string()});
        for (const EnvironmentChange& change : start.environment)
            changes.push_back({change.name, withValues(*change.value)});
        return changes;
    }

    std::vector<std::string> commandOf(const StartCase& start) const
    {
        std::vector<std::string> command{VELORIN_PROGRAM};
        for (const std::string& argument : start.arguments)
            command.push_back(withValues(argument));
        return command;
    }

    static bool waitForLauncher(const TestXServer& server, StartedProgram& program)
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (server.showsWindow("Velorin"))
                return true;
            if (program.waitForEnd(100ms))
                return false;
        }
        return false;
    }

    static inline std::filesystem::path serverFolder_;
    static inline std::unique_ptr<TestXServer> server_;
    std::filesystem::path folder_;
};

TEST_P(StartWithoutDisplayTest, StartsOrSaysWhyNot)
{
    const StartCase& start = GetParam();
    if (start.needsXServer && !server_)
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";

    StartedProgram program(commandOf(start), environmentOf(start), folder_, folder_);
    switch (start.expected) {
    case Outcome::Refuses: {
        const auto ending = program.waitForEnd(30s);
        ASSERT_TRUE(ending) << "still running; its errors: " << program.errors();
        EXPECT_TRUE(ending->exited) << "ended by signal " << ending->signal << "; its errors: " << program.errors();
        EXPECT_EQ(ending->status, 1);
        EXPECT_EQ(program.errors(), refusal);
        EXPECT_EQ(program.output(), "");
        break;
    }
    case Outcome::RunsOffscreen: {
        // A refusal comes at once; a launcher on the offscreen platform just keeps running.
        const auto ending = program.waitForEnd(2s);
        EXPECT_FALSE(ending) << "ended with status " << ending->status << "; its errors: " << program.errors();
        EXPECT_EQ(program.errors().find("graphical desktop"), std::string::npos) << program.errors();
        break;
    }
    case Outcome::ShowsLauncher:
        EXPECT_TRUE(waitForLauncher(*server_, program)) << "no launcher window; its errors: " << program.errors();
        EXPECT_EQ(program.errors().find("graphical desktop"), std::string::npos) << program.errors();
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, StartWithoutDisplayTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velorin::testing
