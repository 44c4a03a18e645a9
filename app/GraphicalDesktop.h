#pragma once

#include "app/PlatformChoice.h"

namespace velorin {

// Whether one of the chosen platforms can start: xcb needs an X server that accepts the
// connection, the wayland plugins a Wayland compositor. The other platforms (offscreen, vnc,
// eglfs, ...) reach no display server and are left to Qt.
bool graphicalDesktopReachable(const PlatformChoice& choice);

}  // namespace velorin
