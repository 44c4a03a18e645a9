#pragma once

#include <QWidget>

namespace velorin {

// A line drawn on a window's surface, as part of a separator: a filled strip of one colour that
// mouse moves pass through to the window. Assistive technology learns it as a separator.
class SeparatorLine : public QWidget {
    Q_OBJECT

public:
    SeparatorLine(QColor colour, QWidget* parent);
};

}  // namespace velorin
