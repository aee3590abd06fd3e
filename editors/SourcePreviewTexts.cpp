/*
 * Holds the fixed strings of the source preview window and builds the texts that change. The
 * control captions include the Preview EV label only when there is an exposure control. Two status
 * lines read their hue and sample position from a SourcePreviewModel.
 */
#include "editors/SourcePreviewTexts.h"

#include <cwchar>

#include "editors/SourcePreviewControlIds.h"

namespace varnel {

const wchar_t* const kSourcePreviewTitle = L"Sample Hue from Source";
const wchar_t* const kSourcePreviewCaption = L"Source preview \u00B7 approximate display rendering";
const wchar_t* const kTypedPositionOutside = L"Enter X and Y coordinates inside the source image.";
// Index 2 is "0", the entry that kExposureZeroEntry names.
const wchar_t* const kExposureEntries[5] = {L"-4", L"-2", L"0", L"+2", L"+4"};

std::vector<ControlText> sourcePreviewControlTexts(bool hasExposure) {
    using Kind = TextControlKind;
    std::vector<ControlText> texts = {{kFitId, Kind::PushButton, L"Fit"},
                                      {kOneToOneId, Kind::PushButton, L"100%"},
                                      {kXLabelId, Kind::Label, L"&X"},
                                      {kYLabelId, Kind::Label, L"&Y from top"},
                                      {kUseHueId, Kind::PushButton, L"&Use hue"},
                                      {kPreviewCancelId, Kind::PushButton, L"Cancel"}};
    // This label is appended last, so without an exposure the list holds only the six fixed
    // controls.
    if (hasExposure) texts.push_back({kExposureLabelId, Kind::Label, L"Preview &EV"});
    return texts;
}

std::wstring sampleStatusText(const SourcePreviewModel& model) {
    if (!model.hueValid) return L"No stable hue in this patch. Choose another point or enter source coordinates.";
    wchar_t text[160];
    // A hue of 123.4 gives "5×5 source sample: 123.4 degrees. Wheel zoom. Right-drag pan."
    std::swprintf(text, 160, L"5\u00D75 source sample: %.1f degrees. Wheel zoom. Right-drag pan.",
                  static_cast<double>(model.sampledHue));
    return text;
}

std::wstring sampledHueText(const SourcePreviewModel& model) {
    if (model.hueValid) {
        wchar_t text[36];
        std::swprintf(text, 36, L"Source hue %.1f\u00B0", static_cast<double>(model.sampledHue));
        return text;
    }
    // When no hue is valid, a negative sampleX means nothing has been sampled yet, so the user is
    // asked to click.
    return model.sampleX < 0 ? L"Click to sample a 5\u00D75 region" : L"No stable hue in this region";
}

}  // namespace varnel
