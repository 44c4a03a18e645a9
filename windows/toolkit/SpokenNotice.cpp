#include "windows/toolkit/SpokenNotice.h"

namespace velorin {

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("spokenNotice"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

// A screen reader speaks a notification when it is shown.
void SpokenNotice::say(const QString& text) {
    hide();
    setAccessibleName(text);
    if (!text.isEmpty()) show();
}

}  // namespace velorin
