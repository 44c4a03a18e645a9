// The program started as a user starts it, with and without a display server to reach.
#include "TestXServer.h"
#include "tests/support/StartedProgram.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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
    Refuses,        // the one line on standard error, exit status 1
    RunsOffscreen,  // still running after a while, without the line
    ShowsLauncher,  // the launcher window is mapped on the test's X server
};

// Values known only when the test runs stand in the cases as placeholders: {x} the test's X
// server, {cookie} its Xauthority file, {none} a display number without a server, {dir} the
// test's folder, {silent-x} an X display and {silent-wayland} a Wayland socket that accept a
// connection and never answer.
struct StartCase {
    const char* name;
    std::vector<EnvironmentChange> environment;
    std::vector<std::string> arguments;
    Outcome expected;
    bool needsXServer;
};

void PrintTo(const StartCase& start, std::ostream* out) { *out << start.name; }

// The variables that choose a display or a platform: a case starts with all of them unset.
const std::vector<std::string> displayVariables{"DISPLAY",         "WAYLAND_DISPLAY",  "WAYLAND_SOCKET",
                                                "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "XAUTHORITY"};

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
    {"XcbArgumentOverOffscreenVariable",
     {{"QT_QPA_PLATFORM", "offscreen"}},
     {"-platform", "xcb"},
     Outcome::Refuses,
     false},
    {"OffscreenChosen", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, Outcome::RunsOffscreen, false},
    {"OffscreenArgument", {}, {"--platform", "offscreen"}, Outcome::RunsOffscreen, false},
    {"OffscreenAfterUnreachableXcb", {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, {}, Outcome::RunsOffscreen, false},
    {"XServer", {{"DISPLAY", "{x}"}, {"XAUTHORITY", "{cookie}"}}, {}, Outcome::ShowsLauncher, true},
    // Qt tries Wayland first whenever a Wayland display is named, whatever the session says.
    {"WaylandDisplayBeforeXServer",
     {{"WAYLAND_DISPLAY", "velorin-no-compositor"},
      {"XDG_RUNTIME_DIR", "{dir}"},
      {"XDG_SESSION_TYPE", "x11"},
      {"DISPLAY", "{x}"},
      {"XAUTHORITY", "{cookie}"}},
     {},
     Outcome::ShowsLauncher,
     true},
    {"SilentWaylandBeforeXServer",
     {{"WAYLAND_DISPLAY", "{silent-wayland}"}, {"DISPLAY", "{x}"}, {"XAUTHORITY", "{cookie}"}},
     {},
     Outcome::ShowsLauncher,
     true},
    {"SilentWaylandSocket", {{"WAYLAND_DISPLAY", "{silent-wayland}"}}, {}, Outcome::Refuses, false},
    {"SilentXServer", {{"DISPLAY", "{silent-x}"}}, {}, Outcome::Refuses, false},
    {"MissingPlatformPlugin", {{"QT_QPA_PLATFORM", "velorin-no-such-plugin"}}, {}, Outcome::Refuses, false},
    {"MissingPluginBeforeOffscreen",
     {{"QT_QPA_PLATFORM", "velorin-no-such-plugin;offscreen"}},
     {},
     Outcome::RunsOffscreen,
     false},
    {"WaylandSessionWithXServer",
     {{"DISPLAY", "{x}"}, {"XAUTHORITY", "{cookie}"}, {"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "{dir}"}},
     {},
     Outcome::ShowsLauncher,
     true},
};

// A display number whose socket does not exist, so that no X server answers on it.
std::string unusedDisplayNumber() {
    for (int number = 4321;; ++number) {
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) return std::to_string(number);
    }
}

// A listening socket that never accepts: the system completes each connection, and nothing
// ever answers on it.
class SilentSocket {
public:
    // At a path in the file system.
    explicit SilentSocket(const std::filesystem::path& path) : socket_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        listenAt(reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    // On a free TCP port of the loopback address from `firstPort` on.
    explicit SilentSocket(int firstPort) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        for (port_ = firstPort;; ++port_) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(port_));
            if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
        }
        if (::listen(socket_, 8) != 0) throw std::runtime_error("cannot listen");
    }
    ~SilentSocket() { ::close(socket_); }
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;

    int port() const { return port_; }

private:
    void listenAt(const sockaddr* address, socklen_t size) {
        if (::bind(socket_, address, size) != 0 || ::listen(socket_, 8) != 0) throw std::runtime_error("cannot listen");
    }

    int socket_;
    int port_ = 0;
};

