#pragma once

#include <QString>

namespace velorin {

// The longest find text that reaches a window from outside it (the command line, the desktop's
// selection, the session bus), in characters: longer than any headword, short enough that no
// caller makes a window list a page of text.
inline constexpr qsizetype findTextLimit = 200;

// The characters of a text, each counted once however many UTF-16 units it takes.
qsizetype characterCount(const QString& text);

// The text cut after findTextLimit characters, never inside a character.
QString cutToFindTextLimit(const QString& text);

}  // namespace velorin
