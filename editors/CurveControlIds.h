#pragma once
// Control ids of the curve editor dialog.

namespace varnel {

enum CurveControlId : int {
    kApplyId = 1,   // IDOK
    kCancelId = 2,  // IDCANCEL
    kCanvasId = 100,
    kTwistButtonId = 101,
    kFanButtonId = 102,
    kTwoSidedButtonId = 103,
    kNinePointsButtonId = 104,
    kUndoButtonId = 105,
    kRedoButtonId = 106,
    kEnableButtonId = 107,
    kPointNameId = 108,
    kPositionLabelId = 109,
    kPositionFieldId = 110,
    kAmountLabelId = 111,
    kAmountFieldId = 112,
    kHueTurnLabelId = 113,
    kHueTurnFieldId = 114,
    kTightnessLabelId = 115,
    kTightnessFieldId = 116,
    kPreviewHueLabelId = 117,
    kPreviewHueListId = 118,
    kShowProcessedId = 119,
    kStatusLineId = 120,
};

}  // namespace varnel
