#include "windows/toolkit/FixedWindow.h"

#include "windows/pictures/Pictures.h"
#include "windows/toolkit/FocusMark.h"
#include "windows/toolkit/OnScreen.h"
#include "windows/toolkit/SkipTaskbar.h"

#include <QWidget>

namespace velorin {

void setUpFixedWindow(QWidget& window, const WindowDesign& design) {
    // Qt::Tool is the toolkit's way to keep a window out of the taskbar. Qt's own quitting rule
    // ignores tool windows, which does not matter here: ProgramLifetime decides when to end.
    const bool inTaskbar = design.taskbarEntry == TaskbarEntry::Shown;
    Qt::WindowFlags flags = (inTaskbar ? Qt::Window : Qt::Tool) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (design.border == Border::FixedSingle) flags |= Qt::WindowMinimizeButtonHint;
    window.setWindowFlags(flags);
    window.setWindowTitle(design.caption);
    window.setWindowIcon(windowIcon());
    // The geometry of a top-level widget is its client area, without the frame.
    window.setGeometry(QRect(toPixels(design.position), toPixels(design.clientArea)));
    window.setFixedSize(toPixels(design.clientArea));
    markFocusFromTheStart(window);
    keepOnScreen(window);
    if (!inTaskbar) skipTaskbarAndPager(window);
}

void placeControl(QWidget& control, TwipRect rect) { control.setGeometry(toPixels(rect)); }

}  // namespace velorin
