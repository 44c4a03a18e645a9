#include "app/SessionInstance.h"

#include "app/ApplicationService.h"
#include "settings/ApplicationId.h"
#include "store/DictionaryDirection.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <cstdio>

namespace velorin {
namespace {

// The running program answers at once and shows the window afterwards.
constexpr int answerTime = 5000;  // ms

QDBusMessage requestCall(const WindowRequest& request, const ActivationToken& token) {
    const QString service = QString::fromLatin1(applicationId);
    const QString interface = QStringLiteral("org.freedesktop.Application");
    if (!request.direction) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, ApplicationService::objectPath, interface,
                                                           QStringLiteral("Activate"));
        call << token.platformData();
        return call;
    }
    const std::string_view action = directions.at(*request.direction).commandLineName;
    QVariantList parameter;
    if (request.findText) parameter << *request.findText;
    QDBusMessage call = QDBusMessage::createMethodCall(service, ApplicationService::objectPath, interface,
                                                       QStringLiteral("ActivateAction"));
    call << QString::fromLatin1(action.data(), static_cast<qsizetype>(action.size())) << parameter
         << token.platformData();
    return call;
}

enum class Name { Owned, OwnedByAnother, Refused };

Name askForTheName(QDBusConnection& bus) {
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(QString::fromLatin1(applicationId), QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) return Name::Refused;
    return reply.value() == QDBusConnectionInterface::ServiceRegistered ? Name::Owned : Name::OwnedByAnother;
}

}  // namespace

bool handedToRunningProgram(ApplicationService& service, const WindowRequest& request, const ActivationToken& token) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    // Exported before the name is asked for, so that a start that finds the name owned finds the
    // service too.
    bus.registerObject(ApplicationService::objectPath, &service, QDBusConnection::ExportScriptableSlots);
    // A program that ends between our request for the name and our call leaves the name free: one
    // more request may get it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Name name = askForTheName(bus);
        if (name == Name::Owned) return false;
        if (name == Name::Refused) {
            std::fprintf(stderr, "velorin: the session bus refused the name %s: %s; Velorin runs on its own\n",
                         applicationId, qPrintable(bus.lastError().message()));
            return false;
        }
        const QDBusMessage answer = bus.call(requestCall(request, token), QDBus::Block, answerTime);
        if (answer.type() == QDBusMessage::ReplyMessage) return true;
        if (answer.errorName() != QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") &&
            answer.errorName() != QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
            std::fprintf(stderr,
                         "velorin: the running Velorin did not take the request: %s; this one runs on its own\n",
                         qPrintable(answer.errorMessage()));
            return false;
        }
    }
    return false;
}

}  // namespace velorin
