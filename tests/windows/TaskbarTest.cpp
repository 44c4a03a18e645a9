// On X11 only the launcher has a taskbar entry: the dictionary windows and the about window ask
// the window manager to leave them out of the taskbar and the pager, from before they are
// mapped. ctest runs this on the xcb platform under Xvfb with openbox; elsewhere it skips.

#include "tests/windows/ProgramWindows.h"
#include "windows/AnaForm.h"
#include "windows/DictionaryWindow.h"
#include "windows/DictionaryWindowKind.h"
#include "windows/WindowSet.h"
#include "windows/about/AboutWindow.h"
#include "windows/toolkit/X11.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace velorin;
using namespace velorin::testing;

using Loader = std::function<std::unique_ptr<QWidget>(WindowSet&)>;
Q_DECLARE_METATYPE(Loader)

namespace {

xcb_atom_t atom(const char* name) { return x11::atom(x11::connection(), name); }

// The states that the window's _NET_WM_STATE names, read from the X server.
std::vector<std::uint32_t> netWmState(const QWidget& window) {
    return x11::property32(x11::connection(), static_cast<xcb_window_t>(window.winId()), atom("_NET_WM_STATE"),
                           XCB_ATOM_ATOM);
}

bool mapped(const QWidget& window) {
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_connection_t* connection = x11::connection();
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr), &std::free);
    return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
}

}  // namespace

class TaskbarTest : public QObject {
    Q_OBJECT

    void checkStates(const QWidget& window, bool skipped) {
        const std::vector<std::uint32_t> states = netWmState(window);
        for (const char* state : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
            QCOMPARE(std::find(states.begin(), states.end(), atom(state)) != states.end(), skipped);
    }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            QSKIP("needs the xcb platform (ctest runs this under Xvfb)");
    }

    void theStatesAreSetBeforeTheWindowIsMapped_data() {
        QTest::addColumn<Loader>("load");
        QTest::addColumn<bool>("skipped");
        QTest::newRow("AnaForm") << Loader([](WindowSet& windows) { return std::make_unique<AnaForm>(windows); })
                                 << false;
        QTest::newRow("Zazaki_Tirki") << Loader([](WindowSet&) {
            return std::make_unique<DictionaryWindow>(zazakiTirki);
        }) << true;
        QTest::newRow("Tirki_Zazaki") << Loader([](WindowSet&) {
            return std::make_unique<DictionaryWindow>(tirkiZazaki);
        }) << true;
        QTest::newRow("frmAbout") << Loader([](WindowSet&) { return std::make_unique<AboutWindow>(); }) << true;
    }
    void theStatesAreSetBeforeTheWindowIsMapped() {
        QFETCH(Loader, load);
        QFETCH(bool, skipped);
        WorkingDirectory directory;
        directory.writeDictionary();
        ProgramLifetime lifetime([] {});
        WindowSet windows(lifetime);
        const std::unique_ptr<QWidget> window = load(windows);
        QVERIFY(!mapped(*window));
        checkStates(*window, skipped);
    }

    // The window manager rewrites _NET_WM_STATE once it manages a window; what it wrote tells
    // whether it took the request.
    void theWindowManagerKeepsThemOutOfTheTaskbar() {
        ProgramWindows program;
        program.startLauncher();
        program.openTheOthers();
        const QList<QWidget*> windows = program.windows();
        QCOMPARE(windows.size(), ProgramWindows::names.size());
        for (const QWidget* window : windows) {
            QVERIFY(mapped(*window));
            checkStates(*window, window->objectName() != QStringLiteral("AnaForm"));
        }
    }
};

VELORIN_WINDOW_TEST_MAIN(TaskbarTest)
#include "TaskbarTest.moc"
