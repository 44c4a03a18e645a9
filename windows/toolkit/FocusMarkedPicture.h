#pragma once

#include <QLabel>

namespace velorin {

// A picture box's picture that shows a focus mark, a dotted rectangle along the picture's edge,
// while it has the keyboard focus.
class FocusMarkedPicture : public QLabel {
    Q_OBJECT

public:
    explicit FocusMarkedPicture(const QPixmap& picture, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace velorin
