/*
 * Turns the editor state into the texts its controls, plot and panels show. Most functions pick a
 * fixed string from the layout (rollbackLayout), the spiral flag, the edited curve (editingFan)
 * and the response mode. Numeric texts go through a swprintf helper with a 128-character buffer.
 * Tick labels map grid line i = 0..4 onto the same amount ranges the plot and the fields use, so
 * they follow curveAmountRange and changeRange.
 */
#include "editors/CurveEditorTexts.h"

#include <cmath>
#include <cwchar>

#include "editors/CurveControlIds.h"
#include "editors/CurveFields.h"
#include "engine/Clamp.h"

namespace varnel {
namespace {

template <typename... Args>
std::wstring format(const wchar_t* pattern, Args... args) {
    wchar_t text[128];
    // If the text needs 128 or more characters, swprintf returns a negative value, and the helper
    // then gives an empty string rather than a cut one.
    const int n = std::swprintf(text, 128, pattern, args...);
    return n < 0 ? std::wstring() : std::wstring(text);
}

// Hues are shown in [0, 360).
float displayHue(float hue) { return hue < 0.0f ? hue + 360.0f : hue; }

bool changeResponse(const CurveEditorState& state) {
    // Only the twist/fan layout with the added/removed response has a centred horizontal axis; the
    // rollback layout always counts as input saturation.
    return !state.rollbackLayout && state.settings.response == AddedRemovedSaturation;
}

}  // namespace

const wchar_t* const kPositionLabel = L"&Position (%)";
const wchar_t* const kPreviewHueLabel = L"Preview hue";
const wchar_t* const kFooterHint = L"Ctrl+\u2190/\u2192 select  \u00b7  Arrows adjust";
const wchar_t* const kHuePathTitle = L"Hue path";

const wchar_t* curveEditorTitle(const CurveEditorState& state) {
    // The spiral title takes precedence over the layout flag.
    if (state.settings.spiralMode) return L"CorvaSpin Curve";
    return state.rollbackLayout ? L"Corva Curve" : L"Corvahue Curves";
}

const wchar_t* hueTurnLabel(const Parameters& s) { return s.spiralMode ? L"Sweep (deg)" : L"Hue turn (deg)"; }

const wchar_t* tightnessLabel(const Parameters& s) { return s.spiralMode ? L"Tightness" : L"Curve tightness"; }

std::wstring curvePointName(const CurvePoint& point, bool spiral) {
    switch (point.kind) {
        case Start: return L"Start";
        case Peak: return L"Peak";
        case Rollback: return spiral ? L"Inner turn" : L"Rollback";
        case Low: return L"Low";
        case ZeroAdjustment: return L"Zero adjustment";
        case High: return L"High";
        // index is zero-based, so the first of the nine handles reads "Curve point 1".
        case NinePoint: return format(L"Curve point %d", point.index + 1);
        default: return L"Point";
    }
}

const wchar_t* amountLabel(const CurveEditorState& state) {
    if (state.settings.spiralMode) return L"&Desaturation (%)";
    if (state.rollbackLayout) return L"&Rollback (%)";
    return state.editingFan ? L"&Fan (%)" : L"&Twist (deg)";
}

float shownPosition(const CurvePoint& point) { return point.x * 100.0f; }

float shownAmount(const CurveEditorState& state, const CurvePoint& point) {
    // The rollback amount is the fold setting as a percentage, whatever handle is selected.
    if (state.rollbackLayout) return state.settings.corvaFold * 100.0f;
    // Maps plot height 0..1 to -range..+range: a fan height of 0.75 shows 40, and a twist height
    // of 0.25 shows -90.
    return (2.0f * point.y - 1.0f) * curveAmountRange(state.editingFan);
}

std::wstring fieldText(float value) {
    wchar_t text[400];  // "%.3f" of the largest float needs about 45 characters
    if (std::swprintf(text, 400, L"%.3f", static_cast<double>(value)) < 0) return std::wstring();
    // Values whose text runs past 39 characters lose their trailing characters.
    return std::wstring(text).substr(0, 39);
}

const wchar_t* enableButtonText(const CurveEditorState& state) {
    return state.editingFan ? L"Enable Fan" : L"Enable Twist";
}

std::vector<ControlText> curveControlTexts(const CurveEditorState& state, const CurvePoint& selected) {
    using Kind = TextControlKind;
    std::vector<ControlText> texts;
    // The layout's own controls come first and the shared bottom row is appended after, so each
    // control id appears once whatever the layout.
    if (state.rollbackLayout) {
        texts = {{kHueTurnLabelId, Kind::Label, hueTurnLabel(state.settings)},
                 {kTightnessLabelId, Kind::Label, tightnessLabel(state.settings)},
                 {kShowProcessedId, Kind::CheckBox, L"Show processed result"},
                 {kPreviewHueLabelId, Kind::Label, kPreviewHueLabel}};
    } else {
        // The four curve choices are radio buttons drawn as push buttons.
        texts = {{kTwistButtonId, Kind::PushButton, L"Twist"},
                 {kFanButtonId, Kind::PushButton, L"Fan"},
                 {kTwoSidedButtonId, Kind::PushButton, L"Two-sided"},
                 {kNinePointsButtonId, Kind::PushButton, L"Nine points"},
                 {kEnableButtonId, Kind::PushButton, enableButtonText(state)}};
    }
    texts.insert(texts.end(), {{kPointNameId, Kind::Label, curvePointName(selected, state.settings.spiralMode)},
                               {kPositionLabelId, Kind::Label, kPositionLabel},
                               {kAmountLabelId, Kind::Label, amountLabel(state)},
                               {kUndoButtonId, Kind::PushButton, L"Undo"},
                               {kRedoButtonId, Kind::PushButton, L"Redo"},
                               {kCancelId, Kind::PushButton, L"Cancel"},
                               {kApplyId, Kind::PushButton, L"Apply"}});
    return texts;
}

const wchar_t* curveStatusText(const CurveEditorState& state) {
    if (state.rollbackLayout) return L"Solid = authored curve. Dashed = current settings at Oklab lightness 0.64.";
    // The status follows isEditedOperationActive, so it changes as soon as Enable sets the mode to
    // TwistAndFan.
    return isEditedOperationActive(state) ? L"This operation is active. Apply updates this node."
                                          : L"This operation is inactive. Enable it to use this curve in the image.";
}

std::wstring canvasAccessibleName(const std::wstring& pointName, float position, float amount) {
    // %ls takes the wide point name; the floats are passed as double to match %f.
    return format(L"%ls, position %.1f percent, value %.1f. Use arrows to edit.", pointName.c_str(),
                  static_cast<double>(position), static_cast<double>(amount));
}

std::wstring previewHueEntry(float hue) { return format(L"%.1f degrees", static_cast<double>(displayHue(hue))); }

std::wstring verticalTickLabel(const CurveEditorState& state, int i) {
    // t = i/4 is the plot height of grid line i; e.g. twist i = 1: (0.5 - 1) * 180 = -90°, fan i =
    // 4: 80%. The int cast truncates toward zero.
    const float t = 0.25f * static_cast<float>(i);
    if (state.rollbackLayout) return format(L"%d%%", 25 * i);
    const int value = static_cast<int>((2.0f * t - 1.0f) * curveAmountRange(state.editingFan));
    return format(state.editingFan ? L"%d%%" : L"%d\u00b0", value);
}

std::wstring horizontalTickLabel(const CurveEditorState& state, int i) {
    // Input-saturation axes run 0..100% in quarters.
    if (state.rollbackLayout || state.settings.response == InputSaturation) return format(L"%d%%", 25 * i);
    // The centre line is written as 0% directly, since the formula would give "+0.0%"; with
    // changeRange 0.2, i = 0 reads -20.0% and i = 4 reads +20.0%.
    if (i == 2) return L"0%";
    const float t = 0.25f * static_cast<float>(i);
    return format(L"%+.1f%%", static_cast<double>((2.0f * t - 1.0f) * state.settings.changeRange * 100.0f));
}

std::wstring verticalAxisTitle(const CurveEditorState& state) {
    if (state.rollbackLayout) return L"Output saturation";
    return state.editingFan ? L"Fan spread" : L"Hue twist";
}

std::wstring horizontalAxisTitle(const CurveEditorState& state) {
    const bool change = changeResponse(state);
    const float raw = state.settings.saturationSensitivity;
    // A non-finite sensitivity counts as 1, and finite values are held in 1..5, so a multiplier
    // shows only above 1; e.g. 2.5 in the input response reads "Response saturation (2.50×)".
    const float sensitivity = std::isfinite(raw) ? clampf(raw, 1.0f, 5.0f) : 1.0f;
    if (!(sensitivity > 1.0f)) return change ? L"Saturation change" : L"Input saturation";
    return format(L"%ls (%.2f\u00d7)", change ? L"Saturation change" : L"Response saturation",
                  static_cast<double>(sensitivity));
}

std::wstring histogramCaption(const std::wstring& status) {
    const std::wstring caption = L"Source snapshot (approx.)";
    return status.empty() ? caption : caption + L" \u00b7 " + status;
}

std::wstring inputHueText(float hue) { return format(L"Input hue %.1f\u00b0", static_cast<double>(displayHue(hue))); }

const wchar_t* huePathCaption(bool showProcessed) {
    return showProcessed ? L"Dashed = processed result" : L"Authored full-strength curve";
}

}  // namespace varnel
