/*
 * Makes the Segoe UI dialog font for a dpi and sends it to child windows. The negative height asks
 * for the character height rather than the cell height.
 */
#include "editors/win32/DialogFont.h"

#include "editors/DialogFontSize.h"

namespace varnel {

int dialogFontHeight(int dpi) { return -dialogFontEm(dpi); }

HFONT createDialogFont(int dpi) {
    return CreateFontW(dialogFontHeight(dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, 0, L"Segoe UI");
}

BOOL CALLBACK setChildFontProc(HWND child, LPARAM font) {
    SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

}  // namespace varnel
