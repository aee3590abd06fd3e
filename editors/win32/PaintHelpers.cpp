/*
 * GDI helpers. Fills and frames recolour the stock DC brush instead of creating a brush, so there
 * is nothing to delete afterwards.
 */
#include "editors/win32/PaintHelpers.h"

namespace varnel {

void fillSolid(HDC dc, const RECT& rect, COLORREF color) {
    SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void frameSolid(HDC dc, const RECT& rect, COLORREF color) {
    SetDCBrushColor(dc, color);
    FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void drawLabel(HDC dc, const std::wstring& text, RECT rect, COLORREF color, UINT align) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    // A length of −1 means the string ends at its null terminator. DT_VCENTER only takes effect
    // together with DT_SINGLELINE.
    DrawTextW(dc, text.c_str(), -1, &rect, align | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
}

RECT toRect(const PixelRect& r) { return {r.left, r.top, r.right, r.bottom}; }

POINT toPoint(PixelPoint p) { return {p.x, p.y}; }

}  // namespace varnel
