// velorin-search: desktop search in the dictionary, for GNOME Shell (a search provider) and for
// KRunner (a D-Bus runner). The session bus starts it on the first search, through the menu
// entry's launcher, which runs it in the folder of the dictionary that the menu entry would open;
// it ends a minute after the last request.

#include "search/KRunner1.h"
#include "search/SearchProvider2.h"
#include "search/SearchService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDir>

#include <chrono>
#include <iostream>
#include <optional>

namespace {

constexpr std::chrono::seconds defaultIdleTime{60};

// The idle time of the command line: none, or "--idle-time SECONDS" (for the tests, which cannot
// wait a minute); nothing for any other arguments.
std::optional<std::chrono::milliseconds> idleTimeOf(const QStringList& arguments) {
    if (arguments.size() == 1) return defaultIdleTime;
    bool number = false;
    const double seconds =
        arguments.size() == 3 && arguments[1] == QLatin1String("--idle-time") ? arguments[2].toDouble(&number) : 0;
    if (!number || seconds <= 0 || seconds > 86400) return std::nullopt;
    return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

int fail(const std::string& message) {
    std::cerr << "velorin-search: " << message << std::endl;
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const auto idleTime = idleTimeOf(QCoreApplication::arguments());
    if (!idleTime) {
        std::cerr << "usage: velorin-search [--idle-time SECONDS]\n";
        return 64;
    }

    velorin::SearchService service(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velorin-start")), *idleTime);
    new velorin::SearchProvider2(service);
    new velorin::KRunner1(service);
    service.start();

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return fail("no session bus: " + bus.lastError().message().toStdString());
    if (!bus.registerObject(velorin::SearchService::objectPath(), &service, QDBusConnection::ExportAdaptors))
        return fail("cannot serve " + velorin::SearchService::objectPath().toStdString());
    if (!bus.registerService(velorin::SearchService::busName()))
        return fail("cannot own " + velorin::SearchService::busName().toStdString() + ": " +
                    bus.lastError().message().toStdString());
    return QCoreApplication::exec();
}
