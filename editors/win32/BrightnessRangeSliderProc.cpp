// The brightness-range slider's input: presses pick the nearer handle and
// drag it with the mouse captured; keys select and move the active edge.
#include <windowsx.h>

#include "editors/BrightnessRangeSlider.h"
#include "editors/win32/BrightnessRangeEditor.h"
#include "editors/win32/BufferedPaint.h"

namespace varnel {
namespace {

// Null until the runner stores the state; brightnessRangeSliderProc sends such messages to
// DefWindowProcW.
BrightnessRangeEditorState* stateOf(HWND slider) {
    return reinterpret_cast<BrightnessRangeEditorState*>(GetWindowLongPtrW(slider, GWLP_USERDATA));
}

// The track is recomputed from the current client width on each call, so hit-testing follows
// resizes.
SliderTrack trackOf(const BrightnessRangeEditorState& state) {
    RECT client;
    GetClientRect(state.slider, &client);
    return sliderTrackRect(client.right, state.dpi);
}

// GetKeyState sets the high bit, which makes the SHORT negative, while the key was down when the
// current message was posted.
bool keyDown(int key) { return GetKeyState(key) < 0; }

// Only these six keys move an edge. For any other key the function returns false, and onKeyDown
// hands the key to the default procedure.
bool sliderKeyOf(WPARAM key, SliderKey& sliderKey) {
    switch (key) {
        case VK_LEFT: sliderKey = SliderKey::Left; return true;
        case VK_RIGHT: sliderKey = SliderKey::Right; return true;
        case VK_UP: sliderKey = SliderKey::Up; return true;
        case VK_DOWN: sliderKey = SliderKey::Down; return true;
        case VK_HOME: sliderKey = SliderKey::Home; return true;
        case VK_END: sliderKey = SliderKey::End; return true;
        default: return false;
    }
}

// The active edge follows the pointer's column.
void moveToPointer(BrightnessRangeEditorState& state, LPARAM lParam) {
    // Only the pointer's x counts here; refreshBrightnessRangeControls updates the fields and
    // repaints the slider.
    setRangeEdge(state.range, state.activeEdge, sliderValueAt(trackOf(state), GET_X_LPARAM(lParam)));
    refreshBrightnessRangeControls(state);
}

LRESULT onKeyDown(BrightnessRangeEditorState& state, HWND slider, WPARAM wParam, LPARAM lParam) {
    // A refused field text swallows every key, so the range cannot change while the message line
    // shows the error.
    if (!commitRangeField(state)) return 0;
    SliderKey key;
    if (!sliderKeyOf(wParam, key)) return CallWindowProcW(state.sliderDefaultProc, slider, WM_KEYDOWN, wParam, lParam);
    applySliderKey(state.range, state.activeEdge, key, keyDown(VK_CONTROL), keyDown(VK_SHIFT));
    refreshBrightnessRangeControls(state);
    return 0;
}

LRESULT onButtonDown(BrightnessRangeEditorState& state, HWND slider, LPARAM lParam) {
    if (!commitRangeField(state)) return 0;
    // Order matters here. The focus is taken so that the focus rectangle marks the picked handle.
    // The mouse is captured so that moves and the release still arrive once the pointer leaves the
    // slider.
    state.activeEdge =
        pickNearestEdge(trackOf(state), state.range, state.dpi, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    state.dragging = true;
    SetFocus(slider);
    SetCapture(slider);
    moveToPointer(state, lParam);  // the edge jumps to the pointer
    return 0;
}

LRESULT onButtonUp(BrightnessRangeEditorState& state, HWND slider, LPARAM lParam) {
    // A release without a press on this slider does nothing. The edge is set once more from the
    // release point before the drag ends.
    if (!state.dragging) return 0;
    setRangeEdge(state.range, state.activeEdge, sliderValueAt(trackOf(state), GET_X_LPARAM(lParam)));
    state.dragging = false;
    if (GetCapture() == slider) ReleaseCapture();
    refreshBrightnessRangeControls(state);
    return 0;
}

}  // namespace

LRESULT CALLBACK brightnessRangeSliderProc(HWND slider, UINT message, WPARAM wParam, LPARAM lParam) {
    BrightnessRangeEditorState* state = stateOf(slider);
    if (!state) return DefWindowProcW(slider, message, wParam, lParam);
    switch (message) {
        case WM_SIZE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The track depends on the size and the focus rectangle depends on the focus, so the
            // slider is repainted; the message still reaches the default procedure.
            InvalidateRect(slider, nullptr, FALSE);
            return CallWindowProcW(state->sliderDefaultProc, slider, message, wParam, lParam);
        // Erasing is skipped because paintDoubleBuffered covers the whole client area, which
        // avoids flicker.
        case WM_ERASEBKGND: return 1;
        // Without this the dialog manager would use the arrow keys to move the focus, and they
        // would never reach onKeyDown.
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_PAINT:
            paintDoubleBuffered(slider, [state](HDC dc, const RECT&) { paintBrightnessRangeSlider(*state, dc); });
            return 0;
        case WM_KEYDOWN: return onKeyDown(*state, slider, wParam, lParam);
        case WM_LBUTTONDOWN: return onButtonDown(*state, slider, lParam);
        case WM_MOUSEMOVE:
            if (state->dragging && (wParam & MK_LBUTTON)) moveToPointer(*state, lParam);
            return 0;
        case WM_LBUTTONUP: return onButtonUp(*state, slider, lParam);
        // When the capture is taken away the drag stops where it is, without the final
        // setRangeEdge that onButtonUp performs.
        case WM_CAPTURECHANGED: state->dragging = false; return 0;
        default: return CallWindowProcW(state->sliderDefaultProc, slider, message, wParam, lParam);
    }
}

}  // namespace varnel
