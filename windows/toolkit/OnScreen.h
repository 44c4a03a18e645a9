#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace velorin {

// Where a window's frame goes so that it lies wholly within the available area of its screen,
// moved the least distance from where it was meant to be. A frame longer than the area along
// an axis starts where the area starts, so that its top-left corner, with the title bar, stays
// on the screen.
QPoint nearestPlaceOnScreen(const QRect& frame, const QRect& available);

// Keeps a top-level window that is about to be shown at its position where it fits the
// available area of its screen, and otherwise moves it the least distance that puts it wholly
// there: its client area at once, and again with its frame once the desktop has framed it.
void keepOnScreen(QWidget& window);

}  // namespace velorin
