#pragma once

#include <QString>

class QWidget;

// Wayland's xdg-activation, for the windows of a start that another process shows.
namespace velorin::wayland {

// Asks the compositor to activate the window with the xdg-activation token that the desktop
// gave a start, so that its focus stealing prevention weighs the user's launch. A compositor
// activates only a window it shows: for a window that is not on the screen yet the request waits
// until its first frame is drawn. Does nothing off the Wayland platform or for an empty token.
void activateWithToken(QWidget& window, const QString& token);

}  // namespace velorin::wayland
