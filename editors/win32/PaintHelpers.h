#pragma once
// Small GDI helpers of the curve editor's painters: solid fills and frames
// through the DC brush, one-line transparent text, and polylines with a pen
// made and deleted around the call.
#include <array>
#include <string>

#include "editors/CurvePlotGeometry.h"
#include "editors/win32/Win32.h"

namespace varnel {

void fillSolid(HDC dc, const RECT& rect, COLORREF color);
void frameSolid(HDC dc, const RECT& rect, COLORREF color);

// Single line, no prefix processing, vertically centred; align is DT_LEFT,
// DT_CENTER or DT_RIGHT (plus DT_END_ELLIPSIS where wanted).
void drawLabel(HDC dc, const std::wstring& text, RECT rect, COLORREF color, UINT align);

RECT toRect(const PixelRect& r);
POINT toPoint(PixelPoint p);

template <size_t N>
void drawPolyline(HDC dc, const std::array<PixelPoint, N>& points, COLORREF color, int penWidth, int penStyle) {
    std::array<POINT, N> gdi;
    for (size_t i = 0; i < N; ++i) gdi[i] = toPoint(points[i]);
    const HPEN pen = CreatePen(penStyle, penWidth, color);
    const HGDIOBJ previous = SelectObject(dc, pen);
    Polyline(dc, gdi.data(), static_cast<int>(N));
    SelectObject(dc, previous);
    DeleteObject(pen);
}

}  // namespace varnel
