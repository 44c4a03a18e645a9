/*
 * Paints the picture first and the mark over it, since the mark inverts the pixels it finds there.
 */
#include "windows/toolkit/FocusMarkedPicture.h"

#include "windows/toolkit/FocusMark.h"

namespace velorin {

FocusMarkedPicture::FocusMarkedPicture(const QPixmap& picture, QWidget* parent) : QLabel(parent) { setPixmap(picture); }

void FocusMarkedPicture::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) drawFocusMark(*this, contentsRect());
}

}  // namespace velorin
