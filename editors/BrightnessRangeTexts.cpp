#include "editors/BrightnessRangeTexts.h"

#include <cmath>
#include <cwchar>
#include <cwctype>

#include "editors/BrightnessRangeLayout.h"

namespace varnel {

const wchar_t* const kBrightnessRangeTitle = L"Reduce Saturation \u00B7 Brightness Range";
const wchar_t* const kBrightnessRangeIntro =
    L"Choose which source brightness levels lose saturation. The curve shows the soft edges.\n"
    L"This is a perceptual scale before the effect, not a waveform level.";
const wchar_t* const kRangeFieldError = L"Enter a number from 0 to 100, or Cancel to leave the range unchanged.";

std::vector<ControlText> brightnessRangeControlTexts() {
    using Kind = TextControlKind;
    return {{kDarkerRadioId, Kind::RadioButton, L"Darker edge (%)"},
            {kBrighterRadioId, Kind::RadioButton, L"Brighter edge (%)"},
            {kFeatherLabelId, Kind::Label, L"Edge feather (%)"},
            {kRangeCancelId, Kind::PushButton, L"Cancel"},
            {kRangeApplyId, Kind::PushButton, L"Apply"}};
}

bool parseRangePercent(const wchar_t* text, float& fraction) {
    wchar_t* end = nullptr;
    const double value = std::wcstod(text, &end);
    if (end == text) return false;
    while (*end && std::iswspace(*end)) ++end;
    if (*end || !std::isfinite(value) || value < 0.0 || value > 100.0) return false;
    fraction = static_cast<float>(value / 100.0);
    return true;
}

std::wstring formatRangePercent(float fraction) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%.1f", static_cast<double>(fraction * 100.0f));
    return text;
}

std::wstring rangeAccessibleDescription(const BrightnessRange& range, int activeEdge) {
    wchar_t text[160];
    std::swprintf(text, 160, L"Brightness range. Darker edge %.1f percent, brighter edge %.1f percent. ",
                  static_cast<double>(range.low * 100.0f), static_cast<double>(range.high * 100.0f));
    return std::wstring(text) + (activeEdge == kBrighterEdge ? L"Brighter edge" : L"Darker edge") + L" selected.";
}

std::wstring rangeMessageText(const BrightnessRange& range) {
    // A NaN edge compares unequal, so it keeps the instructions.
    if (range.low != range.high)
        return L"Drag either handle. Ctrl+Left/Right selects an edge; arrows move it; Shift makes fine changes.";
    return L"The range is empty. Move the handles apart to include brightness levels.";
}

}  // namespace varnel
