/*
 * Loads pictures from the embedded resources, building a new object on each call.
 */
#include "windows/pictures/Pictures.h"

#include <array>

namespace velorin {
namespace {

// The tip of the index finger in resources/pictures/hand.svg.
constexpr int handHotSpotX = 12;
constexpr int handHotSpotY = 1;

}  // namespace

QIcon windowIcon() {
    constexpr std::array sizes{16, 24, 32, 48, 64, 128, 256};
    QIcon icon;
    for (int size : sizes) {
        // The size picks the file and is registered with it: 16 gives icon-16.png at 16 by 16.
        icon.addFile(QStringLiteral(":/velorin/images/icon-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

QPixmap bannerPicture() { return QPixmap(QStringLiteral(":/velorin/images/banner.png")); }

QCursor handCursor() {
    // The hot spot counts from the pixmap's top left corner.
    return QCursor(QPixmap(QStringLiteral(":/velorin/images/hand.png")), handHotSpotX, handHotSpotY);
}

}  // namespace velorin
