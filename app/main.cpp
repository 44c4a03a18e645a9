#include "windows/AnaForm.h"
#include "windows/Pictures.h"
#include "windows/ProgramLifetime.h"
#include "windows/WindowSlot.h"

#include <QApplication>

#include <memory>

// Shows the launcher and nothing else; the program ends when its last window closes.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setWindowIcon(velorin::windowIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("velorin"));  // resources/velorin.desktop

    velorin::ProgramLifetime lifetime;
    velorin::WindowSlot launcher(lifetime, [&lifetime] { return std::make_unique<velorin::AnaForm>(lifetime); });
    launcher.show();
    return QApplication::exec();
}
