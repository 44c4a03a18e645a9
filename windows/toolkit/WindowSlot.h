#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace velorin {

class ProgramLifetime;

// A window of which at most one exists. A show loads it when it is not loaded, a further show
// only brings it to the front, and closing it deletes it, so that the next show loads it afresh.
class WindowSlot {
public:
    // Builds the window in its designed state and runs its load handling; it may throw.
    using Loader = std::function<std::unique_ptr<QWidget>()>;

    WindowSlot(ProgramLifetime& lifetime, Loader load);

    // An error of the load passes to the caller, and no window is displayed.
    void show();

    // The loaded window, or null when it is not loaded.
    QWidget* window() const { return window_; }

private:
    std::unique_ptr<QWidget> loadWithWaitCursor() const;

    ProgramLifetime& lifetime_;
    Loader load_;
    QPointer<QWidget> window_;
};

}  // namespace velorin
