#pragma once
// The two drawing primitives of the editor painters. Each makes its own pen
// (and brush), draws, and deletes them before it returns.
#include "editors/win32/Win32.h"

namespace varnel {

// A filled circle covering the (2 radius + 1)-pixel box centred on the point.
void drawCircle(HDC dc, POINT centre, int radius, COLORREF outline, COLORREF fill, int penWidth);

// One segment; GDI leaves the end pixel out. penStyle: PS_SOLID, PS_DASH, PS_DOT.
void drawLine(HDC dc, POINT from, POINT to, COLORREF color, int penWidth, int penStyle);

}  // namespace varnel
