#pragma once
// The frame style and size of each editor's dialog template: what its
// runner builds the dialog from, and what the tests check the frame of.
#include "editors/win32/ModalDialog.h"

namespace varnel {

// WS_POPUP, WS_CLIPCHILDREN, WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, DS_CENTER,
// DS_MODALFRAME; WS_EX_CONTROLPARENT, WS_EX_DLGMODALFRAME; 460 x 320 dialog units.
constexpr DialogFrameStyle kCurveDialogTemplate = {0x82CC0880, 0x00010001, 460, 320};

// WS_POPUP, WS_CLIPCHILDREN, WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, DS_MODALFRAME;
// WS_EX_CONTROLPARENT, WS_EX_DLGMODALFRAME; 420 x 250 dialog units.
constexpr DialogFrameStyle kBrightnessRangeDialogTemplate = {0x82CC0080, 0x00010001, 420, 250};

// WS_POPUP, WS_CLIPCHILDREN, WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, DS_CENTER,
// DS_MODALFRAME; WS_EX_DLGMODALFRAME; 500 x 350 dialog units.
constexpr DialogFrameStyle kSourcePreviewDialogTemplate = {0x82CC0880, 0x00000001, 500, 350};

}  // namespace varnel
