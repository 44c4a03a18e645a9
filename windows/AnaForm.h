#pragma once

#include "windows/toolkit/WindowSlot.h"

#include <QWidget>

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
    WindowSlot zazakiTirki_;
    WindowSlot tirkiZazaki_;
    WindowSlot about_;
};

}  // namespace velorin
