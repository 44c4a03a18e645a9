#pragma once

#include "app/WindowRequest.h"

#include <span>
#include <string>

namespace velorin {

// What one start of the program asks for on its command line.
struct LaunchRequest {
    WindowRequest window;
    bool findSelection = false;  // the find text is the desktop's selection, read at start
    bool help = false;
    bool version = false;
};

// The usage that --help prints.
std::string launchUsage();

// Reads the arguments after the program name (Qt's own options taken out). Throws UsageError for
// an unknown option, a missing or unknown value, an argument that is not an option, and a find
// text longer than findTextLimit characters. --find and --find-selection without --window ask for
// the Zazaki–Turkish window.
LaunchRequest parseLaunchRequest(std::span<const std::string> arguments);

}  // namespace velorin
