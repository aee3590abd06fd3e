#pragma once
// Control ids of the source preview dialog.

namespace varnel {

enum SourcePreviewControl : int {
    kUseHueId = 1,         // IDOK
    kPreviewCancelId = 2,  // IDCANCEL
    kFitId = 100,
    kOneToOneId = 101,
    kXLabelId = 102,
    kXFieldId = 103,
    kYLabelId = 104,
    kYFieldId = 105,
    kPreviewStatusId = 106,
    kExposureLabelId = 107,
    kExposureListId = 108,
};

}  // namespace varnel
