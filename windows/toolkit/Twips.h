#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace velorin {

// The windows are laid out in twips (1/1440 inch). At Qt's 96 device-independent pixels per inch
// that is 15 twips to a pixel; Qt scales device-independent pixels on high-density screens.
inline constexpr int twipsPerPixel = 15;

// Rounds to the nearest pixel (a few designed sizes are not whole pixels).
constexpr int pixelsFromTwips(int twips) { return (twips * 2 + twipsPerPixel) / (twipsPerPixel * 2); }

struct TwipPoint {
    int left;
    int top;
};

struct TwipSize {
    int width;
    int height;
};

struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

constexpr QPoint toPixels(TwipPoint p) { return {pixelsFromTwips(p.left), pixelsFromTwips(p.top)}; }

constexpr QSize toPixels(TwipSize s) { return {pixelsFromTwips(s.width), pixelsFromTwips(s.height)}; }

constexpr QRect toPixels(TwipRect r) {
    return {pixelsFromTwips(r.left), pixelsFromTwips(r.top), pixelsFromTwips(r.width), pixelsFromTwips(r.height)};
}

}  // namespace velorin
