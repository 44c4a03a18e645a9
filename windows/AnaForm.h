#pragma once

#include <QWidget>

namespace velorin {

class WindowSet;

// The launcher, the way to the other three windows: Command1 shows Zazaki_Tirki,
// Command2 Tirki_Zazaki, and the banner picture frmAbout. Each is shown modeless and without an
// owner, so closing the launcher leaves them open.
class AnaForm : public QWidget {
    Q_OBJECT

public:
    // The buttons and the picture show the windows of the set.
    explicit AnaForm(WindowSet& windows);
};

}  // namespace velorin
