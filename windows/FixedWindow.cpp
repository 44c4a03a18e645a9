#include "windows/FixedWindow.h"

#include "windows/Pictures.h"

#include <QWidget>

namespace velorin {

void setUpFixedWindow(QWidget& window, const WindowDesign& design)
{
    // Qt::Tool is the toolkit's way to keep a window out of the taskbar. Qt's own quitting rule
    // ignores tool windows, which does not matter here: ProgramLifetime decides when to end.
    const Qt::WindowFlags kind = design.taskbarEntry == TaskbarEntry::Shown ? Qt::Window : Qt::Tool;
    window.setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(design.caption);
    window.setWindowIcon(windowIcon());
    // The geometry of a top-level widget is its client area, without the frame.
    window.setGeometry(QRect(toPixels(design.position), toPixels(design.clientArea)));
    window.setFixedSize(toPixels(design.clientArea));
}

void placeControl(QWidget& control, TwipRect rect)
{
    control.setGeometry(toPixels(rect));
}

}  // namespace velorin
