#pragma once
// The texts of the source preview window.
#include <string>
#include <vector>

#include "editors/ControlText.h"
#include "editors/SourcePreviewModel.h"

namespace varnel {

extern const wchar_t* const kSourcePreviewTitle;
extern const wchar_t* const kSourcePreviewCaption;  // right of the hue text
extern const wchar_t* const kTypedPositionOutside;  // refused typed coordinates
extern const wchar_t* const kExposureEntries[5];    // the Preview EV list
constexpr int kExposureZeroEntry = 2;

// The one-line texts of the controls: Fit, 100%, the coordinate labels,
// "Use hue", Cancel, and with an exposure the Preview EV label.
std::vector<ControlText> sourcePreviewControlTexts(bool hasExposure);

// The status line after a sample.
std::wstring sampleStatusText(const SourcePreviewModel& model);

// The hue line under the image: the hue when stable, otherwise why not.
std::wstring sampledHueText(const SourcePreviewModel& model);

}  // namespace varnel
