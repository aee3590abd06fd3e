/*
 * Creates the curve editor dialog's controls in tab order, every one empty and at zero size, with
 * the texts coming from the first refresh. The canvas comes first; a STATIC is subclassed with the
 * curve plot procedure and points back to the state. Then either the rollback fields and
 * preview-hue list or the layout buttons are created, followed by the controls both layouts share.
 */
#include "editors/win32/CurveDialogControls.h"

#include "editors/CurveControlIds.h"
#include "editors/CurveEditorTexts.h"
#include "editors/CurveFields.h"
#include "editors/win32/Controls.h"
#include "editors/win32/CurvePlotControl.h"

namespace varnel {
namespace {

void createLayoutButtons(HWND dialog) {
    // These push-like radio buttons are not automatic, so refreshCurveControls sets their checks.
    // Each WS_GROUP starts a pair, so the arrow keys move within twist/fan and within
    // two-sided/nine-points.
    const DWORD pushRadio = WS_TABSTOP | BS_PUSHLIKE | BS_RADIOBUTTON;
    createChildControl(dialog, kTwistButtonId, L"BUTTON", L"", WS_GROUP | pushRadio);
    createChildControl(dialog, kFanButtonId, L"BUTTON", L"", pushRadio);
    createChildControl(dialog, kTwoSidedButtonId, L"BUTTON", L"", WS_GROUP | pushRadio);
    createChildControl(dialog, kNinePointsButtonId, L"BUTTON", L"", pushRadio);
    createOwnerDrawButton(dialog, kEnableButtonId, L"");
}

void fillPreviewHues(CurveEditorState& state, HWND list) {
    state.previewHues = previewHueList(state.settings);
    // The index starts at 0 to match the CB_SETCURSEL below.
    state.previewHueIndex = 0;
    for (float hue : state.previewHues)
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(previewHueEntry(hue).c_str()));
    SendMessageW(list, CB_SETCURSEL, 0, 0);
}

void createRollbackControls(CurveEditorState& state) {
    const HWND dialog = state.dialog;
    const DWORD field = WS_TABSTOP | ES_AUTOHSCROLL;
    createChildControl(dialog, kHueTurnLabelId, L"STATIC", L"", SS_CENTERIMAGE);
    createChildControl(dialog, kHueTurnFieldId, L"EDIT", L"", field);
    createChildControl(dialog, kTightnessLabelId, L"STATIC", L"", SS_CENTERIMAGE);
    createChildControl(dialog, kTightnessFieldId, L"EDIT", L"", field);
    const HWND processed = createChildControl(dialog, kShowProcessedId, L"BUTTON", L"", WS_TABSTOP | BS_AUTOCHECKBOX);
    // The "show processed" box starts checked.
    if (processed) SendMessageW(processed, BM_SETCHECK, BST_CHECKED, 0);
    createChildControl(dialog, kPreviewHueLabelId, L"STATIC", L"", SS_CENTERIMAGE);
    const HWND list = createChildControl(dialog, kPreviewHueListId, L"COMBOBOX", kPreviewHueLabel,
                                         WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST);
    if (list) fillPreviewHues(state, list);
}

void createCommonControls(HWND dialog) {
    const DWORD field = WS_TABSTOP | ES_AUTOHSCROLL;
    createChildControl(dialog, kStatusLineId, L"STATIC", L"", 0);
    createChildControl(dialog, kPointNameId, L"STATIC", L"", SS_CENTERIMAGE);
    createChildControl(dialog, kPositionLabelId, L"STATIC", L"", SS_CENTERIMAGE);
    createChildControl(dialog, kPositionFieldId, L"EDIT", L"", field);
    createChildControl(dialog, kAmountLabelId, L"STATIC", L"", SS_CENTERIMAGE);
    createChildControl(dialog, kAmountFieldId, L"EDIT", L"", field);
    createOwnerDrawButton(dialog, kUndoButtonId, L"");
    createOwnerDrawButton(dialog, kRedoButtonId, L"");
    createOwnerDrawButton(dialog, kCancelId, L"");
    createOwnerDrawButton(dialog, kApplyId, L"");
}

}  // namespace

bool createCurveCanvas(CurveEditorState& state) {
    // SS_NOTIFY lets the static report clicks, and WS_TABSTOP lets it take the focus.
    const HWND canvas = createChildControl(state.dialog, kCanvasId, L"STATIC", L"Curve editor", WS_TABSTOP | SS_NOTIFY);
    if (!canvas) return false;
    state.plot = canvas;
    // The state pointer is stored before subclassing so that the plot procedure finds it on its
    // first message. The previous procedure is kept for forwarding.
    SetWindowLongPtrW(canvas, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    state.plotDefaultProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(canvas, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(curvePlotProc)));
    return true;
}

void createCurveControls(CurveEditorState& state) {
    // The layout's own controls are created before the common ones, so they come first in the tab
    // order.
    if (state.rollbackLayout)
        createRollbackControls(state);
    else
        createLayoutButtons(state.dialog);
    createCommonControls(state.dialog);
}

}  // namespace varnel
