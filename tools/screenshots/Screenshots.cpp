// Makes the README's screenshots: starts the program's windows over the dictionary in the working
// directory, opens every window from the launcher as a user would, types the beginning of a word
// into each dictionary window and saves each window's picture as the screen shows it, with the
// frame that the window manager drew around it.
//
//   velorin-screenshots OUTPUT_DIR      (run by scripts/screenshots, under Xvfb with openbox)

#include "windows/WindowSet.h"
#include "windows/pictures/Pictures.h"
#include "windows/toolkit/ProgramLifetime.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTextStream>
#include <QThread>
#include <QWindow>

#include <stdexcept>

namespace {

QWidget& topLevelWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) {
            return *window;
        }
    }
    throw std::runtime_error("no window " + name.toStdString());
}

QWidget& control(const QWidget& window, const QString& name) {
    auto* found = window.findChild<QWidget*>(name);
    if (found == nullptr) {
        throw std::runtime_error("no control " + name.toStdString());
    }
    return *found;
}

// A left click in the middle of the control, delivered as the mouse would deliver it.
void click(QWidget& target) {
    const QPointF centre = QRectF(target.rect()).center();
    const QPointF global = target.mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(&target, &press);
    QApplication::sendEvent(&target, &release);
    QApplication::processEvents();
}

// Types the text into the find box one letter at a time, each change running the lookup.
void type(QWidget& window, const QString& text) {
    auto& find = dynamic_cast<QLineEdit&>(control(window, QStringLiteral("txtFind")));
    for (qsizetype length = 1; length <= text.size(); ++length) {
        find.setText(text.left(length));
    }
    QApplication::processEvents();
}

// Lets the program and the window manager handle their events for a while.
void handleEventsFor(int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

// Waits until the window manager has framed the window and drawn the frame.
void waitForFrame(const QWidget& window) {
    constexpr int patience = 5000;
    constexpr int drawing = 300;
    const QDeadlineTimer deadline(patience);
    while (!window.windowHandle()->isExposed() || window.windowHandle()->frameMargins().isNull()) {
        if (deadline.hasExpired())
            throw std::runtime_error("no window manager framed " + window.objectName().toStdString());
        handleEventsFor(10);
    }
    handleEventsFor(drawing);
}

// Saves what the screen shows of the window and its frame.
void save(const QString& windowName, const QDir& output) {
    const QWidget& window = topLevelWindow(windowName);
    waitForFrame(window);
    const QRect frame = window.frameGeometry();
    const QPixmap picture = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString file = output.filePath(windowName + QStringLiteral(".png"));
    if (!picture.save(file)) {
        throw std::runtime_error("cannot write " + file.toStdString());
    }
    QTextStream(stdout) << file << '\n';
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(velorin::windowIcon());
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: velorin-screenshots OUTPUT_DIR\n";
        return 2;
    }
    const QDir output(args[1]);

    try {
        velorin::ProgramLifetime lifetime([] {});  // the windows stay until they are grabbed
        velorin::WindowSet windows(lifetime);
        windows.launcher().show();
        QWidget& anaForm = topLevelWindow(QStringLiteral("AnaForm"));
        save(QStringLiteral("AnaForm"), output);

        click(control(anaForm, QStringLiteral("Command1")));
        type(topLevelWindow(QStringLiteral("Zazaki_Tirki")), QStringLiteral("se"));
        save(QStringLiteral("Zazaki_Tirki"), output);

        click(control(anaForm, QStringLiteral("Command2")));
        type(topLevelWindow(QStringLiteral("Tirki_Zazaki")), QStringLiteral("ba"));
        save(QStringLiteral("Tirki_Zazaki"), output);

        click(control(anaForm, QStringLiteral("Picture1")));
        save(QStringLiteral("frmAbout"), output);
    } catch (const std::exception& error) {
        QTextStream(stderr) << "velorin-screenshots: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
