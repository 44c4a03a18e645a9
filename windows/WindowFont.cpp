#include "windows/WindowFont.h"

#include <QStringList>

namespace velorin {

QFont windowFont(qreal points)
{
    QFont font;
    // Tried in this order; DejaVu Sans covers ç ğ ı İ ö ş ü ê î û and their capitals.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

}  // namespace velorin
