#pragma once

#include <QFont>

namespace velorin {

// The windows' faces are Windows faces: "MS Sans Serif" for the controls and "Verdana" for the
// about window's links. Where one is missing, the installed face closest to it in metrics takes
// its place, at the same size and weight; both stand-ins show every Turkish and Zazaki letter.

// "MS Sans Serif" at the given size in points (8.25 or 9.75), bold unless asked otherwise.
QFont windowFont(qreal points, QFont::Weight weight = QFont::Bold);

// "Verdana" at the given size in points, regular.
QFont verdanaFont(qreal points);

}  // namespace velorin
