#pragma once
// What the curve editor needs to draw the rollback or spiral curve at one
// preview hue, at its reference lightness of 0.64.
#include <cmath>

#include "Clamp.h"
#include "HostDevice.h"
#include "HueLayoutPlan.h"
#include "Parameters.h"
#include "ReferenceChroma.h"
#include "RollbackCurve.h"
#include "SpiralCurve.h"

namespace varnel {

constexpr float kCurvePreviewLightness = 0.64f;

struct RollbackCurveContext {
    Parameters settings;    // corvaEnabled forced on, showAffectedColors off
    float previewHue;       // degrees
    float referenceChroma;  // at the preview lightness and hue
    float start;            // corvaOnset within [0, 0.95]
    float peak;             // corvaCrest, above start, at most 0.98
    float peakChroma;       // output chroma at the peak input chroma
    HueLayoutPlan plan;
};

VARNEL_HD inline RollbackCurveContext buildRollbackCurveContext(const Parameters& p, float previewHue) {
    RollbackCurveContext ctx;
    ctx.settings = p;
    ctx.settings.corvaEnabled = true;
    ctx.settings.showAffectedColors = false;
    ctx.previewHue = previewHue;
    ctx.plan = buildHueLayoutPlan(ctx.settings);
    ctx.referenceChroma = referenceChromaAt(kCurvePreviewLightness, previewHue, ctx.settings);
    ctx.start = p.corvaOnset > 0.95f ? 0.95f : maxNum(0.0f, p.corvaOnset);
    if (p.corvaCrest > 0.98f) {
        ctx.peak = 0.98f;
    } else {
        ctx.peak = p.corvaCrest >= ctx.start + 0.001f ? p.corvaCrest : ctx.start + 0.001f;
    }
    const float c = ctx.peak * ctx.referenceChroma / maxNum(0.000001f, 1.0f - ctx.peak);
    ctx.peakChroma = c * rollbackCurve(c, kCurvePreviewLightness, previewHue, ctx.settings).chromaRatio;
    return ctx;
}

// Plot position (input saturation, 0..1) of the spiral's inner turn, where the
// sweep has reached 180 degrees; 1 (the right edge) when there is none.
VARNEL_HD inline float innerTurnPosition(const RollbackCurveContext& ctx) {
    const Parameters& p = ctx.settings;
    // The same limit as the spiral curve, so the handle sits where the curve turns.
    const float sweep = minNum(fabsf(p.corvaCurl), 1080.0f);
    if (!p.spiralMode || sweep <= 180.0f) return 1.0f;

    // turnEase rises monotonically from 0 to 1: bisect for the point where
    // the turn reaches 180 degrees.
    const float target = 180.0f / sweep;
    float lo = 0.0f;
    float hi = 1.0f;
    for (int step = 0; step < 24; ++step) {
        const float x = 0.5f * (hi + lo);
        if (target > turnEase(x, p)) {
            lo = x;
        } else {
            hi = x;
        }
    }
    const float x = 0.5f * (hi + lo);

    const float u = ctx.peak * ctx.referenceChroma / maxNum(0.000001f, 1.0f - ctx.peak);
    const float r = ctx.referenceChroma * ctx.start / maxNum(0.000001f, 1.0f - ctx.start);
    const float turnSpan = rollbackSpan(u - r, kCurvePreviewLightness, p);
    const float c = turnSpan * x / (1.0f - x) + u;
    return c / (c + ctx.referenceChroma);
}

}  // namespace varnel
