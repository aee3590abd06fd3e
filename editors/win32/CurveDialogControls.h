#pragma once
// Creating the curve editor dialog's controls in tab order, and the list of
// preview hues the rollback layout offers. The controls get their texts with
// the first refresh (curveControlTexts).
#include "editors/CurveEditorState.h"
#include "editors/win32/Win32.h"

namespace varnel {

// The canvas (STATIC 100), subclassed with the curve plot procedure; false
// when it cannot be made.
bool createCurveCanvas(CurveEditorState& state);

// The controls of the state's layout, then the common ones.
void createCurveControls(CurveEditorState& state);

}  // namespace varnel
