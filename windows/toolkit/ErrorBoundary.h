#pragma once

#include <exception>

namespace velorin {

// Shows the user an error that ended an event's handling ("Error NUMBER: DESCRIPTION", titled
// "Velorin") and then ends the program with a non-zero status once control is back in the event
// loop. A StoreError keeps its own number; other errors get the numbers 7 (out of memory) and 51
// (internal error).
void reportErrorAndEnd(const std::exception& error) noexcept;

// Runs one event's handling at the boundary to Qt: an error that leaves it goes to
// reportErrorAndEnd and never travels on into Qt.
template <typename Handling>
void runGuarded(Handling&& handling) noexcept {
    try {
        handling();
    } catch (const std::exception& error) {
        reportErrorAndEnd(error);
    }
}

}  // namespace velorin
