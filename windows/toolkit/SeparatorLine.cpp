#include "windows/toolkit/SeparatorLine.h"

namespace velorin {

SeparatorLine::SeparatorLine(QColor colour, QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    // A line is drawn on the window's surface: mouse moves over it are moves over the surface.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace velorin
