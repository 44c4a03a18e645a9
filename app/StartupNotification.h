#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

// X11's startup notification, for the windows of a start that another process shows.
namespace velorin::x11 {

// The time of the user's action that launched the start, which a startup id carries at its end
// as "_TIME" and the X server's timestamp; none when it carries none.
std::optional<std::uint32_t> launchTime(const QString& startupId);

// Asks the window manager to activate the window as the user's action at that time asked for,
// so that its focus stealing prevention weighs that action rather than the program's last event.
// Does nothing off the xcb platform.
void activateAsOf(const QWidget& window, std::uint32_t time);

// Tells the desktop that the start of that id is complete, so that it stops showing it as busy.
// Does nothing off the xcb platform or for an empty id.
void completeStartup(const QString& startupId);

}  // namespace velorin::x11
