#include "app/WindowRequests.h"

#include "app/StartupNotification.h"
#include "windows/DictionaryWindow.h"
#include "windows/WindowSet.h"
#include "windows/toolkit/ErrorBoundary.h"

#include <QGuiApplication>

namespace velorin {
namespace {

// Shows the slot's window with the token. Qt's Wayland platform takes an xdg-activation token
// from XDG_ACTIVATION_TOKEN while it asks for the activation (in versions after 6.4; 6.4 asks
// without one); the token is taken out again after, so that no program started later inherits
// it. On X11 the activation is asked again with the time of the user's launch.
void showWithToken(WindowSlot& slot, const ActivationToken& token) {
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const bool handsToken = wayland && !token.activationToken.isEmpty();
    if (handsToken) qputenv("XDG_ACTIVATION_TOKEN", token.activationToken.toUtf8());
    slot.show();
    if (handsToken) qunsetenv("XDG_ACTIVATION_TOKEN");
    if (const auto time = x11::launchTime(token.startupId)) x11::activateAsOf(*slot.window(), *time);
}

}  // namespace

void WindowRequests::show(const WindowRequest& request, const ActivationToken& token) {
    runGuarded([&] {
        if (!request.direction) return showWithToken(windows_.launcher(), token);
        WindowSlot& slot = windows_.dictionaryWindow(*request.direction);
        showWithToken(slot, token);
        if (request.findText) qobject_cast<DictionaryWindow*>(slot.window())->typeFindText(*request.findText);
    });
}

}  // namespace velorin
