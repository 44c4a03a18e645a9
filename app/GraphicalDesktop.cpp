#include "app/GraphicalDesktop.h"

#include "app/PlatformPlugins.h"

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <thread>

namespace velorin {
namespace {

// xcb_connect also does the handshake, so a server that refuses the credentials counts as
// unreachable, as it would for Qt.
bool xServerAccepts(const std::string& display) {
    xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    const bool accepted = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return accepted;
}

// libxcb and libwayland-client write why a connection failed to standard error; the caller says
// it in one line of its own instead.
class QuietStandardError {
public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nothing >= 0) {
            dup2(nothing, STDERR_FILENO);
            close(nothing);
        }
    }
    ~QuietStandardError() {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

// A socket accepts a connection as soon as something listens on it; only an answer to a
// request shows that a compositor is there.
bool waylandCompositorAnswers() {
    // A compositor that started the program handed it a connected socket; connecting here would
    // use it up before Qt could.
    if (std::getenv("WAYLAND_SOCKET")) return true;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return false;
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_display_disconnect(display);
    return answered;
}

// A display server that accepts the connection and never answers would keep a probe waiting
// for good, as it keeps Qt. The probe runs on a thread of its own and gets `limit` to answer;
// past that its thread is left waiting, and it ends with the program.
bool answersWithin(std::chrono::milliseconds limit, std::function<bool()> probe) {
    auto task = std::make_shared<std::packaged_task<bool()>>(std::move(probe));
    std::future<bool> answer = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    return answer.wait_for(limit) == std::future_status::ready && answer.get();
}

bool canStart(const std::string& platform, const PlatformChoice& choice) {
    using namespace std::chrono_literals;
    if (!platformPluginInstalled(platform, choice.pluginPath)) return false;
    if (platform == "xcb") return answersWithin(2s, [display = choice.xDisplay] { return xServerAccepts(display); });
    if (platform.starts_with("wayland")) return answersWithin(2s, waylandCompositorAnswers);
    return true;
}

}  // namespace

std::optional<std::string> reachablePlatform(const PlatformChoice& choice) {
    const QuietStandardError quiet;
    for (const std::string& platform : choice.platforms) {
        if (canStart(platform, choice)) return platform;
    }
    return std::nullopt;
}

}  // namespace velorin
