#include "app/ActivationToken.h"
#include "app/ApplicationService.h"
#include "app/GraphicalDesktop.h"
#include "app/LaunchRequest.h"
#include "app/PlatformChoice.h"
#include "app/SelectionText.h"
#include "app/SessionInstance.h"
#include "app/StartupNotification.h"
#include "app/WindowRequests.h"
#include "settings/ApplicationId.h"
#include "tools/cli/ToolErrors.h"
#include "tools/cli/UsageError.h"
#include "windows/AccessibleInterfaces.h"
#include "windows/WindowSet.h"
#include "windows/pictures/Pictures.h"
#include "windows/toolkit/ProgramLifetime.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

// The request of the command line; or the status to end with, once the help, the version or a
// usage error is printed.
std::variant<velorin::LaunchRequest, int> readCommandLine(const std::vector<std::string>& arguments) {
    try {
        const velorin::LaunchRequest request = velorin::parseLaunchRequest(arguments);
        if (request.help) std::cout << velorin::launchUsage();
        if (request.version) std::cout << "velorin " << VELORIN_VERSION << '\n';
        if (request.help || request.version) return 0;
        return request;
    } catch (const velorin::UsageError& error) {
        std::cerr << "velorin: " << error.what() << "\nTry 'velorin --help'.\n";
        return velorin::usageStatus;
    }
}

}  // namespace

// Shows the launcher, or the window the command line asks for; when a Velorin runs already in the
// session, hands the request to it and ends. The program ends when its last window closes.
int main(int argc, char* argv[]) {
    // Without a display server, or without the plugin for it, Qt would abort with advice to
    // reinstall; say what is missing.
    const velorin::PlatformChoice choice = velorin::platformChoice(argc, argv);
    const std::optional<std::string> platform = velorin::reachablePlatform(choice);
    if (!platform) {
        // The help and the version need no desktop; Qt has not taken its own options out yet, so
        // only a command line that holds nothing else is answered here.
        const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
        if (arguments == std::vector<std::string>{"--help"} || arguments == std::vector<std::string>{"-h"} ||
            arguments == std::vector<std::string>{"--version"})
            return std::get<int>(readCommandLine(arguments));
        std::fputs(
            "velorin: Velorin needs a graphical desktop (DISPLAY or WAYLAND_DISPLAY unset or unreachable); "
            "velorin-lookup looks words up in a terminal.\n",
            stderr);
        return 1;
    }
    // Qt would try the platforms before it again, and wait for good on a server that never
    // answers; it gets the one that answered.
    if (*platform != choice.platforms.front()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));

    const velorin::ActivationToken token = velorin::ActivationToken::fromEnvironment();
    QApplication application(argc, argv);
    // Qt's own options are taken out of the arguments by now.
    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1)) arguments.push_back(argument.toStdString());
    const std::variant<velorin::LaunchRequest, int> read = readCommandLine(arguments);
    if (const int* status = std::get_if<int>(&read)) return *status;
    velorin::LaunchRequest launch = std::get<velorin::LaunchRequest>(read);
    if (launch.findSelection) launch.window.findText = velorin::findTextOfSelection(velorin::desktopSelection());

    QApplication::setWindowIcon(velorin::windowIcon());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(velorin::applicationId));
    velorin::installAccessibleInterfaces();

    velorin::ProgramLifetime lifetime;
    velorin::WindowSet windows(lifetime);
    velorin::WindowRequests requests(windows);
    velorin::ApplicationService service(requests);
    if (velorin::handedToRunningProgram(service, launch.window, token)) {
        velorin::x11::completeStartup(token.startupId);
        return 0;
    }
    // From the event loop, so that a failed load of a dictionary window ends it. Qt itself brings
    // this start's first window to the front with the start's token.
    QTimer firstWindow;
    firstWindow.setSingleShot(true);
    QObject::connect(&firstWindow, &QTimer::timeout, [&requests, &launch] { requests.show(launch.window, {}); });
    firstWindow.start(0);
    return QApplication::exec();
}
