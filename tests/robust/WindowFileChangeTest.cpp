// A dictionary window keeps working from the snapshot of its load when Zozizaro.mdb is deleted,
// replaced or truncated afterwards; the next load reads the file as it then is, or fails with the
// store's error.

#include "store/StoreError.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestDatabase.h"
#include "tests/windows/WindowTesting.h"
#include "windows/DictionaryWindow.h"
#include "windows/DictionaryWindowKind.h"

#include <QLineEdit>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

using namespace velorin;

namespace {

const std::filesystem::path databaseFile = "Zozizaro.mdb";  // in the working directory

std::string changedDictionary() {
    std::string changed(testing::sampleDictionary);
    // The six characters replaced are the digit, the tab and the four letters of "baba". If the
    // sample lost this row, find would give npos and replace would throw.
    changed.replace(changed.find("2\tbaba"), 6, "2\tpeder");
    return changed;
}

using Change = std::function<void()>;

// A missing box gives a text that names it, so the comparison fails with a readable message
// instead of a crash.
QString textOf(QWidget& window, const char* name) {
    auto* box = window.findChild<QLineEdit*>(QString::fromLatin1(name));
    return box ? box->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

void find(QWidget& window, const QString& text) {
    window.findChild<QLineEdit*>(QStringLiteral("txtFind"))->setText(text);
}

}  // namespace

// Qt Test keeps column values by their meta type, so Change must be declared before addColumn and
// QFETCH use it, and outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

class WindowFileChangeTest : public QObject {
    Q_OBJECT

private slots:
    void keepsItsSnapshotAndTheNextLoadReadsTheFileAsItIs_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("nextLoadError");  // 0: the next load succeeds
        QTest::addColumn<QString>("nextMeaning");

        QTest::newRow("deleted") << Change([] { std::filesystem::remove(databaseFile); }) << 3024 << QString();
        QTest::newRow("replaced by rename")
            << Change([] { std::filesystem::rename(testing::writeTestDatabase(changedDictionary()), databaseFile); })
            << 0 << QStringLiteral("peder");
        QTest::newRow("rewritten in place") << Change([] {
            testing::writeBytes(databaseFile, testing::readBytes(testing::writeTestDatabase(changedDictionary())));
        }) << 0 << QStringLiteral("peder");
        QTest::newRow("truncated to nothing")
            << Change([] { std::filesystem::resize_file(databaseFile, 0); }) << 3343 << QString();
        QTest::newRow("truncated within a page")
            << Change([] { std::filesystem::resize_file(databaseFile, 5 * 4096 + 17); }) << 3343 << QString();
        QTest::newRow("replaced by a directory") << Change([] {
            std::filesystem::remove(databaseFile);
            std::filesystem::create_directory(databaseFile);
        }) << 3051 << QString();
    }

    void keepsItsSnapshotAndTheNextLoadReadsTheFileAsItIs() {
        QFETCH(Change, change);
        QFETCH(int, nextLoadError);
        QFETCH(QString, nextMeaning);
        // Declared before the windows, so it outlives them. The dictionary must be written before
        // the first window is built, because the load happens in the constructor.
        testing::WorkingDirectory directory;
        directory.writeDictionary();
        DictionaryWindow window(zazakiTirki);
        window.show();

        // The change comes after the load and before the first search, so the answers below cannot
        // come from a file read at search time.
        change();

        find(window, QStringLiteral("ab"));
        QCOMPARE(textOf(window, "txtZazaki"), QStringLiteral("ab"));
        QCOMPARE(textOf(window, "txtAnlam"), QStringLiteral("baba"));
        QCOMPARE(textOf(window, "txtSample"), QStringLiteral("Abê mı ame."));

        // Stays empty when the load succeeds, and value_or then gives the 0 that the table of
        // cases uses for success.
        std::optional<int> error;
        std::unique_ptr<DictionaryWindow> next;
        try {
            next = std::make_unique<DictionaryWindow>(zazakiTirki);
        } catch (const StoreError& e) {
            error = e.number();
        }
        QCOMPARE(error.value_or(0), nextLoadError);
        if (next) {
            find(*next, QStringLiteral("ab"));
            QCOMPARE(textOf(*next, "txtAnlam"), nextMeaning);
            // The first window still shows its own snapshot.
            find(window, QStringLiteral("abı"));
            // Setting a QLineEdit to the text it already has emits no textChanged, so the box is
            // given another word first to make this a new search.
            find(window, QStringLiteral("ab"));
            QCOMPARE(textOf(window, "txtAnlam"), QStringLiteral("baba"));
        }
    }
};

QTEST_MAIN(WindowFileChangeTest)
#include "WindowFileChangeTest.moc"
