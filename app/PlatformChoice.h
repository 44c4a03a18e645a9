#pragma once

#include <string>
#include <vector>

namespace velorin {

// The window-system platforms that QGuiApplication will try, in its order, read from the same
// arguments and environment before Qt starts.
struct PlatformChoice {
    std::vector<std::string> platforms;  // plugin names in lower case, without their options
    std::string xDisplay;                // the -display argument for the xcb plugin; empty: $DISPLAY
    std::string pluginPath;              // a further folder of platform plugins; empty: none
};

PlatformChoice platformChoice(int argc, const char* const* argv);

}  // namespace velorin