std::string replaced(std::string text, const std::string& placeholder, const std::string& value) {
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

class StartWithoutDisplayTest : public ::testing::TestWithParam<StartCase> {
protected:
    static void SetUpTestSuite() {
        if (!TestXServer::available()) return;
        serverFolder_ = makeFolder();
        server_ = std::make_unique<TestXServer>(serverFolder_);
    }

    static void TearDownTestSuite() {
        server_.reset();
        if (!serverFolder_.empty()) std::filesystem::remove_all(serverFolder_);
    }

    void SetUp() override {
        folder_ = makeFolder();
        silentWayland_ = std::make_unique<SilentSocket>(folder_ / "silent-wayland");
        // X displays from 100 on, over TCP: far above the numbers Xvfb picks for itself.
        silentX_ = std::make_unique<SilentSocket>(6100);
    }
    void TearDown() override {
        silentWayland_.reset();
        silentX_.reset();
        std::filesystem::remove_all(folder_);
    }

    static std::filesystem::path makeFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "velorin-start-XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a test folder");
        return name;
    }

    std::string withValues(const std::string& text) const {
        std::string result = replaced(text, "{dir}", folder_.string());
        result = replaced(result, "{none}", unusedDisplayNumber());
        result = replaced(result, "{silent-wayland}", (folder_ / "silent-wayland").string());
        result = replaced(result, "{silent-x}", "127.0.0.1:" + std::to_string(silentX_->port() - 6000));
        if (server_) {
            result = replaced(result, "{x}", server_->display());
            result = replaced(result, "{cookie}", server_->cookieFile().string());
        }
        return result;
    }

    std::vector<EnvironmentChange> environmentOf(const StartCase& start) const {
        std::vector<EnvironmentChange> changes;
        changes.reserve(displayVariables.size() + 3 + start.environment.size());
        for (const std::string& name : displayVariables) changes.push_back({name, std::nullopt});
        // Every case runs on its own: on a session bus, the cases run at once would hand their
        // starts to each other.
        changes.push_back({"DBUS_SESSION_BUS_ADDRESS", "disabled:"});
        // The program's settings come from the test's folder only.
        changes.push_back({"XDG_CONFIG_HOME", folder_.string()});
        changes.push_back({"XDG_CONFIG_DIRS", folder_.string()});
        for (const EnvironmentChange& change : start.environment)
            changes.push_back({change.name, withValues(*change.value)});
        return changes;
    }

    std::vector<std::string> commandOf(const StartCase& start) const {
        std::vector<std::string> command{VELORIN_PROGRAM};
        for (const std::string& argument : start.arguments) command.push_back(withValues(argument));
        return command;
    }

    static bool waitForLauncher(const TestXServer& server, StartedProgram& program) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (server.showsWindow("Velorin")) return true;
            if (program.waitForEnd(100ms)) return false;
        }
        return false;
    }

    static inline std::filesystem::path serverFolder_;
    static inline std::unique_ptr<TestXServer> server_;
    std::filesystem::path folder_;
    std::unique_ptr<SilentSocket> silentWayland_;
    std::unique_ptr<SilentSocket> silentX_;
};

TEST_P(StartWithoutDisplayTest, StartsOrSaysWhyNot) {
    const StartCase& start = GetParam();
    if (start.needsXServer && !server_) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";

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
