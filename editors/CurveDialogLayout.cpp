#include "editors/CurveDialogLayout.h"

#include <initializer_list>

#include "editors/CurveControlIds.h"
#include "editors/DpiScale.h"

namespace varnel {

std::vector<ControlPlace> curveControlPlaces(bool rollbackLayout, int dpi, int W, int H) {
    const auto s = [dpi](int v) { return scaleForDpi(v, dpi); };
    const int B = H - s(45);  // top of the button row
    const int fieldRow = B - s(42);
    const int statusX = rollbackLayout ? s(295) : s(12);
    std::vector<ControlPlace> places;
    const auto add = [&places](std::initializer_list<ControlPlace> rows) {
        for (const ControlPlace& row : rows) places.push_back(row);
    };
    add({{kCanvasId, s(10), s(91), W - s(20), B - s(91) - s(52)}});
    if (rollbackLayout) {
        add({{kHueTurnLabelId, s(12), s(12), s(92), s(31)},
             {kHueTurnFieldId, s(105), s(12), s(75), s(31)},
             {kTightnessLabelId, s(198), s(12), s(105), s(31)},
             {kTightnessFieldId, s(307), s(12), s(75), s(31)},
             {kShowProcessedId, s(400), s(12), s(215), s(31)},
             {kPreviewHueLabelId, s(12), s(50), s(110), s(31)},
             {kPreviewHueListId, s(128), s(50), s(150), s(250)}});
    } else {
        add({{kTwistButtonId, s(12), s(12), s(73), s(31)},
             {kFanButtonId, s(91), s(12), s(67), s(31)},
             {kTwoSidedButtonId, s(180), s(12), s(92), s(31)},
             {kNinePointsButtonId, s(278), s(12), s(98), s(31)},
             {kEnableButtonId, s(390), s(12), s(135), s(31)}});
    }
    add({{kStatusLineId, statusX, s(49), W - s(12) - statusX, s(38)},
         {kPointNameId, s(12), fieldRow, s(145), s(31)},
         {kPositionLabelId, s(163), fieldRow, s(100), s(31)},
         {kPositionFieldId, s(267), fieldRow, s(78), s(31)},
         {kAmountLabelId, s(365), fieldRow, s(104), s(31)},
         {kAmountFieldId, s(470), fieldRow, s(78), s(31)},
         {kUndoButtonId, s(12), B, s(67), s(31)},
         {kRedoButtonId, s(85), B, s(67), s(31)},
         {kCancelId, W - s(178), B, s(75), s(31)},
         {kApplyId, W - s(94), B, s(81), s(31)}});
    return places;
}

CurveDialogSizes curveDialogSizes(int dpi) {
    const auto s = [dpi](int v) { return scaleForDpi(v, dpi); };
    return {s(960), s(660), s(740), s(520)};
}

}  // namespace varnel
