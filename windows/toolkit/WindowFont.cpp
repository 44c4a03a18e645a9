#include "windows/toolkit/WindowFont.h"

#include <QStringList>

namespace velorin {
namespace {

QFont sansSerif(const QStringList& families, qreal points, QFont::Weight weight) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

// DejaVu Sans is the last resort of both: the one face that every Debian desktop has.
const QString lastResort = QStringLiteral("DejaVu Sans");

}  // namespace

QFont windowFont(qreal points, QFont::Weight weight) {
    // MS Sans Serif is a Helvetica-style face. Liberation Sans, with Arial's widths, comes closest
    // to it in widths and x-height; DejaVu Sans is about a sixth wider, which cuts texts short.
    return sansSerif({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), lastResort}, points, weight);
}

QFont verdanaFont(qreal points) {
    // DejaVu Sans comes from Bitstream Vera, which was drawn to Verdana's proportions: the same
    // x-height (0.55 em), cap height and, within a few percent, the same widths.
    return sansSerif({QStringLiteral("Verdana"), lastResort}, points, QFont::Normal);
}

}  // namespace velorin
