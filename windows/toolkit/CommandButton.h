#pragma once

#include <QPushButton>

namespace velorin {

// A command button as the desktop has it: when it has the focus, Space and Enter press it. Qt
// gives Enter only to a dialog's default buttons; these buttons are never default buttons, so
// Enter anywhere else in their window still does nothing.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    CommandButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velorin
