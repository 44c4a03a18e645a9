#pragma once

namespace velorin {

// Installs what assistive technology is told of the program's windows and controls, in place of
// Qt's own where that falls short: the launcher and the dictionary windows are frames and the
// about window a dialog (Qt makes a plain widget window a filler, which screen readers do not
// take for a window); the launcher's picture is a button and the about window's links are links,
// each with a press action; the separator lines are separators; a SpokenNotice is a
// notification; the lists show their current row alone as focused (AccessibleListView); and
// every line edit has a text interface that answers every query (AccessibleLineEdit). Call
// once, after QApplication.
void installAccessibleInterfaces();

}  // namespace velorin
