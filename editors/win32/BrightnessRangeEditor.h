#pragma once
// The brightness-range editor window: a dialog with the two-handle slider
// over a grey ramp (control 200, subclassed), the edge and feather fields,
// the message line, Cancel and Apply.
#include "editors/BrightnessRange.h"
#include "editors/EditorTheme.h"
#include "editors/win32/Win32.h"

namespace varnel {

// Lives on the runner's stack; the dialog's DWLP_USER and the slider's
// GWLP_USERDATA point to it.
struct BrightnessRangeEditorState {
    BrightnessRange range{};
    HWND dialog = nullptr;
    HWND slider = nullptr;
    WNDPROC sliderDefaultProc = nullptr;
    HFONT font = nullptr;  // deleted by the runner
    int dpi = 96;
    EditorTheme theme;
    int activeEdge = kDarkerEdge;   // the edge keys, typing and a drag move
    int editedControlId = 0;        // field changed since the last refresh, 0 = none
    bool updatingControls = false;  // fields being written: their commands are ignored
    bool dragging = false;
    bool openFailed = false;  // a control could not be made
};

INT_PTR CALLBACK brightnessRangeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK brightnessRangeSliderProc(HWND slider, UINT message, WPARAM wParam, LPARAM lParam);

void layoutBrightnessRangeDialog(BrightnessRangeEditorState& state);

// Takes the pending field text into the range; false (with the message
// line's error) when it is not a number from 0 to 100.
bool commitRangeField(BrightnessRangeEditorState& state);

// Writes the range into the fields, radio buttons, the slider's accessible
// text and the message line, and repaints the slider.
void refreshBrightnessRangeControls(BrightnessRangeEditorState& state);

void paintBrightnessRangeSlider(BrightnessRangeEditorState& state, HDC dc);

}  // namespace varnel
