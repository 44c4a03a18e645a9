#pragma once

#include "app/PlatformChoice.h"

#include <optional>
#include <string>

namespace velorin {

// The first of the chosen platforms that can start, or none: its plugin must be installed, and
// xcb needs an X server that accepts the connection, the wayland plugins a Wayland compositor
// that answers, each within 2 seconds. The other platforms (offscreen, vnc, eglfs, ...) reach no
// display server and are left to Qt.
std::optional<std::string> reachablePlatform(const PlatformChoice& choice);

}  // namespace velorin
