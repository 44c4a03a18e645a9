#include "windows/PictureBox.h"

#include <QMouseEvent>

namespace velorin {

PictureBox::PictureBox(const QPixmap& picture, QWidget* parent) : FocusMarkedPicture(picture, parent)
{
    setScaledContents(true);  // the picture fills the box
    setFocusPolicy(Qt::TabFocus);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        FocusMarkedPicture::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    else
        FocusMarkedPicture::mouseReleaseEvent(event);
}

}  // namespace velorin
