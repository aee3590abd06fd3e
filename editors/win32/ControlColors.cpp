/*
 * Colours a standard control from the theme and returns the stock DC brush, tinted to the same
 * background, so no brush has to be freed.
 */
#include "editors/win32/ControlColors.h"

namespace varnel {

INT_PTR editorControlColor(const EditorTheme& theme, UINT message, HDC dc) {
    const COLORREF background = message == WM_CTLCOLOREDIT ? theme.panelColor : theme.backgroundColor;
    SetTextColor(dc, theme.textColor);
    SetBkColor(dc, background);
    SetDCBrushColor(dc, background);
    return reinterpret_cast<INT_PTR>(GetStockObject(DC_BRUSH));
}

}  // namespace varnel
