#include "tests/windows/WindowTesting.h"

#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <filesystem>

namespace velorin::testing {

// In Zazaki_Tirki "ab" lists two headwords, "ac" one without meanings and "es(nia)" is listed;
// in Tirki_Zazaki "ağ" lists two headwords (the marked third is hidden) and "ku" only a marked one.
const std::string_view sampleDictionary =
    "table zazaki_words\n"
    "column wordID long\n"
    "column word text 255\n"
    "rows\n"
    "1\ta\n"
    "2\tab\n"
    "3\tabıl\n"
    "4\tac\n"
    "5\tes(nia)\n"
    "6\tez\n"
    "\\.\n"
    "table Turkish_Meanings\n"
    "column wordID long\n"
    "column meaning text 255\n"
    "column sampleStatement text 255\n"
    "rows\n"
    "1\to\tA vano.\n"
    "2\tbaba\tAbê mı ame.\n"
    "2\tata\tAta ma kokım o.\n"
    "3\takıl\tAbılê ey zaf o.\n"
    "5\tkırmızı\tEs sur o.\n"
    "6\tben\tEz şına.\n"
    "\\.\n"
    "table turkish_words\n"
    "column wordID long\n"
    "column word text 255\n"
    "rows\n"
    "1\tağaç\n"
    "2\tağaçlık\n"
    "3\tağız(nia)\n"
    "4\tben\n"
    "5\tkuş(nia)\n"
    "\\.\n"
    "table zazaki_Meanings\n"
    "column wordID long\n"
    "column meaning text 255\n"
    "column sampleStatement text 255\n"
    "rows\n"
    "1\tdar\tDar berz o.\n"
    "2\tdaristan\tDaristan gırd o.\n"
    "3\tfek\tFekê to.\n"
    "4\tez\tEz ita ra.\n"
    "5\tteyr\tTeyr perreno.\n"
    "\\.\n";

// The old directory is remembered before the change, for the destructor to return to.
WorkingDirectory::WorkingDirectory() : previous_(QDir::currentPath()) {
    QVERIFY(directory_.isValid());
    QVERIFY(QDir::setCurrent(directory_.path()));
}

// The body runs before the members are destroyed, so the process has left the temporary directory
// by the time QTemporaryDir removes it.
WorkingDirectory::~WorkingDirectory() { QDir::setCurrent(previous_); }

void WorkingDirectory::writeDictionary(std::string_view description) {
    const std::filesystem::path written = writeTestDatabase(description);
    const std::filesystem::path target = std::filesystem::path(directory_.path().toStdString()) / "Zozizaro.mdb";
    // Without overwrite_existing a second dictionary in the same directory would make copy_file
    // throw.
    std::filesystem::copy_file(written, target, std::filesystem::copy_options::overwrite_existing);
}

void WorkingDirectory::writeRawFile(const QByteArray& bytes) {
    QFile file(QDir(directory_.path()).filePath(QStringLiteral("Zozizaro.mdb")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // write returns the number of bytes taken, or -1, so a partial write fails the test too.
    QCOMPARE(file.write(bytes), bytes.size());
}

QString WorkingDirectory::databaseFile() const {
    return QDir(QDir(directory_.path()).canonicalPath()).filePath(QStringLiteral("Zozizaro.mdb"));
}

EventLoopRun runEventLoop(const std::function<void()>& action) {
    constexpr int hangLimitMilliseconds = 60000;
    EventLoopRun run{0, {}, {}};
    QTimer boxWatcher;
    // A modal box runs an event loop of its own and holds up the action that opened it. The timer
    // fires in that inner loop as well, notes title and text, and accepts the box so that the
    // action can go on.
    QObject::connect(&boxWatcher, &QTimer::timeout, [&run] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            run.messageTitles.append(box->windowTitle());
            run.messages.append(box->text());
            box->accept();
        }
    });
    boxWatcher.start(10);
    // A timer of 0 milliseconds only fires once the loop runs, so the action can end the loop with
    // exit; before exec that call would have no effect.
    QTimer::singleShot(0, action);
    QTimer::singleShot(hangLimitMilliseconds, [] { QCoreApplication::exit(-99); });
    run.exitCode = QCoreApplication::exec();
    return run;
}

// Hidden widgets are found too. Among several of the same name the choice is arbitrary;
// topLevelWindowCount tells whether there are more.
QWidget* topLevelWindow(const QString& objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName) return widget;
    }
    return nullptr;
}

int topLevelWindowCount(const QString& objectName) {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) count += widget->objectName() == objectName ? 1 : 0;
    return count;
}

// For a window with WA_DeleteOnClose the pointer is dangling afterwards.
void closeAndDelete(QWidget* window) {
    window->close();
    runDeferredDeletes();
}

// Tests run outside the event loop that would normally carry out deleteLater, so the deletions are
// sent by hand; the null receiver means all objects.
void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace velorin::testing
