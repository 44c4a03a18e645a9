#pragma once

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string_view>

class QWidget;

namespace velorin::testing {

// A small dictionary in both directions, in the Jet writer's text format.
extern const std::string_view sampleDictionary;

// A fresh temporary directory that is the current working directory while the object lives, as
// the program's working directory is: the store opens Zozizaro.mdb by its relative name there.
class WorkingDirectory {
public:
    WorkingDirectory();
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

    // Writes Zozizaro.mdb from a description, in place of any earlier one.
    void writeDictionary(std::string_view description = sampleDictionary);
    // Puts a file of the given bytes at Zozizaro.mdb.
    void writeRawFile(const QByteArray& bytes);
    // Zozizaro.mdb's full path, with no link in it, as the store's errors name the file.
    QString databaseFile() const;

private:
    QString previous_;
    QTemporaryDir directory_;
};

// What happened while the event loop ran.
struct EventLoopRun {
    int exitCode;
    QStringList messageTitles;
    QStringList messages;  // the text of each message box, which is accepted at once
};

// Runs the application's event loop, as the program's main does, with `action` as its first
// event, and accepts each message box that opens. The loop ends when the program ends it
// (or after a generous limit that only a hang reaches, with exit code -99).
EventLoopRun runEventLoop(const std::function<void()>& action);

// The top-level widget with the object name, or null.
QWidget* topLevelWindow(const QString& objectName);
// How many top-level widgets with the object name exist.
int topLevelWindowCount(const QString& objectName);

// Closes the window and performs the deletion that closing schedules.
void closeAndDelete(QWidget* window);
// Performs the deletions that have been scheduled.
void runDeferredDeletes();

}  // namespace velorin::testing

// A test main for window tests: the offscreen platform unless QT_QPA_PLATFORM names another, and
// a private, empty XDG_CONFIG_HOME.
#define VELORIN_WINDOW_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char* argv[]) {                                                               \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
        QTemporaryDir configHome;                                                                    \
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());                                 \
        QApplication application(argc, argv);                                                        \
        TestClass test;                                                                              \
        return QTest::qExec(&test, argc, argv);                                                      \
    }
