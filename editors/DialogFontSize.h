#pragma once
// The size of the editors' dialog font: an em of 14 pixels at 96 dpi,
// scaled with the window's dpi as every other length.
#include "editors/DpiScale.h"

namespace varnel {

constexpr int kDialogFontEmAt96Dpi = 14;

constexpr int dialogFontEm(int dpi) { return scaleForDpi(kDialogFontEmAt96Dpi, dpi); }

}  // namespace varnel
