#include "windows/toolkit/FocusMark.h"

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

void markFocusFromTheStart(QWidget& window) { window.setAttribute(Qt::WA_KeyboardFocusChange); }

}  // namespace velorin
