/*
 * Loads its window on the first show() and brings the same one forward while it stays open.
 */
#include "windows/WindowSlot.h"

#include "windows/ProgramLifetime.h"

#include <utility>

namespace velorin {

WindowSlot::WindowSlot(ProgramLifetime& lifetime, Loader load) : lifetime_(lifetime), load_(std::move(load)) {}

void WindowSlot::show()
{
    if (window_) {
        if (window_->isMinimized())
            window_->showNormal();
    } else {
        std::unique_ptr<QWidget> loaded = load_();
        loaded->setAttribute(Qt::WA_DeleteOnClose);
        lifetime_.windowLoaded(*loaded);
        // Ownership leaves the unique_ptr here, because the window deletes itself on closing.
        window_ = loaded.release();
        window_->show();
    }
    window_->raise();
    window_->activateWindow();
}

}  // namespace velorin
