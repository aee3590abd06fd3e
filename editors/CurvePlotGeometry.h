#pragma once
// Where the curve editor's canvas puts its plot and hue-path panel, and how
// plot positions (0..1 across, 0..1 upward) map to canvas pixels.
#include "editors/DpiScale.h"
#include "editors/PixelRect.h"

namespace varnel {

struct PixelPoint {
    int x, y;
};

struct CurvePlotRects {
    PixelRect plotRect;
    PixelRect huePathRect;  // rollback layout only
};

// The canvas client rectangle (left and top 0) at the dpi.
CurvePlotRects curvePlotRects(bool rollbackLayout, int dpi, const PixelRect& client);

// (left + nearest(x w), bottom - nearest(y h)), halves away from zero.
PixelPoint plotPixel(const PixelRect& plot, float x, float y);

// The integer nearest to v, halves away from zero.
int nearestPixel(float v);

}  // namespace varnel
