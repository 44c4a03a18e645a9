#pragma once

class QWidget;

namespace velorin {

// Asks the desktop to list the top-level window in neither its taskbar nor its pager. On X11
// this is the window's _NET_WM_STATE, set before the window is first mapped, when window
// managers and taskbars read it. Elsewhere it does nothing: on Windows and macOS a tool window
// (Qt::Tool) has no taskbar or Dock entry anyway, and Wayland has no such request.
void skipTaskbarAndPager(QWidget& window);

}  // namespace velorin
