#pragma once
// A rectangle of device pixels, right and bottom exclusive, as GDI counts.

namespace varnel {

struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

}  // namespace varnel
