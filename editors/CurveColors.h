#pragma once
// The curve editor's fixed colours (COLORREF, red in the low byte): the curve
// accent of each curve, the histogram bars and the owner-drawn buttons. In
// high contrast the painters use system colours instead.
#include "editors/EditorTheme.h"

namespace varnel {

constexpr ColorRef kRollbackCurveColor = 0x9C7FFA;  // red 250, green 127, blue 156
constexpr ColorRef kFanCurveColor = 0xC4DD81;       // red 129, green 221, blue 196
constexpr ColorRef kTwistCurveColor = 0xFFC175;     // red 117, green 193, blue 255
constexpr ColorRef kHistogramBarColor = 0x40382C;   // red 44, green 56, blue 64
constexpr ColorRef kPressedButtonColor = 0x4D3D34;  // red 52, green 61, blue 77
constexpr ColorRef kApplyButtonColor = 0x6B4B26;    // red 38, green 75, blue 107

constexpr ColorRef curveAccent(bool rollbackLayout, bool editingFan) {
    return rollbackLayout ? kRollbackCurveColor : editingFan ? kFanCurveColor : kTwistCurveColor;
}

}  // namespace varnel
