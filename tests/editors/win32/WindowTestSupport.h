#pragma once
// Small helpers for tests that make real windows and read pixels back:
// a memory DC over a 32-bit DIB section, and plain top-level windows.
#include <windows.h>

#include <cstdint>

namespace varnel::test {

// A width x height 32-bit top-down bitmap selected into a memory DC.
class PixelCanvas {
public:
    PixelCanvas(int width, int height, COLORREF fill = RGB(0, 0, 0));
    ~PixelCanvas();
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    HDC dc() const { return dc_; }
    int width() const { return width_; }
    int height() const { return height_; }
    COLORREF pixel(int x, int y) const;  // as a COLORREF (red in the low byte)
    // Bounding box of the pixels of one colour; false when none has it.
    bool boundsOf(COLORREF color, RECT& box) const;
    int countOf(COLORREF color) const;
    // Row-major 0x00RRGGBB pixels, top row first.
    const std::uint32_t* bits() const { return bits_; }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    const std::uint32_t* bits_ = nullptr;
};

// A plain top-level window of this process (a registered test class).
HWND createTestWindow(const wchar_t* title, DWORD style, int x, int y, int width, int height, DWORD exStyle = 0,
                      HWND owner = nullptr);

// Live GDI objects of this process, from Wine's shared handle table
// (GetGuiResources answers 0 under Wine). Wine-only layout.
int liveGdiObjectCount();

}  // namespace varnel::test
