/*
 * Supports tests that draw into and read from real windows. PixelCanvas owns a memory DC with a
 * top-down 32-bit DIB selected into it; callers draw or BitBlt into dc() and read pixels back
 * through pixel(), boundsOf and countOf, or raw through bits(). createTestWindow makes inert
 * top-level windows from a class registered once. liveGdiObjectCount counts entries in Wine's
 * shared GDI handle table.
 */
#include "tests/editors/win32/WindowTestSupport.h"

namespace varnel::test {

PixelCanvas::PixelCanvas(int width, int height, COLORREF fill) : width_(width), height_(height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes row 0 the top, so a pixel sits at bits_[y * width + x].
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<const std::uint32_t*>(bits);
    // The old object is kept so the destructor can select it back before deleting the bitmap,
    // since a bitmap still selected into a DC should not be deleted.
    previous_ = SelectObject(dc_, bitmap_);
    const HBRUSH brush = CreateSolidBrush(fill);
    const RECT all = {0, 0, width, height};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

PixelCanvas::~PixelCanvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

COLORREF PixelCanvas::pixel(int x, int y) const {
    GdiFlush();
    // A DIB pixel holds 0x00RRGGBB, while a COLORREF keeps red in the low byte. Pure red,
    // 0x00FF0000, therefore becomes 0x000000FF. There is no bounds check, so x and y must lie
    // inside the canvas.
    const std::uint32_t bgra = bits_[y * width_ + x];
    return RGB((bgra >> 16) & 0xFF, (bgra >> 8) & 0xFF, bgra & 0xFF);
}

bool PixelCanvas::boundsOf(COLORREF color, RECT& box) const {
    bool found = false;
    // The box starts inverted so the first match sets all four sides; right and bottom are
    // exclusive. A single match at (3,5) gives {3,5,4,6}, and with no match the box stays
    // {width,height,-1,-1}.
    box = {width_, height_, -1, -1};
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (pixel(x, y) != color) continue;
            found = true;
            box.left = x < box.left ? x : box.left;
            box.top = y < box.top ? y : box.top;
            box.right = x + 1 > box.right ? x + 1 : box.right;
            box.bottom = y + 1 > box.bottom ? y + 1 : box.bottom;
        }
    return found;
}

int PixelCanvas::countOf(COLORREF color) const {
    int count = 0;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) count += pixel(x, y) == color;
    return count;
}

HWND createTestWindow(const wchar_t* title, DWORD style, int x, int y, int width, int height, DWORD exStyle,
                      HWND owner) {
    // The class is registered once, on the first call, and DefWindowProcW gives its windows no
    // behaviour of their own.
    static const ATOM kWindowClass = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"CorvaTestWindow";
        return RegisterClassW(&wc);
    }();
    (void)kWindowClass;
    return CreateWindowExW(exStyle, L"CorvaTestWindow", title, style, x, y, width, height, owner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

int liveGdiObjectCount() {
    static const HDC kWarmUp = GetDC(nullptr);  // makes sure the table exists
    (void)kWarmUp;
    // PEB + 0xF8: GdiSharedHandleTable, 65536 entries of 24 bytes; the entry's
    // USHORT at 12 carries the stock flag 0x80, its byte at 14 the type.
    // TEB + 0x60: the process environment block.
    // (mingw's inline gs read trips -Warray-bounds; the read is fine.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
    const unsigned char* teb = reinterpret_cast<const unsigned char*>(NtCurrentTeb());
#pragma GCC diagnostic pop
    const unsigned char* peb = *reinterpret_cast<const unsigned char* const*>(teb + 0x60);
    const unsigned char* table = *reinterpret_cast<const unsigned char* const*>(peb + 0xF8);
    // -1 tells callers the count is unavailable, which no real count can be.
    if (!table) return -1;
    int live = 0;
    for (int i = 0; i < 65536; ++i) {
        const unsigned char* entry = table + 24 * i;
        const unsigned short unique = *reinterpret_cast<const unsigned short*>(entry + 12);
        if (entry[14] != 0 && (unique & 0x80) == 0) ++live;
    }
    return live;
}

}  // namespace varnel::test
