#pragma once
// Editing the curve with the mouse and the keyboard: moves from the settings
// (keys) or from the drag's starting settings (drags), the hit test, and the
// key rules. Each operation says whether the controls need a refresh; the
// canvas's window procedure (editors/win32) does the rest.
#include "editors/CurveEditorState.h"
#include "editors/CurvePlotGeometry.h"

namespace varnel {

// Virtual-key codes the canvas answers (the values of Windows' VK_ codes).
enum CurveKey : int {
    kKeyReturn = 0x0D,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyUp = 0x26,
    kKeyRight = 0x27,
    kKeyDown = 0x28,
    kKeyY = 0x59,
    kKeyZ = 0x5A,
};

// Mouse tolerance of a handle, in 96-dpi pixels.
constexpr int kHandleHitRadius = 12;
// Arrow steps in plot units, without and with Shift.
constexpr float kArrowStep = 0.005f;
constexpr float kShiftArrowStep = 0.025f;

// Applies a move of the handle to (x, y): from the drag's starting settings
// when fromDrag, else from the settings with one undo entry. True when the
// settings were replaced.
bool moveCurvePoint(CurveEditorState& state, const CurvePoint& point, float x, float y, bool fromDrag);

// Index of the handle nearest (mx, my) within the hit radius, the first of
// equally near ones; -1 for none.
int hitCurvePoint(const CurveEditorState& state, const PixelRect& plot, int mx, int my);

// Selects the hit handle and, when it can move, starts a drag. True when a
// drag started (the canvas then captures the mouse).
bool beginCurveDrag(CurveEditorState& state, int index, int mx, int my);

// One drag step to (mx, my). True when the settings were replaced.
bool dragCurvePoint(CurveEditorState& state, const PixelRect& plot, int mx, int my);

// Ends a drag (button up or capture lost); a drag that changed something
// leaves one undo entry. True when the controls need a refresh.
bool endCurveDrag(CurveEditorState& state);

struct CurveKeyResult {
    bool handled = false;
    bool refresh = false;  // the state changed: refresh the controls
    bool apply = false;    // end the dialog with Apply
};

CurveKeyResult handleCurveKey(CurveEditorState& state, int key, bool ctrl, bool shift);

// Keeps selectedPoint within the current handles.
void clampSelectedPoint(CurveEditorState& state, const CurvePointList& points);

}  // namespace varnel
