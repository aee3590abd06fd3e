#pragma once
// The curve canvas: a STATIC control subclassed with curvePlotProc, which
// paints through an off-screen bitmap and turns mouse and keys into edits.
#include "editors/CurveEditorState.h"
#include "editors/win32/Win32.h"

namespace varnel {

LRESULT CALLBACK curvePlotProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Paints the whole canvas into the device context (CurvePainting.cpp).
void paintCurveCanvas(HDC dc, const RECT& client, const CurveEditorState& state);

}  // namespace varnel
