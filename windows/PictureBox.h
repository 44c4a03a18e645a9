#pragma once

#include "windows/toolkit/FocusMarkedPicture.h"

namespace velorin {

// A picture that the user clicks like a button: a press and a release of the left mouse button
// over it, Space or Return while it has the focus, or its accessible press action. It takes the
// focus by the Tab key, showing a focus mark.
class PictureBox : public FocusMarkedPicture {
    Q_OBJECT

public:
    explicit PictureBox(const QPixmap& picture, QWidget* parent = nullptr);

signals:
    void clicked();

public slots:
    void click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace velorin
