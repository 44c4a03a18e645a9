#pragma once

#include "app/ActivationToken.h"
#include "app/WindowRequest.h"

namespace velorin {

class WindowSet;

// Shows in the running program the window that a start asked for, the launcher or a
// dictionary window, loading it when it is not open and bringing it to the front with the
// start's activation token; a find text is typed into the window's find box. An error of a load
// is reported as the launcher's buttons report it, and ends the program.
class WindowRequests {
public:
    explicit WindowRequests(WindowSet& windows) : windows_(windows) {}

    void show(const WindowRequest& request, const ActivationToken& token);

private:
    WindowSet& windows_;
};

}  // namespace velorin
