/*
 * Leads mouse and keyboard activation into click(), which emits activated. A key takes two steps:
 * event() accepts the shortcut override, whereupon Qt delivers an ordinary key press, and
 * keyPressEvent then acts on it.
 */
#include "windows/about/LinkLabel.h"

#include "windows/toolkit/FocusMark.h"

#include <QKeyEvent>

namespace velorin {
namespace {

bool opensLink(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::TabFocus); }

void LinkLabel::click() { emit activated(); }

// The window's shortcuts for Return and Enter (its default button) give way to a focused link.
bool LinkLabel::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && opensLink(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLabel::event(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    // Repeats of a held key go to QLabel, so one long press opens the link once.
    if (opensLink(*event) && !event->isAutoRepeat())
        click();
    else
        QLabel::keyPressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the label does not activate the link.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    // The label is painted first so that the focus mark lies over it.
    QLabel::paintEvent(event);
    if (hasFocus()) drawFocusMark(*this, contentsRect());
}

}  // namespace velorin
