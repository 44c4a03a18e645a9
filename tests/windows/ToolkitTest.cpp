/*
 * Checks the helpers the windows are built on: twips turned into pixels, a window of fixed size, a
 * slot that loads its window on demand, and a boundary that turns exceptions into a message and an
 * exit code. The window tests show real widgets and wait until the platform has exposed or
 * activated them before they check. The boundary tests run inside runEventLoop, which accepts the
 * message boxes and returns what it saw.
 */
#include "tests/windows/WindowTesting.h"

#include "store/StoreError.h"
#include "windows/toolkit/ErrorBoundary.h"
#include "windows/toolkit/FixedWindow.h"
#include "windows/toolkit/ProgramLifetime.h"
#include "windows/toolkit/Twips.h"
#include "windows/toolkit/WindowSlot.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

using namespace velorin;
using namespace velorin::testing;

using Failure = std::function<void()>;
// Lets a table column hold a function, so that each row can throw its own exception.
Q_DECLARE_METATYPE(Failure)

namespace {

// A window that counts its loads, and the loads that ran under the wait cursor.
struct CountingLoader {
    // Pointers, so that every copy of the loader counts into the same variables of the test, which
    // must outlive it.
    int* loads;
    int* waitingLoads;
    std::unique_ptr<QWidget> operator()() const {
        ++*loads;
        // Null when no override cursor is set, hence the check before its shape is read.
        const QCursor* cursor = QGuiApplication::overrideCursor();
        *waitingLoads += cursor && cursor->shape() == Qt::WaitCursor ? 1 : 0;
        auto window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("counted"));
        return window;
    }
};

}  // namespace

class ToolkitTest : public QObject {
    Q_OBJECT

private slots:
    // A twip is 1/1440 inch, so at 96 pixels per inch 15 twips make one pixel. Results are rounded
    // to the nearest pixel: 7 / 15 is 0.47 and gives 0, 8 / 15 is 0.53 and gives 1.
    void convertsTwipsToPixels_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("one pixel") << 15 << 1;
        QTest::newRow("just under half a pixel") << 7 << 0;
        QTest::newRow("just over half a pixel") << 8 << 1;
        // 4580 / 15 is 305.33, rounded down; the next row divides evenly.
        QTest::newRow("the banner's width") << 4580 << 305;
        QTest::newRow("a dictionary window's width") << 6735 << 449;
    }
    void convertsTwipsToPixels() {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(pixelsFromTwips(twips), pixels);
    }

    void setsUpAFixedWindow_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("kind");
        // Both enumerations travel as int and are compared or converted back in the test, so
        // TaskbarEntry needs no meta type here.
        QTest::newRow("with a taskbar entry") << int(TaskbarEntry::Shown) << int(Qt::Window);
        QTest::newRow("without a taskbar entry") << int(TaskbarEntry::Hidden) << int(Qt::Tool);
    }
    void setsUpAFixedWindow() {
        QFETCH(int, entry);
        QFETCH(int, kind);
        QWidget window;
        setUpFixedWindow(window, {QStringLiteral("Çımey"), {3600, 2925}, {4785, 2625}, TaskbarEntry(entry)});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Çımey"));
        // Position and size in twips divided by 15: 3600 and 2925 give 240 and 195, 4785 and 2625
        // give 319 and 175.
        QCOMPARE(window.geometry(), QRect(240, 195, 319, 175));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        // Qt::Tool contains the bit of Qt::Window, so testing that single flag would pass for both
        // rows; the masked type tells them apart.
        QCOMPARE(int(window.windowFlags() & Qt::WindowType_Mask), kind);
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!window.windowIcon().isNull());
    }

    // Takes one slot through a whole cycle: empty, loaded, raised, restored from minimized,
    // closed, and loaded anew.
    void aSlotLoadsOnceAndRaisesAfterwards() {
        int ends = 0;
        ProgramLifetime lifetime([&ends] { ++ends; });
        int loads = 0;
        int waitingLoads = 0;
        WindowSlot slot(lifetime, CountingLoader{&loads, &waitingLoads});
        QCOMPARE(slot.window(), nullptr);

        slot.show();
        QCOMPARE(waitingLoads, 1);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // A QPointer turns null when its widget is deleted, which later proves that closing really
        // destroyed the window.
        QPointer<QWidget> first = slot.window();
        QVERIFY(first && first->isVisible());
        QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
        // Takes the activation away, so that the next show has to bring the first window back to
        // the front.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        slot.show();
        QCOMPARE(loads, 1);
        QCOMPARE(slot.window(), first.data());
        QVERIFY(QTest::qWaitForWindowActive(first));

        first->showMinimized();
        slot.show();
        QVERIFY(!first->isMinimized());

        closeAndDelete(first);
        QVERIFY(!first);
        QCOMPARE(slot.window(), nullptr);
        // The lifetime ended although the other window is still visible: that one was not loaded
        // through a slot and does not count.
        QCOMPARE(ends, 1);

        slot.show();
        QCOMPARE(loads, 2);
        QCOMPARE(waitingLoads, 2);
        QVERIFY(slot.window() && slot.window()->isVisible());
        closeAndDelete(slot.window());
    }

    void aFailedLoadShowsNothing() {
        ProgramLifetime lifetime([] {});
        // The return type is spelled out because a lambda that only throws would be deduced to
        // return void.
        WindowSlot slot(lifetime, []() -> std::unique_ptr<QWidget> { throw StoreError(3024, "gone"); });
        QVERIFY_THROWS_EXCEPTION(StoreError, slot.show());
        // The exception must not leave the wait cursor behind, nor a window or a count in the
        // lifetime.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(slot.window(), nullptr);
        QCOMPARE(lifetime.loadedWindows(), 0);
    }

    // A StoreError is shown with its own number, the runtime_error as 51 with its own text, and
    // bad_alloc as 7 with a fixed text instead of what() of the library.
    void theBoundaryReportsAnErrorAndEndsTheProgram_data() {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("a store error") << Failure([] { throw StoreError(3024, "Could not find file 'Zozizaro.mdb'."); })
                                       << QStringLiteral("Error 3024: Could not find file 'Zozizaro.mdb'.");
        QTest::newRow("another error") << Failure([] { throw std::runtime_error("çöp"); })
                                       << QStringLiteral("Error 51: çöp");
        QTest::newRow("memory") << Failure([] { throw std::bad_alloc(); }) << QStringLiteral("Error 7: Out of memory");
    }
    void theBoundaryReportsAnErrorAndEndsTheProgram() {
        QFETCH(Failure, failure);
        QFETCH(QString, message);
        bool returned = false;
        const EventLoopRun run = runEventLoop([&] {
            runGuarded(failure);
            returned = true;
        });
        // Shows that runGuarded came back normally, with no exception passing on into the event
        // loop.
        QVERIFY(returned);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.messages, QStringList{message});
        QCOMPARE(run.messageTitles, QStringList{QStringLiteral("Velorin")});
    }

    void theBoundaryLetsASuccessfulHandlingPass() {
        int runs = 0;
        const EventLoopRun run = runEventLoop([&runs] {
            runGuarded([&runs] { ++runs; });
            // The action succeeds, so it has to end the loop itself; otherwise the loop would run
            // on to the limit in runEventLoop.
            QCoreApplication::exit(0);
        });
        QCOMPARE(runs, 1);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.messages.isEmpty());
    }
};

VELORIN_WINDOW_TEST_MAIN(ToolkitTest)
#include "ToolkitTest.moc"
