#pragma once
// What the curve plot draws, computed afresh on every paint: the authored
// curve at 161 positions, the processed curve through the complete grade,
// and the histogram bars.
#include <array>

#include "editors/CurveEditorState.h"
#include "editors/CurvePlotGeometry.h"
#include "engine/Float3.h"
#include "engine/RollbackCurveContext.h"

namespace varnel {

constexpr int kCurveSampleCount = 161;
// Degrees to radians, as the editor's hue previews turn them.
constexpr float kRadiansPerDegree = 0.017453292f;
using CurveHeights = std::array<float, kCurveSampleCount>;

// Plot position of sample i: i / 160.
float curveSamplePosition(int i);

// The chroma a plot position stands for in the rollback plot: x g / (1 - x).
float plotChroma(float x, float referenceChroma);

// The rollback (or spiral) curve's output saturation at each position (not clamped).
CurveHeights rollbackCurveHeights(const RollbackCurveContext& ctx);

// The edited twist or fan curve, 0.5 = no change, clamped to 0..1.
CurveHeights twistFanCurveHeights(const CurveEditorState& state);

// The Oklab colour the complete grade makes of a colour of lightness 0.64,
// the context's hue and the given chroma, in the node's input encoding.
Float3 gradedPreviewColor(const RollbackCurveContext& ctx, float chroma);

// The processed curve: output saturation of the graded colours, clamped to 0..1.
CurveHeights processedCurveHeights(const RollbackCurveContext& ctx);

// Histogram bar j of 64 with its normalised height (the tallest 18 % of the plot).
PixelRect histogramBar(const PixelRect& plot, int j, float value);

}  // namespace varnel
