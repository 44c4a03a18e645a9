// velorin-search-bench: a desktop search as GNOME Shell makes it, GetInitialResultSet and then
// GetResultMetas of its ids, over a session bus of the benchmark's own, once the service has
// read the dictionary.
//
//     velorin-search-bench SERVICE FILE [--rounds N]
//
// The service (velorin-search) runs in a folder where FILE is its Zozizaro.mdb; the find texts
// are the first two and the first three characters of twenty headwords spread over the Zazaki
// word list, each asked N times (10 unless told) in turns. The table gives the median and the
// slowest round trip, the median against the target of 20 ms.

#include "bench/TextTable.h"
#include "store/DictionaryStore.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

const QString busName = QStringLiteral("org.example.velorin.SearchProvider");
const QString objectPath = QStringLiteral("/org/example/velorin/SearchProvider");
const QString provider = QStringLiteral("org.gnome.Shell.SearchProvider2");
constexpr double targetSeconds = 0.020;

// The first two and three characters of headwords spread evenly over the word list.
std::vector<QString> findTexts(const std::filesystem::path& file) {
    velorin::DictionaryStore store(velorin::ZazakiToTurkish, "", file);
    store.open();
    const auto headwords = store.listHeadwords("%");
    std::vector<QString> texts;
    for (std::size_t index = 0; index < 20; ++index) {
        const QString headword =
            QString::fromUtf8(headwords[index * headwords.size() / 20].data(),
                              static_cast<qsizetype>(headwords[index * headwords.size() / 20].size()));
        for (const qsizetype length : {2, 3})
            if (headword.size() > length) texts.push_back(headword.left(length));
    }
    return texts;
}

QDBusMessage ask(QDBusConnection& bus, const QString& method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(busName, objectPath, provider, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, 60000);
}

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1000);
    return text;
}

}  // namespace

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3 && !(arguments.size() == 5 && arguments[3] == QLatin1String("--rounds"))) {
        std::cerr << "usage: velorin-search-bench SERVICE FILE [--rounds N]\n";
        return 64;
    }
    const int rounds = arguments.size() == 5 ? arguments[4].toInt() : 10;
    const std::filesystem::path file = std::filesystem::absolute(arguments[2].toStdString());
    const std::vector<QString> texts = findTexts(file);

    QTemporaryDir folder;
    std::filesystem::create_symlink(file, std::filesystem::path(folder.path().toStdString()) / "Zozizaro.mdb");
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!daemon.waitForReadyRead(10000)) {
        std::cerr << "velorin-search-bench: dbus-daemon did not start\n";
        return 1;
    }
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("bench"));

    QProcess service;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    service.setProcessEnvironment(environment);
    service.setWorkingDirectory(folder.path());
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto started = std::chrono::steady_clock::now();
    service.start(QFileInfo(arguments[1]).absoluteFilePath(), {QStringLiteral("--idle-time"), QStringLiteral("600")});
    while (!bus.interface()->isServiceRegistered(busName)) {
        if (service.state() == QProcess::NotRunning) {
            std::cerr << "velorin-search-bench: " << arguments[1].toStdString() << " did not run\n";
            return 1;
        }
        QThread::msleep(5);
    }
    const std::chrono::duration<double> opened = std::chrono::steady_clock::now() - started;

    std::vector<double> samples;
    std::size_t results = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const QString& text : texts) {
            const auto begin = std::chrono::steady_clock::now();
            const QDBusMessage ids = ask(bus, QStringLiteral("GetInitialResultSet"), {QStringList{text}});
            const QDBusMessage metas = ask(bus, QStringLiteral("GetResultMetas"), {ids.arguments().value(0)});
            samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
            if (metas.type() != QDBusMessage::ReplyMessage) {
                std::cerr << "velorin-search-bench: " << metas.errorMessage().toStdString() << '\n';
                return 1;
            }
            results += static_cast<std::size_t>(ids.arguments().value(0).toStringList().size());
        }
    }
    service.kill();
    service.waitForFinished();
    daemon.kill();
    daemon.waitForFinished();

    std::sort(samples.begin(), samples.end());
    const double median = samples[samples.size() / 2];
    velorin::bench::TextTable table({{"measure"}, {"median", true}, {"slowest", true}, {"target", true}, {"met"}});
    table.addRow({"desktop search query (" + std::to_string(samples.size()) + " round trips, " +
                      std::to_string(results / samples.size()) + " results each on average)",
                  milliseconds(median), milliseconds(samples.back()), "≤ 20 ms",
                  median <= targetSeconds ? "yes" : "no"});
    table.print(std::cout);
    std::cout << "service start to its name on the bus (both stores read): " << milliseconds(opened.count()) << '\n';
    return 0;
}
