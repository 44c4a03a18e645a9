#include "app/LaunchRequest.h"

#include "app/FindTextLimit.h"
#include "store/DictionaryDirection.h"
#include "tools/cli/CommandLine.h"
#include "tools/cli/DirectionName.h"
#include "tools/cli/UsageError.h"

#include <algorithm>
#include <iterator>

namespace velorin {
namespace {

std::size_t directionIndex(std::string_view name) {
    const DictionaryDirection direction = parseDirection(name);
    return static_cast<std::size_t>(std::distance(directions.begin(), std::ranges::find(directions, direction)));
}

QString findTextOf(const std::string& value) {
    QString text = QString::fromStdString(value);
    if (characterCount(text) > findTextLimit)
        throw UsageError("the find text is longer than " + std::to_string(findTextLimit) + " characters");
    return text;
}

}  // namespace

std::string launchUsage() {
    return "usage: velorin [--window DIRECTION]\n"
           "       velorin --find TEXT [--window DIRECTION]\n"
           "       velorin --find-selection [--window DIRECTION]\n"
           "Shows the launcher, or a dictionary window. A Velorin already running in the session\n"
           "shows it and this start ends.\n"
           "  --window DIRECTION  open (or bring to the front) the window of " +
           directionNames(" or ") +
           "\n"
           "  --find TEXT         type TEXT into the window's find box (Zazaki-Turkish without --window)\n"
           "  --find-selection    type the selected text (its first line, at most " +
           std::to_string(findTextLimit) +
           " characters)\n"
           "                      into the window's find box; nothing selected leaves it empty\n"
           "  -h, --help          print this help and exit\n"
           "  --version           print the version and exit\n"
           "Qt's options (-platform, -display, ...) may come first.\n"
           "Exit status: 0 when a window is shown or handed to the running Velorin, 1 without a\n"
           "graphical desktop, 64 on a usage error.\n";
}

LaunchRequest parseLaunchRequest(std::span<const std::string> arguments) {
    LaunchRequest request;
    CommandLine commandLine(arguments);
    while (const auto option = commandLine.nextOption()) {
        if (option == "--help" || option == "-h")
            request.help = true;
        else if (option == "--version")
            request.version = true;
        else if (option == "--window")
            request.window.direction = directionIndex(commandLine.valueOf(*option));
        else if (option == "--find")
            request.window.findText = findTextOf(commandLine.valueOf(*option));
        else if (option == "--find-selection")
            request.findSelection = true;
        else
            throw UsageError("unknown option '" + *option + "'");
    }
    if (request.help || request.version) return request;
    commandLine.positional(0, "options only");
    if (request.window.findText && request.findSelection)
        throw UsageError("--find and --find-selection exclude each other");
    if ((request.window.findText || request.findSelection) && !request.window.direction) request.window.direction = 0;
    return request;
}

}  // namespace velorin
