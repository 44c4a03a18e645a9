/*
 * Counts windows up as they are loaded and down as they are destroyed; a window that is merely
 * hidden still counts.
 */
#include "windows/toolkit/ProgramLifetime.h"

#include <QApplication>
#include <QWidget>

#include <utility>

namespace velorin {

ProgramLifetime::ProgramLifetime(End end) : end_(std::move(end)) { QApplication::setQuitOnLastWindowClosed(false); }

void ProgramLifetime::windowLoaded(QWidget& window) {
    ++loadedWindows_;
    // With `this` as context, the connection ends if this object goes first.
    connect(&window, &QObject::destroyed, this, [this] {
        if (--loadedWindows_ == 0) end_();
    });
}

void ProgramLifetime::quitApplication() { QCoreApplication::quit(); }

}  // namespace velorin
