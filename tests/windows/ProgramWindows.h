#pragma once

#include "tests/windows/WindowTesting.h"
#include "windows/WindowSet.h"
#include "windows/toolkit/ProgramLifetime.h"

#include <QList>
#include <QStringList>

class QWidget;

namespace velorin::testing {

// The program as a user starts it, over the sample dictionary in a working directory of its
// own: the launcher first, then, each opened by a click on the launcher, the two dictionary
// windows and the about window. The destructor closes every window.
class ProgramWindows {
public:
    // The four windows' names, in the order they open.
    static const QStringList names;

    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // Shows the launcher and waits until it is on the screen.
    QWidget& startLauncher();
    // Clicks Command1, Command2 and the banner, waiting for each window to be on the screen.
    void openTheOthers();
    // The open windows of the four, in the order of `names`.
    QList<QWidget*> windows() const;

private:
    WorkingDirectory directory_;
    ProgramLifetime lifetime_;
    WindowSet windows_;
};

}  // namespace velorin::testing
