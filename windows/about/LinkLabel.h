#pragma once

#include <QLabel>

namespace velorin {

// A label that acts as a link: a click of the left mouse button on it, Return or Enter while it
// has the focus, or its accessible press action activates it. It takes the focus by the Tab key
// only, showing a focus mark, so that a click leaves the focus where it was.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

signals:
    void activated();

public slots:
    void click();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace velorin
