#include "editors/SourcePreviewLayout.h"

#include "editors/DpiScale.h"
#include "editors/SourcePreviewControlIds.h"

namespace varnel {

std::vector<ControlPlace> sourcePreviewLayout(const PreviewClient& client) {
    const auto s = [&client](int v) { return scaleForDpi(v, client.dpi); };
    const int W = client.width;
    const int footer = client.height - s(43);
    const int exposureRow = client.height - s(76);
    std::vector<ControlPlace> places({{kFitId, s(12), footer, s(55), s(30)},
                                      {kOneToOneId, s(73), footer, s(65), s(30)},
                                      {kXLabelId, s(150), footer, s(24), s(30)},
                                      {kXFieldId, s(177), footer, s(60), s(30)},
                                      {kYLabelId, s(246), footer, s(84), s(30)},
                                      {kYFieldId, s(334), footer, s(60), s(30)},
                                      {kUseHueId, W - s(166), footer, s(81), s(30)},
                                      {kPreviewCancelId, W - s(79), footer, s(67), s(30)}});
    if (client.hasExposure) {
        places.push_back({kExposureLabelId, s(12), exposureRow, s(100), s(30)});
        places.push_back({kExposureListId, s(113), exposureRow, s(88), s(220)});
    }
    places.push_back({kPreviewStatusId, s(12), client.height - s(client.hasExposure ? 103 : 70), W - s(24), s(22)});
    return places;
}

int sourcePreviewMinWindowWidth(int dpi) { return scaleForDpi(610, dpi); }
int sourcePreviewMinWindowHeight(int dpi) { return scaleForDpi(380, dpi); }

}  // namespace varnel
