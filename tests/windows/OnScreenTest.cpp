// A window opens at its designed position where it fits the available area of the screen, and
// otherwise moves the least distance that puts it wholly there. ctest runs the desktop case on
// the offscreen platform and under Xvfb with openbox, on a large screen and on a small one with
// Qt's scale factor 2.

#include "tests/windows/ProgramWindows.h"
#include "windows/toolkit/OnScreen.h"

#include <QScreen>
#include <QWidget>

#include <map>

using namespace velorin;
using namespace velorin::testing;

namespace {

// The client areas as designed, in pixels: position on the screen and size.
const std::map<QString, QRect> designed{
    {QStringLiteral("AnaForm"), {240, 195, 319, 175}},
    {QStringLiteral("Zazaki_Tirki"), {315, 292, 449, 338}},
    {QStringLiteral("Tirki_Zazaki"), {315, 315, 449, 338}},
    {QStringLiteral("frmAbout"), {315, 292, 340, 239}},
};

// Where the frame starts along one axis: kept where it fits, else moved just far enough to the
// edge it crossed, or to the area's start when it is longer than the area.
int expectedStart(int start, int length, int areaStart, int areaLength) {
    if (length > areaLength || start < areaStart) return areaStart;
    if (start + length > areaStart + areaLength) return areaStart + areaLength - length;
    return start;
}

}  // namespace

class OnScreenTest : public QObject {
    Q_OBJECT

private slots:
    void placesAFrameNearestToWhereItWasMeant_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("place");
        const QRect screen(0, 0, 800, 600);
        QTest::newRow("fits") << QRect(240, 173, 321, 198) << screen << QPoint(240, 173);
        QTest::newRow("fits exactly") << QRect(0, 0, 800, 600) << screen << QPoint(0, 0);
        QTest::newRow("past the right edge") << QRect(600, 100, 321, 198) << screen << QPoint(479, 100);
        QTest::newRow("past the bottom edge") << QRect(100, 500, 321, 198) << screen << QPoint(100, 402);
        QTest::newRow("past both") << QRect(700, 550, 321, 198) << screen << QPoint(479, 402);
        QTest::newRow("before the left edge") << QRect(-30, 100, 321, 198) << screen << QPoint(0, 100);
        QTest::newRow("above the top edge") << QRect(100, -5, 321, 198) << screen << QPoint(100, 0);
        QTest::newRow("wider than the screen") << QRect(100, 100, 900, 198) << screen << QPoint(0, 100);
        QTest::newRow("taller than the screen") << QRect(100, 100, 321, 700) << screen << QPoint(100, 0);
        QTest::newRow("larger than the screen") << QRect(315, 270, 451, 361) << QRect(0, 0, 400, 300) << QPoint(0, 0);
        QTest::newRow("beside a panel") << QRect(10, 10, 321, 198) << QRect(0, 32, 800, 568) << QPoint(10, 32);
        QTest::newRow("on a second screen")
            << QRect(1700, 900, 321, 198) << QRect(800, 0, 1024, 768) << QPoint(1503, 570);
    }
    void placesAFrameNearestToWhereItWasMeant() {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, place);
        QCOMPARE(nearestPlaceOnScreen(frame, available), place);
    }

    void everyWindowOpensWhollyOnTheScreenNearestItsDesignedPlace() {
        ProgramWindows program;
        program.startLauncher();
        program.openTheOthers();
        const QList<QWidget*> windows = program.windows();
        QCOMPARE(windows.size(), ProgramWindows::names.size());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        qInfo("available %dx%d at %d,%d", available.width(), available.height(), available.x(), available.y());
        for (const QWidget* window : windows) {
            const QRect client = designed.at(window->objectName());
            // Where the frame would be at the designed position, with the margins the desktop gave.
            const QRect shownFrame = window->frameGeometry();
            const QRect shownClient = window->geometry();
            const QRect frame =
                client.adjusted(shownFrame.left() - shownClient.left(), shownFrame.top() - shownClient.top(),
                                shownFrame.right() - shownClient.right(), shownFrame.bottom() - shownClient.bottom());
            const QPoint expected(expectedStart(frame.left(), frame.width(), available.left(), available.width()),
                                  expectedStart(frame.top(), frame.height(), available.top(), available.height()));
            QTRY_COMPARE(window->frameGeometry().topLeft(), expected);
            QCOMPARE(window->geometry().size(), client.size());
        }
    }
};

VELORIN_WINDOW_TEST_MAIN(OnScreenTest)
#include "OnScreenTest.moc"
