#pragma once
// Every text the curve editor shows, as functions of its state: titles,
// labels, field values, status lines, the canvas's accessible name, the
// plot's tick labels and axis titles, captions and the preview hue entries.
#include <string>
#include <vector>

#include "editors/ControlText.h"
#include "editors/CurveEditorState.h"
#include "editors/CurvePoints.h"

namespace varnel {

const wchar_t* curveEditorTitle(const CurveEditorState& state);
const wchar_t* hueTurnLabel(const Parameters& settings);
const wchar_t* tightnessLabel(const Parameters& settings);

// "Start", "Peak", "Rollback" / "Inner turn", "Low", "Zero adjustment",
// "High", "Curve point N".
std::wstring curvePointName(const CurvePoint& point, bool spiral);

extern const wchar_t* const kPositionLabel;
const wchar_t* amountLabel(const CurveEditorState& state);
extern const wchar_t* const kPreviewHueLabel;  // also the preview hue list's accessible name

// What the position and amount fields show for a handle (percent; the
// rollback amount in percent, twist in degrees, fan in percent).
float shownPosition(const CurvePoint& point);
float shownAmount(const CurveEditorState& state, const CurvePoint& point);

// A field's number: "%.3f", at most 39 characters.
std::wstring fieldText(float value);

const wchar_t* enableButtonText(const CurveEditorState& state);

// The one-line texts of the state's controls with `selected` the selected
// handle: the rollback labels and check box or the twist/fan buttons, the
// point name, the field labels and the buttons along the bottom.
std::vector<ControlText> curveControlTexts(const CurveEditorState& state, const CurvePoint& selected);

const wchar_t* curveStatusText(const CurveEditorState& state);

// The canvas's accessible name for the selected handle.
std::wstring canvasAccessibleName(const std::wstring& pointName, float position, float amount);

// A preview hue list entry: "%.1f degrees", negative hues plus 360.
std::wstring previewHueEntry(float hue);

extern const wchar_t* const kFooterHint;

// Tick labels at grid line i = 0..4 and the two axis titles of the plot.
std::wstring verticalTickLabel(const CurveEditorState& state, int i);
std::wstring horizontalTickLabel(const CurveEditorState& state, int i);
std::wstring verticalAxisTitle(const CurveEditorState& state);
std::wstring horizontalAxisTitle(const CurveEditorState& state);

// "Source snapshot (approx.)", with " · " and the status when there is one.
std::wstring histogramCaption(const std::wstring& status);

// The hue-path panel: "Input hue %.1f°" (negative hues plus 360) and its caption.
std::wstring inputHueText(float hue);
const wchar_t* huePathCaption(bool showProcessed);
extern const wchar_t* const kHuePathTitle;

}  // namespace varnel
