#include "windows/toolkit/OnScreen.h"

#include "windows/toolkit/FrameMargins.h"
#include "windows/toolkit/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace velorin {
namespace {

int nearestStart(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

// As far as the two dictionary windows' designed places lie apart: the title bar of the one
// behind shows above the one in front.
constexpr QPoint cascadeStep = toPixels(TwipPoint{345, 345});

// The frames of the program's other shown windows; tooltips and menus are no windows here.
QList<QRect> otherWindowFrames(const QWidget& window) {
    QList<QRect> frames;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = other->windowType();
        if (other != &window && other->isVisible() && (type == Qt::Window || type == Qt::Tool || type == Qt::Dialog))
            frames.append(other->frameGeometry());
    }
    return frames;
}

// Puts the window's client area where its frame, of the given margins, lies on the screen
// nearest to where the designed client area puts it, clear of the program's other windows.
void place(QWidget& window, const QRect& designed, const QMargins& frame) {
    const QScreen* screen = QGuiApplication::screenAt(designed.topLeft());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const QPoint client = placeClearOf(designed.marginsAdded(frame), screen->availableGeometry(),
                                       otherWindowFrames(window), cascadeStep) +
                          QPoint(frame.left(), frame.top());
    if (window.geometry().topLeft() != client) window.setGeometry(QRect(client, designed.size()));
}

// Where the window manager gives no margins beforehand, Qt learns them some time after the window
// is shown, not always before its first exposure: the watch looks at every event of the shown
// window until the margins are known, then places the window once more with them. That also
// undoes a window manager's own placement of a window that it took to lie off the screen.
// Without a window manager there is no frame, and the watch just keeps looking.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& window, const QRect& designed)
        : QObject(window.windowHandle()), window_(window), designed_(designed) {}

protected:
    bool eventFilter(QObject* watched, QEvent* /*event*/) override {
        const QWindow* native = window_.windowHandle();
        if (native->isExposed() && !native->frameMargins().isNull()) {
            watched->removeEventFilter(this);
            place(window_, designed_, native->frameMargins());
            deleteLater();
        }
        return false;
    }

private:
    QWidget& window_;
    QRect designed_;
};

}  // namespace

QPoint nearestPlaceOnScreen(const QRect& frame, const QRect& available) {
    return {nearestStart(frame.left(), frame.width(), available.left(), available.width()),
            nearestStart(frame.top(), frame.height(), available.top(), available.height())};
}

QPoint placeClearOf(const QRect& frame, const QRect& available, const QList<QRect>& others, QPoint step) {
    const QPoint nearest = nearestPlaceOnScreen(frame, available);
    const auto placeAfter = [&](int steps) {
        return nearestPlaceOnScreen(QRect(nearest + step * steps, frame.size()), available);
    };
    const auto hidden = [&](QPoint place) {
        const QRect placed(place, frame.size());
        return std::count_if(others.begin(), others.end(),
                             [&placed](const QRect& other) { return placed.contains(other); });
    };
    QPoint best = nearest;
    auto bestHidden = hidden(best);
    // Each direction goes on until the edge of the area stops it.
    for (int steps = 1; bestHidden > 0; ++steps) {
        bool moved = false;
        for (const int direction : {1, -1}) {
            const QPoint place = placeAfter(direction * steps);
            if (place == placeAfter(direction * (steps - 1))) continue;
            moved = true;
            if (const auto count = hidden(place); count < bestHidden) {
                best = place;
                bestHidden = count;
                if (count == 0) break;
            }
        }
        if (!moved) break;
    }
    return best;
}

void keepOnScreen(QWidget& window) {
    const QRect designed = window.geometry();
    // Not Qt's frame geometry yet: asked before the window is shown, Qt would keep the answer
    // (no frame) past the moment the desktop frames it.
    place(window, designed, expectedFrameMargins(window));
    window.winId();  // the native window, whose events the watch follows
    window.windowHandle()->installEventFilter(new FrameWatch(window, designed));
}

}  // namespace velorin
