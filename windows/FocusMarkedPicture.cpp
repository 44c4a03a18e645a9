#include "windows/FocusMarkedPicture.h"

#include <QPainter>

namespace velorin {

FocusMarkedPicture::FocusMarkedPicture(const QPixmap& picture, QWidget* parent) : QLabel(parent)
{
    setPixmap(picture);
}

// The desktop's focus rectangle: a dotted line that inverts what it covers, so that it shows on
// any picture, the black ones included. The style's own focus frame would tint the whole picture.
void FocusMarkedPicture::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    QPen dotted(Qt::black, 1);  // the colour is not used: the line inverts
    dotted.setDashPattern({1, 1});
    painter.setPen(dotted);
    painter.drawRect(contentsRect().adjusted(0, 0, -1, -1));  // a pen draws one pixel past the rectangle
}

}  // namespace velorin
