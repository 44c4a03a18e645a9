#include "windows/PictureBox.h"

#include <QMouseEvent>

namespace velorin {

PictureBox::PictureBox(const QPixmap& picture, QWidget* parent) : QLabel(parent)
{
    setPixmap(picture);
    setScaledContents(true);  // the picture fills the box
    setFocusPolicy(Qt::TabFocus);
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    else
        QLabel::mouseReleaseEvent(event);
}

}  // namespace velorin
