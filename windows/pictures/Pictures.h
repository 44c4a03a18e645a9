#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace velorin {

// The program's pictures, embedded as resources. They need a running QGuiApplication.

// The full moon on a black square that every window carries, in all its sizes.
QIcon windowIcon();
// The launcher's 300×96 banner: the moon, "Velorin" and the subtitle.
QPixmap bannerPicture();
// The white hand with its index finger up, for the launcher's picture and the about window's links.
QCursor handCursor();

}  // namespace velorin
