/*
 * Holds the window through a guarded QPointer, so its deletion on close empties the slot and the
 * next show runs the loader again.
 */
#include "windows/toolkit/WindowSlot.h"

#include "windows/toolkit/ProgramLifetime.h"

#include <QGuiApplication>

#include <utility>

namespace velorin {

WindowSlot::WindowSlot(ProgramLifetime& lifetime, Loader load) : lifetime_(lifetime), load_(std::move(load)) {}

void WindowSlot::show() {
    if (window_) {
        if (window_->isMinimized()) window_->showNormal();
    } else {
        std::unique_ptr<QWidget> loaded = loadWithWaitCursor();
        loaded->setAttribute(Qt::WA_DeleteOnClose);
        lifetime_.windowLoaded(*loaded);
        // Until this release the unique_ptr owns the window, so an exception from windowLoaded
        // deletes it and leaves the slot empty.
        window_ = loaded.release();
        window_->show();
    }
    window_->raise();
    window_->activateWindow();
}

// A large dictionary takes a while to open; the mouse shows that the program is busy meanwhile.
std::unique_ptr<QWidget> WindowSlot::loadWithWaitCursor() const {
    // The destructor puts the cursor back even when load_ throws.
    struct WaitCursor {
        WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
        ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
        WaitCursor(const WaitCursor&) = delete;
        WaitCursor& operator=(const WaitCursor&) = delete;
    } waiting;
    return load_();
}

}  // namespace velorin
