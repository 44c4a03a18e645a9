#include "windows/toolkit/FocusMark.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace velorin {

void drawFocusMark(QWidget& widget, QRect rect) {
    QPainter painter(&widget);
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    QPen dotted(Qt::black, 1);  // the colour is not used: the line inverts
    dotted.setDashPattern({1, 1});
    painter.setPen(dotted);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));  // a pen draws one pixel past the rectangle
}

namespace {

// Qt clears the window's mark of a keyboard focus change on the way to showing the window on a
// desktop; the watch sets it again whenever the window is shown or activated.
class FocusMarkWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
            static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

}  // namespace

void markFocusFromTheStart(QWidget& window) {
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    window.installEventFilter(new FocusMarkWatch(&window));
}

}  // namespace velorin
