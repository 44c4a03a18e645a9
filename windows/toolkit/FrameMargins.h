#pragma once

#include <QMargins>

class QWidget;

namespace velorin {

// The margins of the frame that the window manager will put around a top-level window that is
// not yet shown, in device-independent pixels, rounded up. On X11 the window manager says so
// when asked (_NET_REQUEST_FRAME_EXTENTS); elsewhere, or when it does not answer, no margins.
QMargins expectedFrameMargins(QWidget& window);

}  // namespace velorin
