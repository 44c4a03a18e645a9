#pragma once

#include "windows/toolkit/WindowSlot.h"

#include <QWidget>

#include <deque>

namespace velorin {

class ProgramLifetime;

// The launcher, and the only way to the other three windows: Command1 shows Zazaki_Tirki,
// Command2 Tirki_Zazaki, and the banner picture frmAbout. Each is shown modeless and without an
// owner, so closing the launcher leaves them open.
class AnaForm : public QWidget {
    Q_OBJECT

public:
    explicit AnaForm(ProgramLifetime& lifetime);

private:
    // One for each direction, in the order of `directions`; a deque keeps each where it is as
    // the next is added, for the buttons hold them.
    std::deque<WindowSlot> dictionaryWindows_;
    WindowSlot about_;
};

}  // namespace velorin
