#pragma once

#include <QString>
#include <QVariantMap>

namespace velorin {

// What a desktop hands a start so that the window it shows may come to the front: Wayland's
// xdg-activation token (XDG_ACTIVATION_TOKEN) and X11's startup notification id
// (DESKTOP_STARTUP_ID). A later start hands them on to the running program in the platform data
// of org.freedesktop.Application, under "activation-token" and "desktop-startup-id".
struct ActivationToken {
    QString activationToken;
    QString startupId;

    // Read before Qt's application is made: Qt takes DESKTOP_STARTUP_ID out of the environment.
    static ActivationToken fromEnvironment();
    // Values that are not texts, or longer than any token, are left out.
    static ActivationToken fromPlatformData(const QVariantMap& platformData);
    QVariantMap platformData() const;
};

}  // namespace velorin
