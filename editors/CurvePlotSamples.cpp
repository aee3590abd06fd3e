/*
 * Samples the curves the plot draws at 161 evenly spaced positions. The rollback and processed
 * curves share a mapping from plot position to chroma, x g / (1 - x), and back, c / (g + c), so
 * the reference chroma g sits at mid-height. The twist/fan curve maps amounts into ±range around
 * 0.5.
 */
#include "editors/CurvePlotSamples.h"

#include <cmath>

#include "editors/CurvePoints.h"
#include "engine/Clamp.h"
#include "engine/GamutMatrices.h"
#include "engine/GradePixel.h"
#include "engine/Oklab.h"
#include "engine/TransferFunctions.h"
#include "engine/TwistFan.h"

namespace varnel {

float curveSamplePosition(int i) { return static_cast<float>(i) / static_cast<float>(kCurveSampleCount - 1); }

// The 1e-6 floor keeps x = 1 finite, giving g / 1e-6 instead of a division by zero; x = 0.5 gives
// exactly g.
float plotChroma(float x, float referenceChroma) { return x * referenceChroma / std::fmax(1.0f - x, 0.000001f); }

CurveHeights rollbackCurveHeights(const RollbackCurveContext& ctx) {
    CurveHeights heights;
    const float g = ctx.referenceChroma;
    for (int i = 0; i < kCurveSampleCount; ++i) {
        const float c = plotChroma(curveSamplePosition(i), g);
        const float out = rollbackCurve(c, kCurvePreviewLightness, ctx.previewHue, ctx.settings).chromaRatio * c;
        // out / (g + out) inverts plotChroma, so an output chroma equal to g lands at 0.5.
        heights[i] = out / (g + out);
    }
    return heights;
}

CurveHeights twistFanCurveHeights(const CurveEditorState& state) {
    // Only the edited operation is evaluated.
    Parameters edited = state.settings;
    // Setting the mode to the edited operation alone evaluates its curve even while the node's
    // mode has it switched off.
    edited.mode = state.editingFan ? Fan : Twist;
    const bool change = state.settings.response == AddedRemovedSaturation;
    const float range = curveAmountRange(state.editingFan);
    CurveHeights heights;
    for (int i = 0; i < kCurveSampleCount; ++i) {
        const float x = curveSamplePosition(i);
        TwistFanAmounts amounts;
        if (change) {
            // A saturation change of d: from max(0, -d) to max(0, d).
            const float d = (2.0f * x - 1.0f) * state.settings.changeRange;
            amounts = twistFanAmounts(std::fmax(0.0f, -d), std::fmax(0.0f, d), edited);
        } else {
            // With plain input saturation, both arguments get the same position.
            amounts = twistFanAmounts(x, x, edited);
        }
        const float v = state.editingFan ? amounts.fan : amounts.twist;
        // e.g. a twist of 90 with range 180 is drawn at 0.75.
        heights[i] = clampf(0.5f + v / (2.0f * range), 0.0f, 1.0f);
    }
    return heights;
}

Float3 gradedPreviewColor(const RollbackCurveContext& ctx, float chroma) {
    const float h = ctx.previewHue * kRadiansPerDegree;
    const int k = ctx.settings.inputSpace;
    const Float3 lab{kCurvePreviewLightness, chroma * std::cos(h), chroma * std::sin(h)};
    // The preview colour is built in Oklab, converted into the node's working space and encoding,
    // graded like a pixel, then decoded back to Oklab through linear Rec.709.
    const Float3 encoded = encodeFromLinear(oklabToWorkingLinear(lab, k), k);
    const Float3 graded = gradePixel(encoded, ctx.settings, ctx.plan);
    return linearRec709ToOklab(workingToLinearRec709(decodeToLinear(graded, k), k));
}

CurveHeights processedCurveHeights(const RollbackCurveContext& ctx) {
    CurveHeights heights;
    const float g = ctx.referenceChroma;
    for (int i = 0; i < kCurveSampleCount; ++i) {
        const Float3 lab = gradedPreviewColor(ctx, plotChroma(curveSamplePosition(i), g));
        const float c = std::hypot(lab.y, lab.z);
        heights[i] = clampf(c / (g + c), 0.0f, 1.0f);
    }
    return heights;
}

PixelRect histogramBar(const PixelRect& plot, int j, float value) {
    const int w = plot.right - plot.left;
    const float h = static_cast<float>(plot.bottom - plot.top);
    // Both edges come from the same rounded formula, so the 64 bars tile the width: bar j's right
    // edge equals bar j + 1's left edge.
    return {plot.left + mulDivRounded(j, w, 64), plot.bottom - nearestPixel(h * 0.18f * value),
            plot.left + mulDivRounded(j + 1, w, 64), plot.bottom};
}

}  // namespace varnel
