#pragma once

#include "windows/FocusMarkedPicture.h"

namespace velorin {

// A picture that the user clicks like a button: a press and a release of the left mouse button
// over it. It takes the focus by the Tab key, showing a focus mark, but does nothing for keys.
class PictureBox : public FocusMarkedPicture {
    Q_OBJECT

public:
    explicit PictureBox(const QPixmap& picture, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace velorin
