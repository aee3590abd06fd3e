#pragma once
// The curve editor dialog: its procedure, the refresh that brings every
// control in line with the state, the field commit and the owner-drawn
// buttons. The canvas inside it is CurvePlotControl.h.
#include "editors/CurveEditorState.h"
#include "editors/win32/Win32.h"

namespace varnel {

// Dialog procedure; the init parameter is the CurveEditorState.
INT_PTR CALLBACK curveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Places every control for the client size and dpi; invalidates the dialog.
void layoutCurveDialog(CurveEditorState& state);

// Brings every control in line with the state.
void refreshCurveControls(CurveEditorState& state);
// The texts part of the refresh.
void updateCurveTexts(CurveEditorState& state);

// Applies the pending edit field; false when its text is refused (beep,
// focus back to the field, the edit stays pending).
bool commitCurveField(CurveEditorState& state);

// Writes the value as "%.3f" into the control.
void setFieldNumber(HWND dialog, int controlId, float value);

// Paints one owner-drawn button; always true.
bool drawCurveButton(const CurveEditorState& state, const DRAWITEMSTRUCT& item);

// The curve colour: the system's window text in high contrast, else the accent.
COLORREF curveColor(const CurveEditorState& state);

}  // namespace varnel
