// The curve editor's owner-drawn buttons (Enable, Undo, Redo, Cancel, Apply)
// and the curve colour they share with the painters.
#include "editors/CurveColors.h"
#include "editors/CurveControlIds.h"
#include "editors/DpiScale.h"
#include "editors/win32/CurveDialog.h"
#include "editors/win32/PaintHelpers.h"

namespace varnel {
namespace {

// Button text longer than 23 characters is cut when it is read.
constexpr int kButtonTextLimit = 24;  // characters, with the terminator

}  // namespace

COLORREF curveColor(const CurveEditorState& state) {
    // In high contrast the system text colour is used. Otherwise curveAccent chooses the colour
    // from the layout and the fan flag.
    return state.theme.highContrast ? GetSysColor(COLOR_WINDOWTEXT)
                                    : curveAccent(state.rollbackLayout, state.editingFan);
}

bool drawCurveButton(const CurveEditorState& state, const DRAWITEMSTRUCT& item) {
    const bool selected = item.itemState & ODS_SELECTED;
    const bool disabled = item.itemState & ODS_DISABLED;
    const bool apply = item.CtlID == kApplyId;
    const bool high = state.theme.highContrast;
    const HDC dc = item.hDC;
    const RECT& rect = item.rcItem;

    // A pressed button takes priority over Apply, which takes priority over the panel colour. In
    // high contrast the fill becomes the system highlight when pressed and the window colour
    // otherwise.
    COLORREF fill = selected ? kPressedButtonColor : apply ? kApplyButtonColor : state.theme.panelColor;
    if (high) fill = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    fillSolid(dc, rect, fill);
    // Apply is framed in the curve colour and every other button in the axis colour.
    frameSolid(dc, rect, apply ? curveColor(state) : state.theme.axisColor);

    wchar_t text[kButtonTextLimit] = {};
    GetWindowTextW(item.hwndItem, text, kButtonTextLimit);
    COLORREF textColor = disabled ? state.theme.labelColor : state.theme.textColor;
    // Pressed text in high contrast switches to the highlight text colour so it stays readable on
    // the highlight fill.
    if (high && selected) textColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
    const HGDIOBJ previous = state.font ? SelectObject(dc, state.font) : nullptr;
    drawLabel(dc, text, rect, textColor, DT_CENTER);
    if (previous) SelectObject(dc, previous);

    // The focus rectangle sits 3 scaled px inside the button edge.
    if (item.itemState & ODS_FOCUS) {
        const int inset = scaleForDpi(3, state.dpi);
        RECT focus = {rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset};
        DrawFocusRect(dc, &focus);
    }
    return true;
}

}  // namespace varnel
