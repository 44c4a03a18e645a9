#pragma once

#include <QFont>

namespace velorin {

// The bold "MS Sans Serif" of the windows at the given size in points (8.25 or 9.75). Where that
// face is missing, a sans-serif face of the same size and weight that shows every Turkish and
// Zazaki letter takes its place.
QFont windowFont(qreal points);

}  // namespace velorin
