#pragma once
// The spiral variant of the rollback curve: up to the peak it rises like the
// rollback; beyond it the colour follows a displaced golden spiral in the
// chroma/hue plane, curling inward to an inner turn (half a turn of sweep,
// where Return Depth sets the chroma kept) and out again. On one float or on
// every lane of a batch.
#include <cmath>

#include "Clamp.h"
#include "HostDevice.h"
#include "Lanes.h"
#include "Parameters.h"
#include "ReferenceChroma.h"
#include "RollbackSample.h"
#include "Shaping.h"

namespace varnel {

// The span of chroma over which the spiral's turn unfolds, A / Tightness; with
// smoothCorvaTurn softly floored so that a large sweep at a small span cannot
// whip the hue round within a sliver of chroma.
template <class V>
VARNEL_HD inline V rollbackSpan(V span, V lightness, const Parameters& p) {
    using L = Lanes<V>;
    const V s = span / detail::curveTightness(p);
    if (!p.smoothCorvaTurn) return s;
    const float sweep = minNum(fabsf(p.corvaCurl), 180.0f);
    const V lf = detail::flooredLightness(lightness, p);
    const float start = detail::curveStart(p);
    const float peak = detail::curvePeak(p, start);
    const float peakRatio = peak / (1.0f - peak);
    const V peakChroma = span * peakRatio / (peakRatio - start / (1.0f - start));
    const V d = maxNum(minNum(2.0f * s, lf * sweep / 600.0f), 0.35f * peakChroma * sweep / 180.0f);
    const V e = 0.125f * d;
    const V k = clampf((s - d + e) / (2.0f * e), 0.0f, 1.0f);
    return L::select((e > 0.0f) & (e + d > s), e * (k * k) + d, s);
}

// 0..1 progress of the turn past the peak: a smoothstep, with smoothCorvaTurn
// a gentler smootherstep start that hands over to it by x = 0.5.
template <class V>
VARNEL_HD inline V turnEase(V x, const Parameters& p) {
    using L = Lanes<V>;
    const V k = smoothstep(x);
    if (!p.smoothCorvaTurn) return k;
    const typename L::Mask start = x < 0.5f;
    if (!L::any(start)) return k;
    const V e = smootherstep(x);
    const V w = smootherstep((x - 0.2f) / 0.3f);
    return L::select(start, e + (k - e) * w, k);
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
template <class V>
VARNEL_HD inline V spiralEarlyTurn(V chroma, CurveChromasOf<V> at, V turnSpan, const Parameters& p) {
    using L = Lanes<V>;
    if (!p.smoothCorvaTurn) return V(0.0f);
    const V span = at.peak - at.start;
    const float sweep = clampf(p.corvaCurl, -1080.0f, 1080.0f);
    const V lead = minNum(0.4f * span, 0.6f * turnSpan);
    const V reach = 0.15f * turnSpan + lead;
    const float fullTurn = minNum(fabsf(sweep), 180.0f) * 0.044444446f * clampf(p.corvaFold / 0.75f, 0.0f, 1.0f);
    const V limit = 2.0f * reach / maxNum(0.000001f, 0.5f * (at.peak + at.start)) * 57.295776f / 1.875f;
    const V knee = 0.125f * limit;
    const V k = clampf((limit - fullTurn + knee) / (2.0f * knee), 0.0f, 1.0f);
    V turn = L::select((knee > 0.0f) & (limit - knee < fullTurn), limit - knee * (k * k), V(fullTurn));
    if (sweep < 0.0f) turn = -turn;
    return smootherstep((chroma - (at.peak - lead)) / reach) * turn;
}

// The sample of a chroma past the peak: the point reached on the spiral after
// the turn the chroma has made, as a chroma ratio and a hue turn in degrees
// (early: the turn already made at the peak).
template <class V>
VARNEL_HD inline RollbackSampleOf<V> spiralPastPeak(V chroma, CurveChromasOf<V> at, V turnSpan, V early,
                                                    const Parameters& p) {
    using L = Lanes<V>;
    const V span = at.peak - at.start;
    const float sweep = clampf(p.corvaCurl, -1080.0f, 1080.0f);
    const V past = chroma - at.peak;
    const V theta = fabsf(sweep) * 0.017453292f * turnEase(past / (past + turnSpan), p);
    // Chroma kept at the inner turn, as a fraction of the peak output chroma.
    const float j = clampf(1.0f - clampf(p.corvaFold, 0.0f, 0.95f), 0.05f, 1.0f);
    // rho makes the spiral leave the peak at (1, 0), joining the rising part.
    const float rho = (sqrtf(kSpiralOnePlusGrowthSquared - kSpiralGrowthSquared * (j * j)) - j) /
                      kSpiralOnePlusGrowthSquared;
    const float q = expf(0.9624236f);  // phi squared
    const float c13 = -rho / (q + 1.0f);
    const float c11 = -q * c13;
    const V e = L::exp(-kSpiralGrowth * theta);
    const CosSin<V> angle = L::cosSin(theta);
    const V cosTheta = angle.cos;
    const V sinTheta = angle.sin;
    const V x = c11 * e * (cosTheta + kSpiralGrowth * sinTheta) + j - c13;
    const V y = c11 * e * (sinTheta - kSpiralGrowth * cosTheta) + kSpiralGrowth * c13;
    const V xs = (rho + j) * x - kSpiralGrowth * rho * y;
    const V ys = (rho + j) * y + kSpiralGrowth * rho * x;
    const V peakOutput = 0.5f * span + at.start;
    const float direction = sweep < 0.0f ? -1.0f : 1.0f;
    return RollbackSampleOf<V>{L::hypot(xs, ys) * peakOutput / chroma,
                               direction * L::atan2(ys, xs) * 57.295776f + early};
}

}  // namespace detail

// The spiral's exponential and trigonometry run once for all lanes, and only
// when some lane is past the peak.
template <class V>
VARNEL_HD inline RollbackSampleOf<V> spiralCurve(V chroma, V lightness, V hue, const Parameters& p) {
    using L = Lanes<V>;
    const RollbackSampleOf<V> unchanged{V(1.0f), V(0.0f)};
    const detail::CurveChromasOf<V> at = detail::curveChromas(lightness, hue, p);
    const typename L::Mask acts = chroma > at.start;
    if (!L::any(acts)) return unchanged;
    const V span = at.peak - at.start;
    const V turnSpan = rollbackSpan(span, lightness, p);
    const V early = detail::spiralEarlyTurn(chroma, at, turnSpan, p);

    // The rise only serves the lanes below the peak.
    const typename L::Mask pastPeak = acts & !(chroma < at.peak);
    RollbackSampleOf<V> s{V(1.0f), early};
    if (!L::all(pastPeak | !acts)) s.chromaRatio = detail::risingChroma(chroma, at.start, span) / chroma;
    if (L::any(pastPeak)) {
        const RollbackSampleOf<V> spiral = detail::spiralPastPeak(chroma, at, turnSpan, early, p);
        s = RollbackSampleOf<V>{L::select(pastPeak, spiral.chromaRatio, s.chromaRatio),
                                L::select(pastPeak, spiral.hueTurn, s.hueTurn)};
    }
    return RollbackSampleOf<V>{L::select(acts, s.chromaRatio, unchanged.chromaRatio),
                               L::select(acts, s.hueTurn, unchanged.hueTurn)};
}

}  // namespace varnel
