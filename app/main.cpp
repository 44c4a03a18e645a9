#include "app/GraphicalDesktop.h"
#include "app/PlatformChoice.h"
#include "windows/AccessibleInterfaces.h"
#include "windows/AnaForm.h"
#include "windows/pictures/Pictures.h"
#include "windows/toolkit/ProgramLifetime.h"
#include "windows/toolkit/WindowSlot.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

// Shows the launcher and nothing else; the program ends when its last window closes.
int main(int argc, char* argv[]) {
    // Without a display server, or without the plugin for it, Qt would abort with advice to
    // reinstall; say what is missing.
    const velorin::PlatformChoice choice = velorin::platformChoice(argc, argv);
    const std::optional<std::string> platform = velorin::reachablePlatform(choice);
    if (!platform) {
        std::fputs(
            "velorin: Velorin needs a graphical desktop (DISPLAY or WAYLAND_DISPLAY unset or unreachable); "
            "velorin-lookup looks words up in a terminal.\n",
            stderr);
        return 1;
    }
    // Qt would try the platforms before it again, and wait for good on a server that never
    // answers; it gets the one that answered.
    if (*platform != choice.platforms.front()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform));

    QApplication application(argc, argv);
    QApplication::setWindowIcon(velorin::windowIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("velorin"));  // resources/velorin.desktop.in
    velorin::installAccessibleInterfaces();

    velorin::ProgramLifetime lifetime;
    velorin::WindowSlot launcher(lifetime, [&lifetime] { return std::make_unique<velorin::AnaForm>(lifetime); });
    launcher.show();
    return QApplication::exec();
}
