#include "windows/toolkit/SkipTaskbar.h"

#include "windows/toolkit/X11.h"

#include <QWidget>

#include <array>

namespace velorin {

void skipTaskbarAndPager(QWidget& window) {
    xcb_connection_t* connection = x11::connection();
    if (connection == nullptr) return;
    // winId() makes the native window now, unmapped; when Qt maps it, it keeps the states it
    // finds and adds its own.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::array<xcb_atom_t, 2> states{x11::atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                           x11::atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, x11::atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        states.size(), states.data());
    xcb_flush(connection);
}

}  // namespace velorin
