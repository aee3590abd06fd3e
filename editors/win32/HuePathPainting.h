#pragma once
// The hue-path panel beside the rollback plot: the curve as a path in the
// hue plane, the processed path, markers, swatch and texts.
#include "editors/CurveEditorState.h"
#include "editors/CurvePlotGeometry.h"
#include "editors/win32/Win32.h"
#include "engine/RollbackCurveContext.h"

namespace varnel {

void paintHuePathPanel(HDC dc, const CurveEditorState& state, const PixelRect& panel, const RollbackCurveContext& ctx);

}  // namespace varnel
