#include "app/WaylandActivation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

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
// that frame while it handles the first expose, so the request follows once the event loop has
// finished with it. A child of the window, it goes with it.
class ActivationOnFirstFrame : public QObject {
public:
    ActivationOnFirstFrame(QWidget& window, QByteArray token)
        : QObject(&window), window_(window), token_(std::move(token)) {
        afterExpose_.setSingleShot(true);
        afterExpose_.setInterval(0);
        connect(&afterExpose_, &QTimer::timeout, this, &ActivationOnFirstFrame::activate);
        window_.windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            afterExpose_.start();
        }
        return false;
    }

private:
    void activate() {
        requestActivation(window_, token_);
        deleteLater();
    }

    QWidget& window_;
    QByteArray token_;
    QTimer afterExpose_;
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
