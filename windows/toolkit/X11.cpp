/*
 * Queries the X server over the connection that Qt already holds. The atom and property lookups
 * each send a request and block until its reply arrives; a failed request gives an empty result,
 * not an error. connection() can return null and the other functions don't check for it, so
 * callers must.
 */
#include "windows/toolkit/X11.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

#include <cstdlib>
#include <memory>

namespace velorin::x11 {
namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

}  // namespace

xcb_connection_t* connection() {
    // The offscreen platform may offer the X11 interface too, without a connection of its own.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
    // The 0 lets the server create the atom if the name is new.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t rootWindow(xcb_connection_t* connection) {
    // Takes the first screen's root.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

std::vector<std::uint32_t> property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type) {
    constexpr std::uint32_t mostItems = 1024;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, type, 0, mostItems);
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    // An unset property answers with format 0, a property of another type with its actual type and
    // no value.
    if (!reply || reply->format != 32 || reply->type != type) return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes give 3 items.
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

}  // namespace velorin::x11
