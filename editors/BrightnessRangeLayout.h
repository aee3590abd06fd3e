#pragma once
// The controls of the brightness-range editor and where they go for a client
// area at a dpi.
#include <vector>

#include "editors/ControlPlace.h"

namespace varnel {

enum BrightnessRangeControl : int {
    kRangeApplyId = 1,   // IDOK
    kRangeCancelId = 2,  // IDCANCEL
    kRangeSliderId = 200,
    kRangeIntroId = 201,
    kDarkerRadioId = 202,
    kDarkerFieldId = 203,
    kBrighterRadioId = 204,
    kBrighterFieldId = 205,
    kFeatherLabelId = 206,
    kFeatherFieldId = 207,
    kRangeMessageId = 208,
};

// Every control's place for a client area of that size (device pixels).
std::vector<ControlPlace> brightnessRangeLayout(int clientWidth, int clientHeight, int dpi);

// The client area the window opens with, and the smallest window size.
int brightnessRangeClientWidth(int dpi);
int brightnessRangeClientHeight(int dpi);
int brightnessRangeMinWindowWidth(int dpi);
int brightnessRangeMinWindowHeight(int dpi);

}  // namespace varnel
