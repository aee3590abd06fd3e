#include "editors/BrightnessRangeLayout.h"

#include <algorithm>

#include "editors/DpiScale.h"

namespace varnel {

std::vector<ControlPlace> brightnessRangeLayout(int clientWidth, int clientHeight, int dpi) {
    // Written in 96-dpi pixels of a W x H client area, then scaled.
    const int w = mulDivRounded(clientWidth, kBaseDpi, dpi);
    const int h = mulDivRounded(clientHeight, kBaseDpi, dpi);
    const std::vector<ControlPlace> at96 = {
        {kRangeIntroId, 20, 16, w - 40, 48},
        {kRangeSliderId, 16, 70, w - 32, 124},
        {kDarkerRadioId, 22, 210, 132, 28},
        {kDarkerFieldId, 156, 210, 80, 28},
        {kBrighterRadioId, w / 2 + 6, 210, 140, 28},
        {kBrighterFieldId, w / 2 + 150, 210, 80, 28},
        {kFeatherLabelId, 22, 250, 132, 28},
        {kFeatherFieldId, 156, 250, 80, 28},
        {kRangeMessageId, 22, 286, w - 44, std::max(h - 344, 40)},
        {kRangeCancelId, w - 198, h - 44, 82, 28},
        {kRangeApplyId, w - 106, h - 44, 84, 28},
    };
    std::vector<ControlPlace> places;
    for (const ControlPlace& p : at96)
        places.push_back({p.id, scaleForDpi(p.x, dpi), scaleForDpi(p.y, dpi), scaleForDpi(p.width, dpi),
                          scaleForDpi(p.height, dpi)});
    return places;
}

int brightnessRangeClientWidth(int dpi) { return scaleForDpi(640, dpi); }
int brightnessRangeClientHeight(int dpi) { return scaleForDpi(380, dpi); }
int brightnessRangeMinWindowWidth(int dpi) { return scaleForDpi(640, dpi); }
int brightnessRangeMinWindowHeight(int dpi) { return scaleForDpi(410, dpi); }

}  // namespace varnel
