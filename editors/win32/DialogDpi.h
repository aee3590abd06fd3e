#pragma once
// The dialog's dpi: read at WM_INITDIALOG, followed on WM_DPICHANGED. Every
// length is scaled from 96 dpi with it (editors/DpiScale.h).
#include "editors/DpiScale.h"
#include "editors/win32/DialogFont.h"
#include "editors/win32/Win32.h"

namespace varnel {

// GetDpiForWindow of the window, at least 96.
int windowDpi(HWND window);

// WM_DPICHANGED: the new dpi from wParam's high word, a new font, and the
// window moved and sized to the suggested rectangle in lParam (the WM_SIZE
// that follows lays the controls out again).
template <typename DialogState>
void applyDpiChange(DialogState& state, WPARAM wParam, LPARAM lParam) {
    state.dpi = HIWORD(wParam);
    applyDialogFont(state);
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    if (suggested)
        SetWindowPos(state.dialog, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace varnel
