/*
 * Funnels mouse and keyboard gestures into click(), which emits clicked; input that is no such
 * gesture goes on to the base class.
 */
#include "windows/PictureBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace velorin {

PictureBox::PictureBox(const QPixmap& picture, QWidget* parent) : FocusMarkedPicture(picture, parent) {
    setScaledContents(true);  // the picture fills the box
    setFocusPolicy(Qt::TabFocus);
}

void PictureBox::click() { emit clicked(); }

void PictureBox::keyPressEvent(QKeyEvent* event) {
    const bool pressKey =
        event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the keypad carries the keypad flag, so that flag is masked out; a held key clicks
    // once.
    if (pressKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !event->isAutoRepeat())
        click();
    else
        FocusMarkedPicture::keyPressEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // Once the press is accepted, Qt sends the release here even if the pointer has left the box,
    // hence the position test there.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        FocusMarkedPicture::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
    else
        FocusMarkedPicture::mouseReleaseEvent(event);
}

}  // namespace velorin
