/*
 * Checks a dialog against the one-line text rows it should show. For each row it looks the control
 * up by id, sorts its window class and style into a TextControlKind, and compares its text. The
 * result is a UTF-8 report with one line per failing row, and it stays empty when every row
 * matches.
 */
#include "tests/editors/win32/ShownControlTexts.h"

#include "tests/editors/win32/WindowInput.h"

namespace varnel::test {
namespace {

std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    // The size counts the terminator, so 1 means an empty text and 0 means a failed conversion;
    // both give "". For example, L"Ab" gives 3, and pop_back leaves "Ab".
    if (size <= 1) return std::string();
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    out.pop_back();  // the terminator
    return out;
}

// The kind of one-line text control the window is; false for any other window.
bool kindOfControl(HWND control, TextControlKind& kind) {
    wchar_t className[32] = {};
    // A class name longer than 31 characters is cut short, so it matches neither name below.
    GetClassNameW(control, className, 32);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    if (_wcsicmp(className, L"Static") == 0) {
        kind = TextControlKind::Label;
        // This sets kind even when it returns false; the caller below reads kind only when the
        // call returns true.
        return (style & SS_TYPEMASK) == SS_LEFT && (style & SS_CENTERIMAGE);  // a single line
    }
    if (_wcsicmp(className, L"Button") != 0) return false;
    switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
        case BS_OWNERDRAW: kind = TextControlKind::PushButton; return true;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            // Push-like check boxes and radio buttons look like push buttons, so they count as
            // that kind.
            kind = style & BS_PUSHLIKE ? TextControlKind::PushButton : TextControlKind::CheckBox;
            return true;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            kind = style & BS_PUSHLIKE ? TextControlKind::PushButton : TextControlKind::RadioButton;
            return true;
        default: return false;
    }
}

}  // namespace

std::string shownControlTextMismatches(HWND dialog, const std::vector<ControlText>& rows) {
    std::string mismatches;
    for (const ControlText& row : rows) {
        const std::string name = "control " + std::to_string(row.id) + " \"" + utf8(row.text) + "\"";
        const HWND control = GetDlgItem(dialog, row.id);
        TextControlKind kind = TextControlKind::Label;
        // The checks run in this order, so each row yields at most one line, naming its first
        // failure: a missing control, then the wrong kind, then the wrong text.
        if (!control)
            mismatches += name + ": no such control\n";
        else if (!kindOfControl(control, kind) || kind != row.kind)
            mismatches += name + ": a control of another kind\n";
        else if (windowText(control) != row.text)
            mismatches += name + ": shows \"" + utf8(windowText(control)) + "\"\n";
    }
    return mismatches;
}

}  // namespace varnel::test
