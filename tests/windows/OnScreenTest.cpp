// A window opens at its designed position where it fits the available area of the screen, and
// otherwise moves the least distance that puts it wholly there. ctest runs the desktop case on
// the offscreen platform and under Xvfb with openbox, on a large screen and on a small one with
// Qt's scale factor 2.

#include "tests/windows/ProgramWindows.h"
#include "windows/toolkit/OnScreen.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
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

    // A frame that would hide another window wholly moves on by steps along the diagonal, down
    // and to the right first, up and to the left where the screen's edge stops that.
    void placesAFrameClearOfTheOtherWindows_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QList<QRect>>("others");
        QTest::addColumn<QPoint>("place");
        const QPoint step(20, 20);
        QTest::newRow("no others") << QRect(100, 100, 300, 200) << QList<QRect>{} << QPoint(100, 100);
        QTest::newRow("one partly covered stays")
            << QRect(100, 100, 300, 200) << QList<QRect>{{300, 250, 300, 200}} << QPoint(100, 100);
        QTest::newRow("over an equal one")
            << QRect(100, 100, 300, 200) << QList<QRect>{{100, 100, 300, 200}} << QPoint(100, 100) + step;
        QTest::newRow("over a smaller one")
            << QRect(100, 100, 300, 200) << QList<QRect>{{110, 110, 200, 100}} << QPoint(100, 100) + step;
        QTest::newRow("over a cascade of two: the other way")
            << QRect(100, 100, 300, 200) << QList<QRect>{{100, 100, 300, 200}, {120, 120, 300, 200}}
            << QPoint(100, 100) - step;
        QTest::newRow("over a cascade of two at the top: on")
            << QRect(0, 0, 300, 200) << QList<QRect>{{0, 0, 300, 200}, {20, 20, 300, 200}} << step * 2;
        QTest::newRow("in the corner: up and left")
            << QRect(500, 400, 300, 200) << QList<QRect>{{500, 400, 300, 200}} << QPoint(500, 400) - step;
        QTest::newRow("pushed to the corner first")
            << QRect(700, 500, 300, 200) << QList<QRect>{{500, 400, 300, 200}} << QPoint(500, 400) - step;
        QTest::newRow("as large as the screen: no place is clear")
            << QRect(0, 0, 800, 600) << QList<QRect>{{0, 0, 800, 600}} << QPoint(0, 0);
        QTest::newRow("the fewest hidden where none is clear")
            << QRect(0, 0, 780, 600) << QList<QRect>{{0, 0, 100, 100}, {700, 0, 100, 100}} << QPoint(0, 0);
    }
    void placesAFrameClearOfTheOtherWindows() {
        QFETCH(QRect, frame);
        QFETCH(QList<QRect>, others);
        QFETCH(QPoint, place);
        QCOMPARE(placeClearOf(frame, QRect(0, 0, 800, 600), others, QPoint(20, 20)), place);
    }

    // Each window opens wholly on the screen, at its designed place or as near to it as fits,
    // unless it would hide a window opened before it there: then it opens moved on from there
    // and hides none, as at Qt's scale factor 2, where the two dictionary windows would both be
    // pushed into the same corner.
    void everyWindowOpensWhollyOnTheScreenNearestItsDesignedPlace() {
        ProgramWindows program;
        program.startLauncher();
        program.openTheOthers();
        const QList<QWidget*> windows = program.windows();
        QCOMPARE(windows.size(), ProgramWindows::names.size());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        qInfo("available %dx%d at %d,%d", available.width(), available.height(), available.x(), available.y());
        QList<QRect> openBefore;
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
            const auto hides = [&openBefore](const QRect& placed) {
                return std::any_of(openBefore.begin(), openBefore.end(),
                                   [&placed](const QRect& other) { return placed.contains(other); });
            };
            // A frame larger than the screen both ways has one place only, hiding what it may.
            const bool onePlaceOnly = frame.width() >= available.width() && frame.height() >= available.height();
            if (!onePlaceOnly && hides(QRect(expected, frame.size()))) {
                QTRY_VERIFY(window->frameGeometry().topLeft() != expected);
                // On the screen: where nearestPlaceOnScreen would leave it.
                QCOMPARE(nearestPlaceOnScreen(window->frameGeometry(), available), window->frameGeometry().topLeft());
                QVERIFY(!hides(window->frameGeometry()));
            } else {
                QTRY_COMPARE(window->frameGeometry().topLeft(), expected);
            }
            QCOMPARE(window->geometry().size(), client.size());
            qInfo("%s at %d,%d", qPrintable(window->objectName()), window->frameGeometry().x(),
                  window->frameGeometry().y());
            openBefore.append(window->frameGeometry());
        }
    }
};

VELORIN_WINDOW_TEST_MAIN(OnScreenTest)
#include "OnScreenTest.moc"
