#pragma once
// The editors' dialog font: Segoe UI with a character height of 14 pixels at
// 96 dpi, made for the dialog's dpi and given to every child window.
#include "editors/win32/Win32.h"

namespace varnel {

// Character height 14 at 96 dpi, as a negative (character) height.
int dialogFontHeight(int dpi);

// A new dialog font for the dpi; null when it cannot be made.
HFONT createDialogFont(int dpi);

// EnumChildWindows callback: WM_SETFONT with the font (lParam), redraw on.
BOOL CALLBACK setChildFontProc(HWND child, LPARAM font);

// Makes the font for the state's dpi, gives it to every child of the state's
// dialog, then deletes the state's previous font. A state holds `dialog`,
// `font` and `dpi`.
template <typename DialogState>
void applyDialogFont(DialogState& state) {
    const HFONT previous = state.font;
    state.font = createDialogFont(state.dpi);
    EnumChildWindows(state.dialog, setChildFontProc, reinterpret_cast<LPARAM>(state.font));
    if (previous) DeleteObject(previous);
}

}  // namespace varnel
