#include "app/GraphicalDesktop.h"

#include <wayland-client.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace velorin {
namespace {

// xcb_connect also does the handshake, so a server that refuses the credentials counts as
// unreachable, as it would for Qt.
bool xServerAccepts(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    const bool accepted = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return accepted;
}

// libxcb and libwayland-client write why a connection failed to standard error; the caller says
// it in one line of its own instead.
class QuietStandardError {
public:
    QuietStandardError() : saved_(dup(STDERR_FILENO))
    {
        const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nothing >= 0) {
            dup2(nothing, STDERR_FILENO);
            close(nothing);
        }
    }
    ~QuietStandardError()
    {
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

bool waylandCompositorAccepts()
{
    // A compositor that started the program handed it a connected socket; connecting here would
    // use it up before Qt could.
    if (std::getenv("WAYLAND_SOCKET"))
        return true;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    wl_display_disconnect(display);
    return true;
}

bool canStart(const std::string& platform, const PlatformChoice& choice)
{
    if (platform == "xcb")
        return xServerAccepts(choice.xDisplay);
    if (platform.starts_with("wayland"))
        return waylandCompositorAccepts();
    return true;
}

}  // namespace

bool graphicalDesktopReachable(const PlatformChoice& choice)
{
    const QuietStandardError quiet;
    for (const std::string& platform : choice.platforms) {
        if (canStart(platform, choice))
            return true;
    }
    return false;
}

}  // namespace velorin
