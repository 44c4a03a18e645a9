// A Zozizaro.mdb that is missing, cannot be read, is no regular file or is no database gets the
// same error number and description from the store, from a dictionary window's load and from
// velorin-lookup, each naming the file by its full path. A pipe is never opened, so that it
// cannot block the load (the test's timeout shows a block).

#include "store/DictionaryStore.h"
#include "store/StoreError.h"
#include "tests/support/RunProcess.h"
#include "tests/windows/WindowTesting.h"
#include "windows/DictionaryWindow.h"
#include "windows/DictionaryWindowKind.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

using namespace velorin;

namespace {

const std::filesystem::path databaseFile = "Zozizaro.mdb";  // in the working directory

const QString cannotOpen = QStringLiteral(
    "The database engine cannot open the file 'FILE'. It is already opened exclusively by another user, or you "
    "need permission to view its data.");

using Placing = std::function<void(testing::WorkingDirectory&)>;

// The number and description of the error that `open` raises; -1 and nothing without one.
std::pair<int, QString> errorOf(const std::function<void()>& open) {
    try {
        open();
    } catch (const StoreError& error) {
        return {error.number(), QString::fromStdString(error.description())};
    }
    return {-1, QString()};
}

}  // namespace

Q_DECLARE_METATYPE(Placing)

class UnopenableFileTest : public QObject {
    Q_OBJECT

private slots:
    void givesTheSameErrorEverywhere_data() {
        QTest::addColumn<Placing>("place");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");  // FILE stands for the file's full path

        QTest::newRow("missing") << Placing([](auto&) {}) << 3024 << QStringLiteral("Could not find file 'FILE'.");
        QTest::newRow("without read permission") << Placing([](testing::WorkingDirectory& directory) {
            directory.writeDictionary();
            std::filesystem::permissions(databaseFile, std::filesystem::perms::none);
        }) << 3051 << cannotOpen;
        QTest::newRow("a folder") << Placing([](auto&) { std::filesystem::create_directory(databaseFile); }) << 3051
                                  << cannotOpen;
        QTest::newRow("a pipe") << Placing([](auto&) { QCOMPARE(::mkfifo(databaseFile.c_str(), 0600), 0); }) << 3051
                                << cannotOpen;
        QTest::newRow("not a database") << Placing([](testing::WorkingDirectory& directory) {
            directory.writeRawFile(QByteArray(4096, 'Z'));
        }) << 3343 << QStringLiteral("Unrecognized database format 'FILE'.");
    }

    void givesTheSameErrorEverywhere() {
        QFETCH(Placing, place);
        QFETCH(int, number);
        QFETCH(QString, description);
        // Permissions do not hold root back.
        if (QByteArray(QTest::currentDataTag()) == "without read permission" && ::geteuid() == 0)
            QSKIP("root reads a file without read permission");
        testing::WorkingDirectory directory;
        place(directory);
        description.replace(QStringLiteral("FILE"), directory.databaseFile());

        const auto [storeNumber, storeDescription] = errorOf([] { DictionaryStore(ZazakiToTurkish, "").open(); });
        QCOMPARE(storeNumber, number);
        QCOMPARE(storeDescription, description);

        const auto [windowNumber, windowDescription] = errorOf([] { DictionaryWindow window(zazakiTirki); });
        QCOMPARE(windowNumber, number);
        QCOMPARE(windowDescription, description);

        const QTemporaryDir config;
        const testing::ProcessResult lookedUp =
            testing::runProcess(VELORIN_LOOKUP_TOOL, {"zazaki-turkish", "av"}, ".", config.path().toStdString());
        QCOMPARE(lookedUp.status, 2);
        QCOMPARE(QString::fromStdString(lookedUp.err),
                 QStringLiteral("velorin-lookup: Error %1: %2\n").arg(number).arg(description));
        QCOMPARE(QString::fromStdString(lookedUp.out), QString());
    }
};

VELORIN_WINDOW_TEST_MAIN(UnopenableFileTest)

#include "UnopenableFileTest.moc"
