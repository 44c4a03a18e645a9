#pragma once

#include "windows/toolkit/WindowSlot.h"

#include <cstddef>
#include <deque>

namespace velorin {

class ProgramLifetime;

// The program's four windows, each at most once: the launcher, the dictionary window of each
// direction and the about window. Their slots belong to the program rather than to the launcher,
// so that a launcher closed and shown again finds the windows that are still open.
class WindowSet {
public:
    explicit WindowSet(ProgramLifetime& lifetime);
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    WindowSlot& launcher() { return launcher_; }
    // The window of a direction, by its index in `directions`.
    WindowSlot& dictionaryWindow(std::size_t direction) { return dictionaryWindows_.at(direction); }
    WindowSlot& about() { return about_; }

private:
    WindowSlot launcher_;
    // A deque keeps each slot where it is as the next is added, for the loaders refer to them.
    std::deque<WindowSlot> dictionaryWindows_;
    WindowSlot about_;
};

}  // namespace velorin
