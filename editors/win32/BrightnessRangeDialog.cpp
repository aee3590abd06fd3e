// The brightness-range editor's dialog procedure: its controls, layout,
// field commits and refresh.
#include <string>

#include "editors/BrightnessRangeLayout.h"
#include "editors/BrightnessRangeTexts.h"
#include "editors/win32/BrightnessRangeEditor.h"
#include "editors/win32/ControlColors.h"
#include "editors/win32/Controls.h"
#include "editors/win32/DialogDpi.h"
#include "editors/win32/DialogFont.h"
#include "editors/win32/EditorThemeLoad.h"
#include "editors/win32/ModalDialog.h"

namespace varnel {
namespace {

// One child control for createChildControl: its id, window class and extra style bits.
struct ControlSpec {
    int id;
    const wchar_t* className;
    DWORD style;
};

// In creation (and tab) order; the slider is made on its own. The texts come
// from brightnessRangeControlTexts.
const ControlSpec kControlsAfterSlider[] = {
    {kDarkerRadioId, L"BUTTON", WS_GROUP | WS_TABSTOP | BS_RADIOBUTTON},
    {kDarkerFieldId, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL},
    {kBrighterRadioId, L"BUTTON", WS_TABSTOP | BS_RADIOBUTTON},
    {kBrighterFieldId, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL},
    {kFeatherLabelId, L"STATIC", WS_GROUP | SS_CENTERIMAGE},
    {kFeatherFieldId, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL},
    {kRangeMessageId, L"STATIC", 0},
    {kRangeCancelId, L"BUTTON", WS_TABSTOP},
    {kRangeApplyId, L"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON},
};

// Reads the pointer that initDialog stores. It is null for messages before WM_INITDIALOG, and the
// procedure then returns FALSE.
BrightnessRangeEditorState* stateOf(HWND dialog) {
    return reinterpret_cast<BrightnessRangeEditorState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// The slider: control 200, its procedure replaced by the slider's. False
// when it cannot be made or subclassed.
bool createSlider(BrightnessRangeEditorState& state) {
    // Its text is replaced by refreshBrightnessRangeControls with the accessible description of
    // the range.
    state.slider =
        createChildControl(state.dialog, kRangeSliderId, L"STATIC", L"Brightness range", WS_TABSTOP | SS_NOTIFY);
    if (!state.slider) return false;
    // SetWindowLongPtrW returns the previous value, which is 0 on a new control, so only 0
    // together with a set last error means failure.
    SetLastError(0);
    if (!SetWindowLongPtrW(state.slider, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state)) && GetLastError())
        return false;
    // The replaced procedure is kept in sliderDefaultProc; a null return means the replacement
    // failed.
    state.sliderDefaultProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(state.slider, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(brightnessRangeSliderProc)));
    return state.sliderDefaultProc != nullptr;
}

// False when the dialog cannot be used and has been ended.
bool createControls(BrightnessRangeEditorState& state) {
    // Failures are gathered in openFailed. A failed slider ends the dialog at once, and any other
    // failure ends it after every control has been tried; the result is then IDCANCEL with
    // openFailed set.
    if (!createChildControl(state.dialog, kRangeIntroId, L"STATIC", kBrightnessRangeIntro, 0)) state.openFailed = true;
    if (!createSlider(state)) {
        state.openFailed = true;
        EndDialog(state.dialog, IDCANCEL);
        return false;
    }
    for (const ControlSpec& c : kControlsAfterSlider)
        if (!createChildControl(state.dialog, c.id, c.className, L"", c.style)) state.openFailed = true;
    if (state.openFailed) {
        EndDialog(state.dialog, IDCANCEL);
        return false;
    }
    // Texts are set only after every control exists.
    setControlTexts(state.dialog, brightnessRangeControlTexts());
    return true;
}

// The opening size: the client area of the layout, centred on the owner's monitor.
void placeInitialWindow(BrightnessRangeEditorState& state) {
    // Converts the layout's client size to a window size using the dialog's own styles at its DPI.
    RECT frame{0, 0, brightnessRangeClientWidth(state.dpi), brightnessRangeClientHeight(state.dpi)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongW(state.dialog, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongW(state.dialog, GWL_EXSTYLE)),
                             static_cast<UINT>(state.dpi));
    placeOnOwnerMonitor(state.dialog, frame.right - frame.left, frame.bottom - frame.top);
}

// The state pointer is stored first so that stateOf works for messages sent during setup. The font
// is applied before layout, and layout runs before the refresh fills the fields.
INT_PTR initDialog(HWND dialog, BrightnessRangeEditorState& state) {
    state.dialog = dialog;
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    state.dpi = windowDpi(dialog);
    loadEditorTheme(state.theme);
    SetWindowTextW(dialog, kBrightnessRangeTitle);
    // The dialog has already been ended here, so setup stops.
    if (!createControls(state)) return TRUE;
    applyDialogFont(state);
    placeInitialWindow(state);
    layoutBrightnessRangeDialog(state);
    refreshBrightnessRangeControls(state);
    // Makes Apply the button that Enter presses.
    SendMessageW(dialog, DM_SETDEFID, kRangeApplyId, 0);
    SetFocus(state.slider);
    // FALSE tells the dialog manager to leave the focus on the slider.
    return FALSE;  // the focus is set
}

void focusField(BrightnessRangeEditorState& state) {
    // After a failed commit, editedControlId is still set, so the focus goes back to the field
    // with the bad text.
    if (state.editedControlId) SetFocus(GetDlgItem(state.dialog, state.editedControlId));
}

INT_PTR onCommand(BrightnessRangeEditorState& state, WPARAM wParam) {
    // SetDlgItemTextW in the refresh sends EN_CHANGE; ignoring commands meanwhile keeps those
    // writes from marking a field as edited.
    if (state.updatingControls) return TRUE;
    const int id = LOWORD(wParam);
    const int notification = HIWORD(wParam);
    // Cancel is handled before any commit, so the pending text is never parsed.
    if (id == kRangeCancelId) {
        EndDialog(state.dialog, IDCANCEL);  // the pending text is dropped
        return TRUE;
    }
    // Typing only records which field changed; parsing waits for the focus to leave it or for
    // Apply.
    if (notification == EN_CHANGE) {
        state.editedControlId = id;
        return TRUE;
    }
    if (notification == EN_KILLFOCUS && id == state.editedControlId) {
        commitRangeField(state);
        return TRUE;
    }
    // A failed commit keeps the dialog open with the error shown in the message line.
    if (id == kRangeApplyId) {
        if (commitRangeField(state))
            EndDialog(state.dialog, IDOK);
        else
            focusField(state);
        return TRUE;
    }
    if (id == kDarkerRadioId || id == kBrighterRadioId) {
        // The edge switches only when the pending text parses, so bad text is never left behind
        // unseen.
        if (commitRangeField(state)) {
            state.activeEdge = id == kDarkerRadioId ? kDarkerEdge : kBrighterEdge;
            refreshBrightnessRangeControls(state);
            SetFocus(state.slider);
        }
        return TRUE;
    }
    // FALSE hands the command on to default dialog handling.
    return FALSE;
}

void reloadTheme(BrightnessRangeEditorState& state) {
    loadEditorTheme(state.theme);
    // The dialog is erased so the new background colour is painted; the slider is repainted
    // without erasing.
    InvalidateRect(state.dialog, nullptr, TRUE);
    InvalidateRect(state.slider, nullptr, FALSE);
}

void fillBackground(BrightnessRangeEditorState& state, HDC dc) {
    RECT client;
    GetClientRect(state.dialog, &client);
    SetDCBrushColor(dc, state.theme.backgroundColor);
    // The stock DC brush takes the colour just set on the device context.
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace

void layoutBrightnessRangeDialog(BrightnessRangeEditorState& state) {
    RECT client;
    GetClientRect(state.dialog, &client);
    // Each place names its control by id, and the layout is computed from the current client size.
    for (const ControlPlace& p : brightnessRangeLayout(client.right, client.bottom, state.dpi))
        MoveWindow(GetDlgItem(state.dialog, p.id), p.x, p.y, p.width, p.height, TRUE);
}

bool commitRangeField(BrightnessRangeEditorState& state) {
    const int id = state.editedControlId;
    // With no field edited, there is nothing to parse and the commit succeeds.
    if (!id) return true;
    wchar_t text[128] = {};
    GetDlgItemTextW(state.dialog, id, text, 128);
    float fraction = 0.0f;
    // On bad text the range and editedControlId are left unchanged, so focusField can return to
    // the field.
    if (!parseRangePercent(text, fraction)) {
        SetDlgItemTextW(state.dialog, kRangeMessageId, kRangeFieldError);
        return false;
    }
    if (id == kFeatherFieldId) {
        state.range.feather = fraction;
    } else {
        // Committing an edge field also makes that edge the active one.
        state.activeEdge = id == kBrighterFieldId ? kBrighterEdge : kDarkerEdge;
        setRangeEdge(state.range, state.activeEdge, fraction);
    }
    // The refresh rewrites every field in its formatted form and clears editedControlId.
    refreshBrightnessRangeControls(state);
    return true;
}

void refreshBrightnessRangeControls(BrightnessRangeEditorState& state) {
    state.updatingControls = true;
    const BrightnessRange& r = state.range;
    SetDlgItemTextW(state.dialog, kDarkerFieldId, formatRangePercent(r.low).c_str());
    SetDlgItemTextW(state.dialog, kBrighterFieldId, formatRangePercent(r.high).c_str());
    SetDlgItemTextW(state.dialog, kFeatherFieldId, formatRangePercent(r.feather).c_str());
    CheckRadioButton(state.dialog, kDarkerRadioId, kBrighterRadioId,
                     state.activeEdge == kBrighterEdge ? kBrighterRadioId : kDarkerRadioId);
    SetWindowTextW(state.slider, rangeAccessibleDescription(r, state.activeEdge).c_str());
    SetDlgItemTextW(state.dialog, kRangeMessageId, rangeMessageText(r).c_str());
    // Cleared only after the field texts are written, because those writes send EN_CHANGE.
    state.editedControlId = 0;
    state.updatingControls = false;
    InvalidateRect(state.slider, nullptr, FALSE);
}

INT_PTR CALLBACK brightnessRangeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // lParam carries the state pointer when the dialog is created.
    if (message == WM_INITDIALOG) return initDialog(dialog, *reinterpret_cast<BrightnessRangeEditorState*>(lParam));
    BrightnessRangeEditorState* state = stateOf(dialog);
    if (!state) return FALSE;
    switch (message) {
        case WM_SIZE:
            // WM_SIZE can arrive while controls are still being made; layout waits until the
            // slider exists.
            if (state->slider) layoutBrightnessRangeDialog(*state);
            return TRUE;
        case WM_GETMINMAXINFO: {
            MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
            // The smallest window size the layout allows at the current DPI.
            info->ptMinTrackSize.x = brightnessRangeMinWindowWidth(state->dpi);
            info->ptMinTrackSize.y = brightnessRangeMinWindowHeight(state->dpi);
            return TRUE;
        }
        case WM_ERASEBKGND: fillBackground(*state, reinterpret_cast<HDC>(wParam)); return TRUE;
        case WM_SYSCOLORCHANGE:
        case WM_WININICHANGE: reloadTheme(*state); return TRUE;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: return editorControlColor(state->theme, message, reinterpret_cast<HDC>(wParam));
        case WM_DPICHANGED:
            applyDpiChange(*state, wParam, lParam);
            // After applyDpiChange, the controls are placed again for the new size.
            layoutBrightnessRangeDialog(*state);
            return TRUE;
        // Closing the window counts as Cancel.
        case WM_CLOSE: EndDialog(dialog, IDCANCEL); return TRUE;
        case WM_COMMAND: return onCommand(*state, wParam);
        default: return FALSE;
    }
}

}  // namespace varnel
