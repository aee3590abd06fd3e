/*
 * Creates child controls with the module's instance and writes control texts only when they
 * change.
 */
#include "editors/win32/Controls.h"

#include <cwchar>
#include <string>

namespace varnel {
namespace {

HWND createControl(HWND parent, int id, const wchar_t* className, const wchar_t* text, DWORD style, DWORD exStyle) {
    // A child window takes its id through the menu handle parameter. Every control starts with
    // zero position and size.
    return CreateWindowExW(exStyle, className, text, style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

void createOwnerDrawButton(HWND parent, int id, const wchar_t* text) {
    createControl(parent, id, L"BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0);
}

HWND createChildControl(HWND parent, int id, const wchar_t* className, const wchar_t* text, DWORD style) {
    const DWORD exStyle = std::wcscmp(className, L"EDIT") == 0 ? WS_EX_CLIENTEDGE : 0;
    return createControl(parent, id, className, text, style | WS_CHILD | WS_VISIBLE, exStyle);
}

void setControlTexts(HWND dialog, const std::vector<ControlText>& texts) {
    for (const ControlText& row : texts) {
        const HWND control = GetDlgItem(dialog, row.id);
        if (!control) continue;
        // The buffer has room for the terminator. It is then cut to the count GetWindowTextW
        // actually copied, so the comparison sees only the shown characters.
        std::wstring shown(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
        shown.resize(static_cast<size_t>(GetWindowTextW(control, &shown[0], static_cast<int>(shown.size()))));
        if (shown != row.text) SetWindowTextW(control, row.text.c_str());
    }
}

}  // namespace varnel
