#pragma once

#include "windows/Twips.h"

#include <QString>

class QWidget;

namespace velorin {

// Only the launcher has a taskbar entry; the program's other windows are tool windows.
enum class TaskbarEntry { Shown, Hidden };

// How a window of the program looks before its controls are placed.
struct WindowDesign {
    QString caption;
    TwipPoint position;  // of the client area on the screen
    TwipSize clientArea;
    TaskbarEntry taskbarEntry;
};

// Makes `window` a top-level window of the design: its caption, the shared window icon, a
// minimize and a close box but no maximize box, and a fixed client area at the designed
// position.
void setUpFixedWindow(QWidget& window, const WindowDesign& design);

// Puts a control at its designed place in its window's client area.
void placeControl(QWidget& control, TwipRect rect);

}  // namespace velorin
