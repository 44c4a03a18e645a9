#pragma once

#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace velorin {

class WindowRequests;

// The running program's org.freedesktop.Application on the session bus, through which a later
// start, the desktop or a search provider asks it for a window. Each call is checked and
// answered at once; the window is shown just after, from the event loop, so that a caller never
// waits for a dictionary to load (or for the message box of a failed load).
//   Activate(a{sv} platform_data): the launcher.
//   Open(as uris, a{sv} platform_data): opens nothing; the program knows no URIs.
//   ActivateAction(s action, av parameter, a{sv} platform_data): the action is a direction's
//     command-line name; no parameter shows its window, one string parameter also types it into
//     the find box. Another action, parameter or a text longer than findTextLimit characters
//     gets the error org.freedesktop.DBus.Error.InvalidArgs.
// platform_data may hold an "activation-token" and a "desktop-startup-id" (ActivationToken).
class ApplicationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    static const QString objectPath;

    explicit ApplicationService(WindowRequests& requests) : requests_(requests) {}

public slots:
    Q_SCRIPTABLE void Activate(const QVariantMap& platform_data);
    Q_SCRIPTABLE void Open(const QStringList& uris, const QVariantMap& platform_data);
    Q_SCRIPTABLE void ActivateAction(const QString& action_name, const QVariantList& parameter,
                                     const QVariantMap& platform_data);

private:
    WindowRequests& requests_;
};

}  // namespace velorin
