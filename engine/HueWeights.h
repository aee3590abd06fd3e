#pragma once
// How strongly a hue is targeted: by the single selected range, by the targets
// of a HueLayoutPlan, and as the selection preview shows it. Hues in degrees,
// on one float or on every lane of a batch; the settings and the plan are the
// same for every lane.
#include <cmath>

#include "Clamp.h"
#include "HostDevice.h"
#include "HueMath.h"
#include "HueTargets.h"
#include "Lanes.h"
#include "Parameters.h"

namespace varnel {

template <class V>
struct HueRangeMatchOf {
    V delta;         // hue minus the range centre, degrees in (-180, 180]
    V halfWidth;     // clamped half width, degrees
    V featherWidth;  // degrees
    V weight;        // 1 in the core, 0 outside
};
using HueRangeMatch = HueRangeMatchOf<float>;

template <class V>
struct TargetWeightOf {
    V weight;  // 0..1
    V pull;    // signed degrees away from the target centres, per unit of fan
};
using TargetWeight = TargetWeightOf<float>;

// The single selected range: hueCenter, hueWidth, hueFeather, with a
// raised-cosine fall across the feather.
template <class V>
VARNEL_HD inline HueRangeMatchOf<V> matchSelectedHueRange(V hue, const Parameters& p) {
    using L = Lanes<V>;
    const float centre = wrapHueOnce(fmodf(p.hueCenter, 360.0f));
    const float halfWidth = clampf(p.hueWidth, 0.1f, 180.0f);
    const float featherWidth = clampf(p.hueFeather, 0.01f, 1.0f) * halfWidth;
    HueRangeMatchOf<V> m;
    m.delta = wrapHueOnce(L::fmod360(hue - centre));
    m.halfWidth = V(halfWidth);
    m.featherWidth = V(featherWidth);
    const V a = L::abs(m.delta);
    const typename L::Mask inside = !(a >= halfWidth);
    m.weight = V(0.0f);
    if (L::any(inside)) {
        const V x = clampf((a - (halfWidth - featherWidth)) / featherWidth, 0.0f, 1.0f);
        m.weight = L::select(inside, 0.5f * L::cos(3.1415927f * x) + 0.5f, V(0.0f));
    }
    return m;
}

// The plan's targets together. Each acting target contributes a factor that
// is 0 in its core and rises toward 1 at its edge; the weight is 1 minus their
// product, so overlapping feathers combine like independent probabilities.
// The pull d (1 - (d/w)^2)^2 vanishes at each centre and edge and points
// toward larger hues; overlapNorm keeps overlapping pulls within one target's.
// A target acts on the lanes inside its band; the others keep their values.
template <class V>
VARNEL_HD inline TargetWeightOf<V> hueLayoutWeight(V hue, const HueLayoutPlan& plan) {
    using L = Lanes<V>;
    V product = V(1.0f);
    V sum = V(0.0f);
    const int count = hueTargetCount(plan);
    for (int i = 0; i < count; ++i) {
        const HueTarget& t = plan.targets[i];
        const V d = wrapHueOnce(hue - t.hue);
        const V a = L::abs(d);
        const typename L::Mask acting = !(a >= t.halfWidth);
        if (!L::any(acting)) continue;
        // Lanes outside the band take 0, so the cosine sees only 0..1.
        const V x = L::select(acting, maxNum(0.0f, (a - (t.halfWidth - t.featherWidth)) / t.featherWidth), V(0.0f));
        product = L::select(acting, product * (0.5f - 0.5f * L::cos(3.1415927f * x)), product);
        const V r = d / t.halfWidth;
        sum = L::select(acting, sum + (1.0f - r * r) * d * (1.0f - r * r), sum);
    }
    TargetWeightOf<V> w;
    w.weight = 1.0f - product;
    w.pull = sum * plan.overlapNorm;
    return w;
}

// Weight with which the selection preview marks a hue as affected.
template <class V>
VARNEL_HD inline V affectedColorWeight(V hue, const Parameters& p, const HueLayoutPlan& plan) {
    // A saturation gain acts on every hue (the rollback builds have no gain).
    if (!p.rollbackVariant && !(p.saturationGain == 1.0f)) return V(1.0f);
    if (p.hueLayout != SingleHueRange) return hueLayoutWeight(hue, plan).weight;
    const bool rollbackOnAllHues = p.corvaEnabled && !p.corvaTargetHue;
    const bool twistOnAllHues = !p.rollbackVariant && p.mode != Fan && p.hueRange == AllHues;
    if (rollbackOnAllHues || twistOnAllHues) return V(1.0f);
    return matchSelectedHueRange(hue, p).weight;
}

}  // namespace varnel
