#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace velorin {

// Where a window's frame goes so that it lies wholly within the available area of its screen,
// moved the least distance from where it was meant to be. A frame longer than the area along
// an axis starts where the area starts, so that its top-left corner, with the title bar, stays
// on the screen.
QPoint nearestPlaceOnScreen(const QRect& frame, const QRect& available);

// Where a frame goes so that it lies wholly within the available area and hides none of the
// `others` wholly: the nearest place on the screen, or where that hides one, that place moved on
// by `step` to the lower right or to the upper left, as few steps as it takes. Where every place
// so reached hides one, the first that hides the fewest.
QPoint placeClearOf(const QRect& frame, const QRect& available, const QList<QRect>& others, QPoint step);

// Keeps a top-level window that is about to be shown at its position where it fits the
// available area of its screen, and otherwise moves it the least distance that puts it wholly
// there; a window that would hide another of the program's shown windows wholly is moved on by
// a cascade step (placeClearOf), on the same screen. The client area is placed at once, and
// again with its frame once the desktop has framed it.
void keepOnScreen(QWidget& window);

}  // namespace velorin
