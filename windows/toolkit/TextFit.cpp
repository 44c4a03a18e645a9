/*
 * Goes through a window's controls, works out for each label, button and text box the area its
 * style leaves for one line, and lowers the font size until the line fits. Sizes only go down: a
 * second run starts from what the first one left.
 */
#include "windows/toolkit/TextFit.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <optional>

namespace velorin {
namespace {

constexpr qreal step = 0.25;
constexpr qreal smallestSize = 1.0;

// What a control shows in one line, and the area its style draws that line in.
struct TextLine {
    QString text;
    QRectF area;
};

QRectF labelArea(const QLabel& label) {
    const int margin = label.margin();
    return QRectF(label.contentsRect().adjusted(margin, margin, -margin, -margin));
}

// The style is asked with an option filled in from the button's state, because the default
// features can change the room left for the text.
QRectF buttonArea(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    return QRectF(button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button));
}

QRectF lineEditArea(const QLineEdit& box) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    return QRectF(contents.marginsRemoved(box.textMargins()));
}

std::optional<TextLine> textLine(const QWidget& control) {
    // A label without text, such as one showing a picture, matches no case and is left alone.
    if (const auto* label = qobject_cast<const QLabel*>(&control); label && !label->text().isEmpty())
        return TextLine{label->text(), labelArea(*label)};
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return TextLine{button->text(), buttonArea(*button)};
    // A text box shows whatever it is given; what must fit is the height of its line.
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) return TextLine{QString(), lineEditArea(*box)};
    return std::nullopt;
}

bool fits(const TextLine& line, const QFont& font, const QWidget& control) {
    // Measured for the control itself, so that its screen resolution counts.
    const QFontMetricsF metrics(font, &control);
    return metrics.horizontalAdvance(line.text) <= line.area.width() && metrics.height() <= line.area.height();
}

void fit(QWidget& control, const TextLine& line) {
    QFont font = control.font();
    // From 9 points the sizes tried are 9, 8.75, 8.5 and so on, and the first that fits stays. At
    // 1 point the loop stops even if the text is still too large. A font sized in pixels reports
    // -1 points and is not changed.
    for (qreal points = font.pointSizeF(); !fits(line, font, control) && points - step >= smallestSize;) {
        points -= step;
        font.setPointSizeF(points);
    }
    // A control whose text already fits gets no font of its own.
    if (font != control.font()) control.setFont(font);
}

}  // namespace

void fitTexts(QWidget& window) {
    // The search is recursive, so controls nested in containers are fitted too.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (const std::optional<TextLine> line = textLine(*control)) fit(*control, *line);
    }
}

}  // namespace velorin
