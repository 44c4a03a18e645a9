/*
 * Asks the window manager for a window's frame sizes and polls the window's property until they
 * arrive. The request goes out only if the window manager lists it as supported, so that others
 * cost no waiting. Without a connection, support or a timely answer, the margins are zero.
 */
#include "windows/toolkit/FrameMargins.h"

#include "windows/toolkit/X11.h"

#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace velorin {
namespace {

bool supportedByWindowManager(xcb_connection_t* connection, xcb_atom_t request) {
    const std::vector<std::uint32_t> supported = x11::property32(
        connection, x11::rootWindow(connection), x11::atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), request) != supported.end();
}

void sendRequest(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t request) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    // The request goes to the root window with the substructure masks, which is where a window
    // manager listens; the window it concerns is named inside the message.
    xcb_send_event(connection, 0, x11::rootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// Rounds up: 37 pixels at a ratio of 1.5 are 24.67, which gives 25.
int deviceIndependent(std::uint32_t pixels, qreal ratio) { return static_cast<int>(std::ceil(pixels / ratio)); }

}  // namespace

QMargins expectedFrameMargins(QWidget& window) {
    xcb_connection_t* connection = x11::connection();
    if (connection == nullptr) return {};
    const xcb_atom_t request = x11::atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!supportedByWindowManager(connection, request)) return {};
    // winId() creates the native window if there is none yet; the request needs its id.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t extents = x11::atom(connection, "_NET_FRAME_EXTENTS");
    sendRequest(connection, id, request);
    // The window manager answers by setting the property on the window, within a millisecond or
    // two; a busy one is not waited for long.
    constexpr int attempts = 50;
    // The sleeps add up to at least 100 ms when no answer comes, and the calling thread is blocked
    // meanwhile.
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::vector<std::uint32_t> sides = x11::property32(connection, id, extents, XCB_ATOM_CARDINAL);
        if (sides.size() == 4) {
            // The property's order differs from that of QMargins (left, top, right, bottom), hence
            // the indices 0, 2, 1, 3.
            const qreal ratio = window.devicePixelRatioF();
            // left, right, top, bottom
            return {deviceIndependent(sides[0], ratio), deviceIndependent(sides[2], ratio),
                    deviceIndependent(sides[1], ratio), deviceIndependent(sides[3], ratio)};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return {};
}

}  // namespace velorin
