#include "windows/toolkit/OnScreen.h"

#include "windows/toolkit/FrameMargins.h"

#include <QEvent>
#include <QGuiApplication>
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

// Puts the window's client area where its frame, of the given margins, lies on the screen
// nearest to where the designed client area puts it.
void place(QWidget& window, const QRect& designed, const QMargins& frame) {
    const QScreen* screen = QGuiApplication::screenAt(designed.topLeft());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const QPoint client = nearestPlaceOnScreen(designed.marginsAdded(frame), screen->availableGeometry()) +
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

void keepOnScreen(QWidget& window) {
    const QRect designed = window.geometry();
    // Not Qt's frame geometry yet: asked before the window is shown, Qt would keep the answer
    // (no frame) past the moment the desktop frames it.
    place(window, designed, expectedFrameMargins(window));
    window.winId();  // the native window, whose events the watch follows
    window.windowHandle()->installEventFilter(new FrameWatch(window, designed));
}

}  // namespace velorin
