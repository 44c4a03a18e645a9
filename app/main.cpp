#include "app/GraphicalDesktop.h"
#include "app/PlatformChoice.h"
#include "windows/AccessibleInterfaces.h"
#include "windows/AnaForm.h"
#include "windows/Pictures.h"
#include "windows/ProgramLifetime.h"
#include "windows/WindowSlot.h"

#include <QApplication>

#include <cstdio>
#include <memory>

// Shows the launcher and nothing else; the program ends when its last window closes.
int main(int argc, char* argv[])
{
    // Without a display server Qt would abort with advice to reinstall; say what is missing.
    if (!velorin::graphicalDesktopReachable(velorin::platformChoice(argc, argv))) {
        std::fputs("velorin: Velorin needs a graphical desktop (DISPLAY or WAYLAND_DISPLAY unset or unreachable); "
                   "velorin-lookup looks words up in a terminal.\n",
                   stderr);
        return 1;
    }

    QApplication application(argc, argv);
    QApplication::setWindowIcon(velorin::windowIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("velorin"));  // resources/velorin.desktop.in
    velorin::installAccessibleInterfaces();

    velorin::ProgramLifetime lifetime;
    velorin::WindowSlot launcher(lifetime, [&lifetime] { return std::make_unique<velorin::AnaForm>(lifetime); });
    launcher.show();
    return QApplication::exec();
}
