#include "app/WindowRequests.h"

#include "app/StartupNotification.h"
#include "app/WaylandActivation.h"
#include "windows/DictionaryWindow.h"
#include "windows/WindowSet.h"
#include "windows/toolkit/ErrorBoundary.h"

namespace velorin {
namespace {

// Shows the slot's window and asks again for its activation with the start's token: on Wayland
// with its xdg-activation token, on X11 with the time of the user's launch.
void showWithToken(WindowSlot& slot, const ActivationToken& token) {
    slot.show();
    wayland::activateWithToken(*slot.window(), token.activationToken);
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
