#pragma once

#include <QString>

namespace velorin {

// The text selected in any program: the primary selection where the platform has one (X11, and
// Wayland compositors that offer it), else the clipboard. Empty when nothing is selected.
QString desktopSelection();

// What --find-selection types into the find box from a selected text: its first line, without
// the blanks (U+0020) before and after it, cut after findTextLimit characters.
QString findTextOfSelection(const QString& selected);

}  // namespace velorin
