#include "search/WindowOpener.h"

#include "search/Utf8Text.h"
#include "settings/ApplicationId.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QProcess>
#include <QProcessEnvironment>

#include <iostream>

namespace velorin {

namespace {

// The program's object: its application id as a path.
QString applicationPath() {
    return QLatin1Char('/') + QString::fromLatin1(applicationId).replace(QLatin1Char('.'), QLatin1Char('/'));
}

}  // namespace

void WindowOpener::open(const DictionaryDirection& direction, const QString& findText,
                        const QVariantMap& platformData) {
    const QString action = qtText(direction.commandLineName);
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(applicationId), applicationPath(),
                                       QStringLiteral("org.freedesktop.Application"), QStringLiteral("ActivateAction"));
    call << action << QVariantList{findText} << platformData;
    // Only a running program is asked; none is started by the bus.
    call.setAutoStartService(false);
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, &direction, findText, platformData](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<> reply = *finished;
                if (!reply.isError()) return;
                // No program owns the name (the bus says "no owner" to a call that may not start one).
                const QString error = reply.error().name();
                if (error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
                    error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown"))
                    start(direction, findText, platformData);
                else
                    std::cerr << "velorin-search: Velorin did not open the window: "
                              << reply.error().message().toStdString() << std::endl;
            });
}

void WindowOpener::start(const DictionaryDirection& direction, const QString& findText,
                         const QVariantMap& platformData) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString token = platformData.value(QStringLiteral("activation-token")).toString();
    const QString startupId = platformData.value(QStringLiteral("desktop-startup-id")).toString();
    if (!token.isEmpty()) environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), token);
    if (!startupId.isEmpty()) environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), startupId);

    QProcess program;
    program.setProgram(launcher_);
    program.setArguments(
        {QStringLiteral("--window"), qtText(direction.commandLineName), QStringLiteral("--find=") + findText});
    program.setProcessEnvironment(environment);
    if (!program.startDetached())
        std::cerr << "velorin-search: cannot start " << launcher_.toStdString() << ": "
                  << program.errorString().toStdString() << std::endl;
}

}  // namespace velorin
