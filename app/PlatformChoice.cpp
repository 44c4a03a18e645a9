#include "app/PlatformChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace velorin {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Qt 6's default on Linux: xcb, with Wayland tried first when a Wayland display is named (even
// as an empty name) or the session says it is a Wayland one.
std::string defaultPlatforms() {
    const bool wayland = std::getenv("WAYLAND_DISPLAY") != nullptr || environment("XDG_SESSION_TYPE") == "wayland";
    return wayland ? "wayland;xcb" : "xcb";
}

// Qt takes "-name value" and "--name value" alike.
bool isOption(std::string_view argument, std::string_view name) {
    if (argument.starts_with("--")) argument.remove_prefix(1);
    return argument.size() == name.size() + 1 && argument.front() == '-' && argument.substr(1) == name;
}

// "a:option=1;b" lists the plugins a and b; the options after a colon are the plugin's own.
std::vector<std::string> pluginNames(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        const std::string_view entry = list.substr(0, list.find(';'));
        list.remove_prefix(std::min(list.size(), entry.size() + 1));
        std::string name(entry.substr(0, entry.find(':')));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

PlatformChoice platformChoice(int argc, const char* const* argv) {
    std::string platforms = environment("QT_QPA_PLATFORM");
    if (platforms.empty()) platforms = defaultPlatforms();
    PlatformChoice choice;
    choice.pluginPath = environment("QT_QPA_PLATFORM_PLUGIN_PATH");
    for (int i = 1; i + 1 < argc; ++i) {
        if (isOption(argv[i], "platform"))
            platforms = argv[++i];
        else if (isOption(argv[i], "display"))
            choice.xDisplay = argv[++i];
        else if (isOption(argv[i], "platformpluginpath"))
            choice.pluginPath = argv[++i];
    }
    choice.platforms = pluginNames(platforms);
    return choice;
}

}  // namespace velorin
