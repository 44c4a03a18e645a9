#pragma once

#include <QString>

class QWidget;

namespace velorin {

// Tells the user, in a small message over `parent`, that the desktop has no program to open a
// link with, and shows the link's address, selectable, so that it can be copied into a browser
// or a mail program by hand. The message is window-modal and deletes itself once closed.
void showUnopenedLink(QWidget& parent, const QString& address);

}  // namespace velorin
