/*
 * Draws circles and line segments. Each call makes its own pen (and brush), selects it into the
 * DC, draws, restores the previous objects and deletes its own.
 */
#include "editors/win32/Drawing.h"

namespace varnel {

void drawCircle(HDC dc, POINT centre, int radius, COLORREF outline, COLORREF fill, int penWidth) {
    const HPEN pen = CreatePen(PS_SOLID, penWidth, outline);
    const HBRUSH brush = CreateSolidBrush(fill);
    const HGDIOBJ previousPen = SelectObject(dc, pen);
    const HGDIOBJ previousBrush = SelectObject(dc, brush);
    // The +1 makes the box span 2 × radius + 1 pixels; for example, radius 4 covers centre − 4
    // through centre + 4.
    Ellipse(dc, centre.x - radius, centre.y - radius, centre.x + radius + 1, centre.y + radius + 1);
    // The previous objects are restored before deleting, since GDI will not delete a pen or brush
    // still selected into a DC.
    SelectObject(dc, previousBrush);
    SelectObject(dc, previousPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void drawLine(HDC dc, POINT from, POINT to, COLORREF color, int penWidth, int penStyle) {
    const HPEN pen = CreatePen(penStyle, penWidth, color);
    const HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

}  // namespace varnel
