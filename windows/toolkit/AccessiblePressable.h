#pragma once

#include <QAccessibleWidget>

namespace velorin {

// A control that the mouse clicks, offered to assistive technology with a press action that
// clicks it: its widget's click() slot runs once control is back in the event loop, as a
// button's press action does, so that what the click opens does not open inside the request.
class AccessiblePressable : public QAccessibleWidget {
public:
    AccessiblePressable(QWidget* control, QAccessible::Role role);

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
};

}  // namespace velorin
