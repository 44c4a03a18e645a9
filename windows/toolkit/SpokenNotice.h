#pragma once

#include <QWidget>

namespace velorin {

// A notice for screen readers only: a control of no size that nothing draws and no mouse or key
// reaches, which assistive technology knows as a notification. Each say() shows it anew with the
// text as its name, and a screen reader speaks it as it speaks a desktop notification, wherever
// the focus is. Qt before 6.8 has no announcements; this is how such a Qt is heard.
class SpokenNotice : public QWidget {
    Q_OBJECT

public:
    explicit SpokenNotice(QWidget* parent);

    // Says `text`; an empty text says nothing.
    void say(const QString& text);
};

}  // namespace velorin
