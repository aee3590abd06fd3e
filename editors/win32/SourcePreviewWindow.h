#pragma once
// The source preview window ("Sample Hue from Source"): the display copy of
// the source, zoomed with the wheel and panned with the right button, with a
// 5x5 hue sample under the pointer, at a click or at typed coordinates.
#include "editors/EditorTheme.h"
#include "editors/PixelRect.h"
#include "editors/SourcePreviewControlIds.h"
#include "editors/SourcePreviewModel.h"
#include "editors/win32/Win32.h"

namespace varnel {

// Built by the runner, kept in the dialog's DWLP_USER.
struct SourcePreviewState {
    SourcePreviewModel model;
    HWND dialog = nullptr;
    HFONT font = nullptr;  // deleted by the runner
    int dpi = 96;
    EditorTheme theme;
    bool trackingLeave = false;  // a mouse-leave notification is requested
    bool clickArmed = false;     // the left button went down inside the image
    bool panning = false;
    bool updatingControls = false;  // the coordinate fields are being written
    int panStartX = 0, panStartY = 0;
    SourceView panStartView;
};

INT_PTR CALLBACK sourcePreviewDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Where the image is drawn in the current client area.
PixelRect sourceImageRect(const SourcePreviewState& state);

void paintSourcePreview(HDC dc, const SourcePreviewState& state, const RECT& client);
void drawSampleMarker(HDC dc, const SourcePreviewState& state, const PixelRect& image);

}  // namespace varnel
