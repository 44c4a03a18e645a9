#include "app/WaylandActivation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace velorin::wayland {
namespace {

// Qt's Wayland platform sends the compositor the token it finds in XDG_ACTIVATION_TOKEN when it
// asks for an activation; the token is taken out again after, so that no program started later
// inherits it.
void requestActivation(QWidget& window, const QByteArray& token) {
    qputenv("XDG_ACTIVATION_TOKEN", token);
    window.activateWindow();
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

// Asks for the activation once the window's first frame is on the screen: Qt draws and commits
// that frame while it handles the first expose, so the request follows from the event loop. A
// child of the window, it goes with it.
class ActivationOnFirstFrame : public QObject {
public:
    ActivationOnFirstFrame(QWidget& window, QByteArray token)
        : QObject(&window), window_(window), token_(std::move(token)) {
        window_.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    requestActivation(window_, token_);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& window_;
    QByteArray token_;
};

}  // namespace

void activateWithToken(QWidget& window, const QString& token) {
    if (token.isEmpty() || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    if (window.windowHandle() != nullptr && !window.windowHandle()->isExposed())
        new ActivationOnFirstFrame(window, token.toUtf8());
    else
        requestActivation(window, token.toUtf8());
}

}  // namespace velorin::wayland
