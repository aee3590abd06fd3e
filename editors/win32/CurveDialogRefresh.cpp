// Bringing the curve editor's controls in line with its state, and the
// commit of a typed field.
#include <string>

#include "editors/CurveControlIds.h"
#include "editors/CurveEditing.h"
#include "editors/CurveEditorTexts.h"
#include "editors/CurveFields.h"
#include "editors/win32/Controls.h"
#include "editors/win32/CurveDialog.h"

namespace varnel {
namespace {

// A longer field text is cut to 79 characters.
constexpr int kFieldTextLimit = 80;  // characters read from a field, with the terminator

// The selection is clamped to the current point list before it is read. An empty list yields a
// default-constructed point.
CurvePoint selectedHandle(CurveEditorState& state) {
    const CurvePointList list = buildCurvePoints(state);
    clampSelectedPoint(state, list);
    return list.count > 0 ? list.points[state.selectedPoint] : CurvePoint{};
}

void enableControl(HWND dialog, int id, bool enabled) {
    if (HWND control = GetDlgItem(dialog, id)) EnableWindow(control, enabled);
}

void announceCanvasName(const CurveEditorState& state, const std::wstring& name, const CurvePoint& point) {
    if (!state.plot) return;
    // The canvas window text carries the point's name, position and amount for assistive tools.
    // The name-change event is raised only while the canvas has the focus.
    SetWindowTextW(state.plot, canvasAccessibleName(name, shownPosition(point), shownAmount(state, point)).c_str());
    if (GetFocus() == state.plot) NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, state.plot, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

void setFieldNumber(HWND dialog, int controlId, float value) {
    SetDlgItemTextW(dialog, controlId, fieldText(value).c_str());
}

void updateCurveTexts(CurveEditorState& state) {
    const HWND dialog = state.dialog;
    if (!dialog) return;
    // The flag makes command ignore the EN_CHANGE messages these writes cause.
    state.updatingControls = true;
    const CurvePoint point = selectedHandle(state);
    const std::wstring name = curvePointName(point, state.settings.spiralMode);
    setControlTexts(dialog, curveControlTexts(state, point));
    setFieldNumber(dialog, kPositionFieldId, shownPosition(point));
    setFieldNumber(dialog, kAmountFieldId, shownAmount(state, point));
    enableControl(dialog, kPositionFieldId, point.xEditable);
    enableControl(dialog, kAmountFieldId, point.yEditable);
    if (state.rollbackLayout) {
        setFieldNumber(dialog, kHueTurnFieldId, state.settings.corvaCurl);
        setFieldNumber(dialog, kTightnessFieldId, state.settings.corvaReturn);
    }
    if (HWND enable = GetDlgItem(dialog, kEnableButtonId))
        ShowWindow(enable, !state.rollbackLayout && !isEditedOperationActive(state) ? SW_SHOW : SW_HIDE);
    SetDlgItemTextW(dialog, kStatusLineId, curveStatusText(state));
    announceCanvasName(state, name, point);
    // Any pending edit is dropped here, since the fields now show the state again.
    state.editedControlId = 0;
    state.updatingControls = false;
}

void refreshCurveControls(CurveEditorState& state) {
    // The selection is clamped before the texts, the undo and redo buttons and the canvas read it.
    clampSelectedPoint(state, buildCurvePoints(state));
    updateCurveTexts(state);
    enableControl(state.dialog, kUndoButtonId, !state.undoStack.empty());
    enableControl(state.dialog, kRedoButtonId, !state.redoStack.empty());
    if (state.plot) InvalidateRect(state.plot, nullptr, FALSE);
    const struct {
        int id;
        bool checked;
    } modes[] = {{kTwistButtonId, !state.editingFan},
                 {kFanButtonId, state.editingFan},
                 {kTwoSidedButtonId, state.settings.curveMode == LowAndHigh},
                 {kNinePointsButtonId, state.settings.curveMode == NinePoints}};
    for (const auto& mode : modes) {
        const HWND button = GetDlgItem(state.dialog, mode.id);
        if (!button) continue;
        // Each mode button is repainted after its check changes.
        SendMessageW(button, BM_SETCHECK, mode.checked ? BST_CHECKED : BST_UNCHECKED, 0);
        InvalidateRect(button, nullptr, TRUE);
    }
}

bool commitCurveField(CurveEditorState& state) {
    const int id = state.editedControlId;
    // With no pending field there is nothing to commit, which counts as success.
    if (id == 0) return true;
    wchar_t text[kFieldTextLimit] = {};
    GetDlgItemTextW(state.dialog, id, text, kFieldTextLimit);
    float value = 0.0f;
    // On a refused text editedControlId stays set, so command keeps holding back other buttons
    // until the text is fixed.
    if (!parseFieldNumber(text, value)) {
        MessageBeep(MB_ICONWARNING);
        if (HWND field = GetDlgItem(state.dialog, id)) SetFocus(field);
        return false;
    }
    commitFieldValue(state, id, value);
    // The refresh rewrites the fields and clears editedControlId.
    refreshCurveControls(state);
    return true;
}

}  // namespace varnel
