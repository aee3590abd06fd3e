/*
 * Runs the curve editor dialog. WM_INITDIALOG stores the caller's CurveEditorState in DWLP_USER,
 * and every later message reaches it through stateOf; messages that arrive before that are left to
 * the dialog manager. initDialog creates the canvas and then the controls, and lays out and
 * refreshes them. WM_COMMAND goes through command, which holds back most buttons while a typed
 * field is pending and refused. WM_SIZE, DPI changes and theme changes re-place the controls or
 * repaint them.
 */
#include "editors/win32/CurveDialog.h"

#include "editors/CurveControlIds.h"
#include "editors/CurveDialogLayout.h"
#include "editors/CurveEditorTexts.h"
#include "editors/CurveFields.h"
#include "editors/win32/ControlColors.h"
#include "editors/win32/CurveDialogControls.h"
#include "editors/win32/DialogDpi.h"
#include "editors/win32/DialogFont.h"
#include "editors/win32/EditorThemeLoad.h"
#include "editors/win32/ModalDialog.h"
#include "editors/win32/PaintHelpers.h"

namespace varnel {
namespace {

// Null until initDialog stores the pointer; curveDialogProc returns FALSE for such messages.
CurveEditorState* stateOf(HWND dialog) {
    return reinterpret_cast<CurveEditorState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

int s(const CurveEditorState& state, int v) { return scaleForDpi(v, state.dpi); }

INT_PTR initDialog(HWND dialog, CurveEditorState& state) {
    state.dialog = dialog;
    // The pointer is stored first so that messages sent while the controls are being created find
    // the state.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    state.dpi = windowDpi(dialog);
    loadEditorTheme(state.theme);
    SetWindowTextW(dialog, curveEditorTitle(state));
    // A missing canvas closes the dialog as cancelled, and openFailed records that the editor
    // never opened.
    if (!createCurveCanvas(state)) {
        state.openFailed = true;
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    createCurveControls(state);
    applyDialogFont(state);
    // Makes Enter press Apply.
    SendMessageW(dialog, DM_SETDEFID, kApplyId, 0);
    const CurveDialogSizes sizes = curveDialogSizes(state.dpi);
    placeOnOwnerMonitor(dialog, sizes.initialWidth, sizes.initialHeight);
    layoutCurveDialog(state);
    refreshCurveControls(state);
    SetFocus(state.plot);
    return FALSE;  // the focus is set
}

// The footer hint is drawn centred in a band 157 scaled px from the left and 183 from the right,
// between 45 and 14 px above the bottom. layoutCurveDialog invalidates with erasing, so the hint
// follows resizes.
void eraseBackground(const CurveEditorState& state, HDC dc) {
    RECT client;
    GetClientRect(state.dialog, &client);
    fillSolid(dc, client, state.theme.backgroundColor);
    const HGDIOBJ previous = state.font ? SelectObject(dc, state.font) : nullptr;
    const RECT hint = {s(state, 157), client.bottom - s(state, 45), client.right - s(state, 183),
                       client.bottom - s(state, 14)};
    drawLabel(dc, kFooterHint, hint, state.theme.labelColor, DT_CENTER);
    if (previous) SelectObject(dc, previous);
}

void reloadTheme(CurveEditorState& state) {
    loadEditorTheme(state.theme);
    InvalidateRect(state.dialog, nullptr, TRUE);
    if (state.plot) InvalidateRect(state.plot, nullptr, TRUE);
}

// WM_COMMAND; false for an id the dialog does not handle.
bool command(CurveEditorState& state, int id, int code, HWND control) {
    // Texts written by a refresh raise EN_CHANGE; ignoring them here keeps those texts from being
    // taken as user edits.
    if (state.updatingControls) return true;
    if (code == EN_CHANGE) {
        // Only the field's id is recorded; the text is parsed later by commitCurveField.
        state.editedControlId = id;
        return true;
    }
    if (code == EN_KILLFOCUS && id == state.editedControlId) {
        commitCurveField(state);
        return true;
    }
    // Cancel, Undo and Redo leave a refused text pending; everything else
    // commits it first and waits while it is refused.
    const bool exempt = id == kCancelId || id == kUndoButtonId || id == kRedoButtonId;
    // Example: after typing "abc" in the amount field, a click on a layout button does nothing and
    // the focus returns to the field, while Cancel still closes the dialog.
    if (!exempt && state.editedControlId != 0 && !commitCurveField(state)) return true;
    switch (id) {
        case kApplyId:
            // Apply closes the dialog only when the pending text is accepted; otherwise the dialog
            // stays open with the field focused.
            if (commitCurveField(state)) EndDialog(state.dialog, IDOK);
            return true;
        case kCancelId: EndDialog(state.dialog, IDCANCEL); return true;
        case kTwistButtonId:
        case kFanButtonId:
            state.editingFan = id == kFanButtonId;
            refreshCurveControls(state);
            return true;
        case kTwoSidedButtonId:
        case kNinePointsButtonId:
            // setCurveType reports whether anything changed, and the controls are refreshed only
            // then.
            if (setCurveType(state, id == kNinePointsButtonId ? NinePoints : LowAndHigh)) refreshCurveControls(state);
            return true;
        case kUndoButtonId:
        case kRedoButtonId:
            if (state.stepUndoHistory(id == kRedoButtonId)) refreshCurveControls(state);
            return true;
        case kEnableButtonId:
            if (enableEditedOperation(state)) refreshCurveControls(state);
            return true;
        case kPreviewHueListId:
            // Only a selection change acts on the list; its other notifications are still reported
            // as handled.
            if (code == CBN_SELCHANGE &&
                selectPreviewHue(state, static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0))))
                refreshCurveControls(state);
            return true;
        case kShowProcessedId:
            state.showProcessed = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
            refreshCurveControls(state);
            return true;
        // FALSE lets the dialog manager's default handling take the message.
        default: return false;
    }
}

}  // namespace

INT_PTR CALLBACK curveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return initDialog(dialog, *reinterpret_cast<CurveEditorState*>(lParam));
    CurveEditorState* state = stateOf(dialog);
    if (!state) return FALSE;
    switch (message) {
        case WM_SIZE:
            // WM_SIZE can arrive while the dialog is still being created; layout waits until the
            // canvas exists.
            if (state->plot) layoutCurveDialog(*state);
            return TRUE;
        case WM_CLOSE: EndDialog(dialog, IDCANCEL); return TRUE;
        // TRUE tells Windows that the background has been erased.
        case WM_ERASEBKGND: eraseBackground(*state, reinterpret_cast<HDC>(wParam)); return TRUE;
        case WM_SYSCOLORCHANGE:
        case WM_SETTINGCHANGE: reloadTheme(*state); return TRUE;
        case WM_GETMINMAXINFO: {
            const CurveDialogSizes sizes = curveDialogSizes(state->dpi);
            MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
            // Only the minimum tracking size is set, so the dialog has no maximum size.
            info->ptMinTrackSize = {sizes.minimumWidth, sizes.minimumHeight};
            return TRUE;
        }
        case WM_DRAWITEM: return drawCurveButton(*state, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        case WM_COMMAND: return command(*state, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: return editorControlColor(state->theme, message, reinterpret_cast<HDC>(wParam));
        case WM_DPICHANGED: applyDpiChange(*state, wParam, lParam); return TRUE;
        default: return FALSE;
    }
}

void layoutCurveDialog(CurveEditorState& state) {
    RECT client;
    GetClientRect(state.dialog, &client);
    // Ids with no control are skipped, so one list of places works for both layouts.
    for (const ControlPlace& place : curveControlPlaces(state.rollbackLayout, state.dpi, client.right, client.bottom))
        if (HWND control = GetDlgItem(state.dialog, place.id))
            MoveWindow(control, place.x, place.y, place.width, place.height, TRUE);
    InvalidateRect(state.dialog, nullptr, TRUE);
}

}  // namespace varnel
