#include "app/StartupNotification.h"

#include "windows/toolkit/X11.h"

#include <QRegularExpression>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace velorin::x11 {
namespace {

// A value of a startup notification message, quoted with " and \ escaped, as the protocol has
// it for values that hold blanks or quotes.
QByteArray quoted(const QString& value) {
    QByteArray text = value.toUtf8();
    text.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + text + '"';
}

// The message, with its closing NUL, in client messages of 20 bytes each: the first of type
// _NET_STARTUP_INFO_BEGIN, the others _NET_STARTUP_INFO, all to the root window.
void sendStartupMessage(xcb_connection_t* connection, const QByteArray& message) {
    const xcb_window_t root = rootWindow(connection);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = root;
    event.type = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t continued = atom(connection, "_NET_STARTUP_INFO");
    const qsizetype length = message.size() + 1;
    for (qsizetype sent = 0; sent < length; sent += 20) {
        std::memset(event.data.data8, 0, sizeof event.data.data8);
        std::memcpy(event.data.data8, message.constData() + sent,
                    static_cast<std::size_t>(std::min<qsizetype>(20, length - sent)));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
        event.type = continued;
    }
    xcb_flush(connection);
}

}  // namespace

std::optional<std::uint32_t> launchTime(const QString& startupId) {
    static const QRegularExpression time(QStringLiteral("_TIME([0-9]{1,10})$"));
    const QRegularExpressionMatch match = time.match(startupId);
    if (!match.hasMatch()) return std::nullopt;
    bool inRange = false;
    const std::uint32_t value = match.captured(1).toUInt(&inRange);
    return inRange ? std::optional(value) : std::nullopt;
}

void activateAsOf(const QWidget& window, std::uint32_t time) {
    xcb_connection_t* connection = x11::connection();
    if (connection == nullptr) return;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = atom(connection, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1;  // asked by an application
    event.data.data32[1] = time;
    event.data.data32[2] = XCB_NONE;
    xcb_send_event(connection, 0, rootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

void completeStartup(const QString& startupId) {
    xcb_connection_t* connection = x11::connection();
    if (connection == nullptr || startupId.isEmpty()) return;
    sendStartupMessage(connection, "remove: ID=" + quoted(startupId));
}

}  // namespace velorin::x11
