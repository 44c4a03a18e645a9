#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string_view>
#include <vector>

// The few requests to the X server that Qt does not make for the program: window manager hints.
namespace velorin::x11 {

// The program's connection to the X server, or null on any other platform.
xcb_connection_t* connection();

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name);

xcb_window_t rootWindow(xcb_connection_t* connection);

// The values of a property of 32-bit items (atoms, cardinals, windows); none when it is unset.
std::vector<std::uint32_t> property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type);

}  // namespace velorin::x11
