#pragma once

#include "windows/toolkit/Twips.h"

#include <QString>

class QWidget;

namespace velorin {

// Only the launcher has a taskbar entry; the program's other windows are tool windows.
enum class TaskbarEntry { Shown, Hidden };

// A fixed single border has a minimize box, a fixed dialog border none; neither has a maximize box.
enum class Border { FixedSingle, FixedDialog };

// How a window of the program looks before its controls are placed.
struct WindowDesign {
    QString caption;
    TwipPoint position;  // of the client area on the screen
    TwipSize clientArea;
    TaskbarEntry taskbarEntry;
    Border border = Border::FixedSingle;
};

// Makes `window` a top-level window of the design: its caption, the shared window icon, a close
// box (and a minimize box for a fixed single border) but no maximize box, and a fixed client
// area at the designed position, or as near to it as the screen and the program's other windows
// allow (keepOnScreen); its focused control shows its focus mark from the start.
void setUpFixedWindow(QWidget& window, const WindowDesign& design);

// Puts a control at its designed place in its window's client area.
void placeControl(QWidget& control, TwipRect rect);

}  // namespace velorin
