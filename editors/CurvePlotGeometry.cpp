/*
 * Lays out the canvas rectangles in dpi-scaled pixels and converts plot coordinates to pixels,
 * flipping y so that 0 is the plot's bottom edge.
 */
#include "editors/CurvePlotGeometry.h"

#include <cmath>

namespace varnel {

CurvePlotRects curvePlotRects(bool rollbackLayout, int dpi, const PixelRect& client) {
    const auto s = [dpi](int v) { return scaleForDpi(v, dpi); };
    CurvePlotRects rects;
    // The rollback layout gives the plot about 62% of the width and puts the hue-path panel to its
    // right; otherwise the plot runs to a right margin.
    const int plotRight = rollbackLayout ? client.right * 62 / 100 - s(15) : client.right - s(26);
    rects.plotRect = {s(62), s(35), plotRight, client.bottom - s(62)};
    rects.huePathRect = {plotRight + s(33), s(35), client.right - s(26), client.bottom - s(62)};
    return rects;
}

int nearestPixel(float v) { return static_cast<int>(std::lround(v)); }

PixelPoint plotPixel(const PixelRect& plot, float x, float y) {
    const float w = static_cast<float>(plot.right - plot.left);
    const float h = static_cast<float>(plot.bottom - plot.top);
    return {plot.left + nearestPixel(x * w), plot.bottom - nearestPixel(y * h)};
}

}  // namespace varnel
