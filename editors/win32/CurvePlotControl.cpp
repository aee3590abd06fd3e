/*
 * Runs the curve canvas control. The window procedure reads the editor state from the window's
 * user data and paints through an off-screen bitmap. It turns keys and left-button presses, moves
 * and releases into edits through the CurveEditing functions. After an edit that changes the state
 * it calls refreshCurveControls, and a key result with apply closes the dialog with IDOK. Messages
 * it leaves unhandled go to plotDefaultProc.
 */
#include "editors/win32/CurvePlotControl.h"

#include <windowsx.h>

#include "editors/CurveEditing.h"
#include "editors/win32/CurveDialog.h"

namespace varnel {
namespace {

// The plot rectangle is recomputed from the current client size with the same layout call the
// painter uses, so hit tests match what is drawn.
PixelRect plotRectOf(HWND canvas, const CurveEditorState& state) {
    RECT client;
    GetClientRect(canvas, &client);
    return curvePlotRects(state.rollbackLayout, state.dpi, {0, 0, client.right, client.bottom}).plotRect;
}

// One block transfer from an off-screen bitmap; straight into the window's
// DC when the bitmap cannot be made.
void paintBuffered(HWND canvas, const CurveEditorState& state) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(canvas, &paint);
    RECT client;
    GetClientRect(canvas, &client);
    const HDC memory = CreateCompatibleDC(dc);
    // The bitmap matches the client size; if the memory DC or the bitmap cannot be made, the
    // canvas is painted straight into the window DC instead.
    const HBITMAP bitmap = memory ? CreateCompatibleBitmap(dc, client.right, client.bottom) : nullptr;
    if (memory && bitmap) {
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        paintCurveCanvas(memory, client, state);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        // The bitmap is selected out before it is deleted below, because GDI does not delete a
        // bitmap still selected into a DC.
        SelectObject(memory, previous);
    } else {
        paintCurveCanvas(dc, client, state);
    }
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    EndPaint(canvas, &paint);
}

bool keyDown(CurveEditorState& state, WPARAM key) {
    // GetKeyState is negative while the key is held down.
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const CurveKeyResult result = handleCurveKey(state, static_cast<int>(key), ctrl, shift);
    if (result.apply)
        EndDialog(state.dialog, IDOK);
    else if (result.refresh)
        refreshCurveControls(state);
    // Unhandled keys return false, and the procedure then passes them on to the control's default
    // procedure.
    return result.handled;
}

void buttonDown(HWND canvas, CurveEditorState& state, int x, int y) {
    const int hit = hitCurvePoint(state, plotRectOf(canvas, state), x, y);
    // A click that misses every point does nothing, and the control does not take focus.
    if (hit < 0) return;
    const bool dragging = beginCurveDrag(state, hit, x, y);
    SetFocus(canvas);
    refreshCurveControls(state);
    // Capture is taken only when a drag begins, so mouse moves and the release outside the control
    // still arrive here.
    if (dragging) SetCapture(canvas);
}

void endDrag(CurveEditorState& state) {
    if (endCurveDrag(state)) refreshCurveControls(state);
}

}  // namespace

LRESULT CALLBACK curvePlotProc(HWND canvas, UINT message, WPARAM wParam, LPARAM lParam) {
    CurveEditorState* state = reinterpret_cast<CurveEditorState*>(GetWindowLongPtrW(canvas, GWLP_USERDATA));
    // Until the state pointer is attached, every message goes to DefWindowProcW.
    if (!state) return DefWindowProcW(canvas, message, wParam, lParam);
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
        case WM_SIZE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS: InvalidateRect(canvas, nullptr, FALSE); return 0;
        case WM_PAINT: paintBuffered(canvas, *state); return 0;
        case WM_ERASEBKGND: return 1;  // the paint covers everything
        // Arrow keys and characters are delivered to the canvas instead of being used for dialog
        // navigation.
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_KEYDOWN:
            if (keyDown(*state, wParam)) return 0;
            break;
        case WM_MOUSEMOVE:
            if (dragCurvePoint(*state, plotRectOf(canvas, *state), x, y)) refreshCurveControls(*state);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: buttonDown(canvas, *state, x, y); return 0;
        case WM_LBUTTONUP:
            // The release position is applied as a last drag step before the drag ends.
            if (dragCurvePoint(*state, plotRectOf(canvas, *state), x, y)) refreshCurveControls(*state);
            endDrag(*state);
            if (GetCapture() == canvas) ReleaseCapture();
            return 0;
        // Losing capture without a button release also ends the drag.
        case WM_CAPTURECHANGED: endDrag(*state); return 0;
        default: break;
    }
    return CallWindowProcW(state->plotDefaultProc, canvas, message, wParam, lParam);
}

}  // namespace varnel
