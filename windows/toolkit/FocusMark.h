#pragma once

#include <QRect>

class QWidget;

namespace velorin {

// Draws the desktop's focus rectangle on the widget along the inside of `rect`: a dotted line
// that inverts what it covers, so that it shows on any picture or background, the black ones
// included. The style's own focus frame would tint the whole picture.
void drawFocusMark(QWidget& widget, QRect rect);

// Lets the window's focused control show its focus mark from the first moment. Qt's styles mark
// the focus only once the keyboard has moved it in that window, so the control focused at the
// start would show none until the first Tab.
void markFocusFromTheStart(QWidget& window);

}  // namespace velorin
