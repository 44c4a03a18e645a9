#pragma once

#include "store/DictionaryDirection.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace velorin {

// Opens a dictionary window of Velorin with a text in its find box: through the running program's
// org.freedesktop.Application interface (ActivateAction, the action named by the direction), or,
// when no program runs, by starting it as its menu entry does, through the launcher with
// "--window DIRECTION --find=TEXT". The desktop's activation token travels along: in the platform
// data for the running program ("activation-token" for Wayland, "desktop-startup-id" for X11),
// in XDG_ACTIVATION_TOKEN and DESKTOP_STARTUP_ID for a new one.
class WindowOpener : public QObject {
    Q_OBJECT
public:
    // `launcher` is the menu entry's command, velorin-start.
    explicit WindowOpener(QString launcher, QObject* parent = nullptr)
        : QObject(parent), launcher_(std::move(launcher)) {}

    void open(const DictionaryDirection& direction, const QString& findText, const QVariantMap& platformData);

private:
    void start(const DictionaryDirection& direction, const QString& findText, const QVariantMap& platformData);

    QString launcher_;
};

}  // namespace velorin
