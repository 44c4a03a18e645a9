/*
 * Return and the keypad's Enter click the button; other keys, Space among them, keep QPushButton's
 * handling.
 */
#include "windows/toolkit/CommandButton.h"

#include <QKeyEvent>

namespace velorin {

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // In a dialog, Qt makes push buttons auto-default unless told otherwise.
    setAutoDefault(false);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        event->accept();
    } else {
        QPushButton::keyPressEvent(event);
    }
}

}  // namespace velorin
