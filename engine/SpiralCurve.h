#pragma once
// The spiral variant of the rollback curve: up to the peak it rises like the
// rollback; beyond it the colour follows a displaced golden spiral in the
// chroma/hue plane, curling inward to an inner turn (half a turn of sweep,
// where Return Depth sets the chroma kept) and out again.
#include <cmath>

#include "Clamp.h"
#include "HostDevice.h"
#include "Parameters.h"
#include "ReferenceChroma.h"
#include "RollbackSample.h"
#include "Shaping.h"

namespace varnel {

// The span of chroma over which the spiral's turn unfolds, A / Tightness; with
// smoothCorvaTurn softly floored so that a large sweep at a small span cannot
// whip the hue round within a sliver of chroma.
VARNEL_HD inline float rollbackSpan(float span, float lightness, const Parameters& p) {
    float s = span / detail::curveTightness(p);
    if (!p.smoothCorvaTurn) return s;
    const float sweep = minNum(fabsf(p.corvaCurl), 180.0f);
    const float lf = detail::flooredLightness(lightness, p);
    const float start = detail::curveStart(p);
    const float peak = detail::curvePeak(p, start);
    const float peakRatio = peak / (1.0f - peak);
    const float peakChroma = span * peakRatio / (peakRatio - start / (1.0f - start));
    const float d = maxNum(minNum(2.0f * s, lf * sweep / 600.0f), 0.35f * peakChroma * sweep / 180.0f);
    const float e = 0.125f * d;
    if (e > 0.0f && e + d > s) {
        const float k = clampf((s - d + e) / (2.0f * e), 0.0f, 1.0f);
        s = e * (k * k) + d;
    }
    return s;
}

// 0..1 progress of the turn past the peak: a smoothstep, with smoothCorvaTurn
// a gentler smootherstep start that hands over to it by x = 0.5.
VARNEL_HD inline float turnEase(float x, const Parameters& p) {
    float k = smoothstep(x);
    if (p.smoothCorvaTurn && x < 0.5f) {
        const float e = smootherstep(x);
        const float w = smootherstep((x - 0.2f) / 0.3f);
        k = e + (k - e) * w;
    }
    return k;
}

namespace detail {

// Growth rate b of the golden spiral (2 ln(phi) / pi: the radius changes by
// phi every quarter turn) and the terms 1 + b^2 and b^2.
constexpr float kSpiralGrowth = 0.30634895f;
constexpr float kSpiralOnePlusGrowthSquared = 1.0938497f;
constexpr float kSpiralGrowthSquared = 0.09384968f;

// A little turn that begins before the peak, so the hue does not start to
// move only at the peak. Up to 8 degrees, limited so it never turns faster
// than the chroma it acts over allows; 0 without smoothCorvaTurn.
VARNEL_HD inline float spiralEarlyTurn(float chroma, CurveChromas at, float turnSpan, const Parameters& p) {
    if (!p.smoothCorvaTurn) return 0.0f;
    const float span = at.peak - at.start;
    const float sweep = clampf(p.corvaCurl, -1080.0f, 1080.0f);
    const float lead = minNum(0.4f * span, 0.6f * turnSpan);
    const float reach = 0.15f * turnSpan + lead;
    float turn = minNum(fabsf(sweep), 180.0f) * 0.044444446f * clampf(p.corvaFold / 0.75f, 0.0f, 1.0f);
    const float limit = 2.0f * reach / maxNum(0.000001f, 0.5f * (at.peak + at.start)) * 57.295776f / 1.875f;
    const float knee = 0.125f * limit;
    if (knee > 0.0f && turn > limit - knee) {
        const float k = clampf((limit - turn + knee) / (2.0f * knee), 0.0f, 1.0f);
        turn = limit - knee * (k * k);
    }
    if (sweep < 0.0f) turn = -turn;
    return smootherstep((chroma - (at.peak - lead)) / reach) * turn;
}

}  // namespace detail

VARNEL_HD inline RollbackSample spiralCurve(float chroma, float lightness, float hue, const Parameters& p) {
    const detail::CurveChromas at = detail::curveChromas(lightness, hue, p);
    if (!(chroma > at.start)) return RollbackSample{1.0f, 0.0f};
    const float span = at.peak - at.start;
    const float turnSpan = rollbackSpan(span, lightness, p);
    const float early = detail::spiralEarlyTurn(chroma, at, turnSpan, p);

    if (chroma < at.peak) {
        return RollbackSample{detail::risingChroma(chroma, at.start, span) / chroma, early};
    }

    using detail::kSpiralGrowth;
    const float sweep = clampf(p.corvaCurl, -1080.0f, 1080.0f);
    const float past = chroma - at.peak;
    const float theta = fabsf(sweep) * 0.017453292f * turnEase(past / (past + turnSpan), p);
    // Chroma kept at the inner turn, as a fraction of the peak output chroma.
    const float j = clampf(1.0f - clampf(p.corvaFold, 0.0f, 0.95f), 0.05f, 1.0f);
    // rho makes the spiral leave the peak at (1, 0), joining the rising part.
    const float rho = (sqrtf(detail::kSpiralOnePlusGrowthSquared - detail::kSpiralGrowthSquared * (j * j)) - j) /
                      detail::kSpiralOnePlusGrowthSquared;
    const float q = expf(0.9624236f);  // phi squared
    const float c13 = -rho / (q + 1.0f);
    const float c11 = -q * c13;
    const float e = expf(-kSpiralGrowth * theta);
    const float cosTheta = cosf(theta);
    const float sinTheta = sinf(theta);
    const float x = c11 * e * (cosTheta + kSpiralGrowth * sinTheta) + j - c13;
    const float y = c11 * e * (sinTheta - kSpiralGrowth * cosTheta) + kSpiralGrowth * c13;
    const float xs = (rho + j) * x - kSpiralGrowth * rho * y;
    const float ys = (rho + j) * y + kSpiralGrowth * rho * x;
    const float peakOutput = 0.5f * span + at.start;
    const float direction = sweep < 0.0f ? -1.0f : 1.0f;
    return RollbackSample{hypotf(xs, ys) * peakOutput / chroma, direction * atan2f(ys, xs) * 57.295776f + early};
}

}  // namespace varnel
