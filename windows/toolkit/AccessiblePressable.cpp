/*
 * Offers a press action ahead of those Qt's own widget interface lists, and answers it with a
 * queued click.
 */
#include "windows/toolkit/AccessiblePressable.h"

#include <QWidget>

namespace velorin {

AccessiblePressable::AccessiblePressable(QWidget* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

QStringList AccessiblePressable::actionNames() const {
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
}

void AccessiblePressable::doAction(const QString& actionName) {
    // The slot is looked up by name at run time, so the widget's class must have an invokable
    // click().
    if (actionName == pressAction() && widget()->isEnabled())
        QMetaObject::invokeMethod(widget(), "click", Qt::QueuedConnection);
    else
        QAccessibleWidget::doAction(actionName);
}

}  // namespace velorin
