#pragma once
// How strongly a hue is targeted: by the single selected range, by the targets
// of a HueLayoutPlan, and as the selection preview shows it. Hues in degrees.
#include <cmath>

#include "Clamp.h"
#include "HostDevice.h"
#include "HueMath.h"
#include "HueTargets.h"
#include "Parameters.h"

namespace varnel {

struct HueRangeMatch {
    float delta;         // hue minus the range centre, degrees in (-180, 180]
    float halfWidth;     // clamped half width, degrees
    float featherWidth;  // degrees
    float weight;        // 1 in the core, 0 outside
};

struct TargetWeight {
    float weight;  // 0..1
    float pull;    // signed degrees away from the target centres, per unit of fan
};

// The single selected range: hueCenter, hueWidth, hueFeather, with a
// raised-cosine fall across the feather.
VARNEL_HD inline HueRangeMatch matchSelectedHueRange(float hue, const Parameters& p) {
    const float centre = wrapHueOnce(fmodf(p.hueCenter, 360.0f));
    HueRangeMatch m;
    m.delta = wrapHueOnce(fmodf(hue - centre, 360.0f));
    m.halfWidth = clampf(p.hueWidth, 0.1f, 180.0f);
    m.featherWidth = clampf(p.hueFeather, 0.01f, 1.0f) * m.halfWidth;
    const float a = fabsf(m.delta);
    if (a >= m.halfWidth) {
        m.weight = 0.0f;
    } else {
        const float x = clampf((a - (m.halfWidth - m.featherWidth)) / m.featherWidth, 0.0f, 1.0f);
        m.weight = 0.5f * cosf(3.1415927f * x) + 0.5f;
    }
    return m;
}

// The plan's targets together. Each acting target contributes a factor that
// is 0 in its core and rises toward 1 at its edge; the weight is 1 minus their
// product, so overlapping feathers combine like independent probabilities.
// The pull d (1 - (d/w)^2)^2 vanishes at each centre and edge and points
// toward larger hues; overlapNorm keeps overlapping pulls within one target's.
VARNEL_HD inline TargetWeight hueLayoutWeight(float hue, const HueLayoutPlan& plan) {
    float product = 1.0f;
    float sum = 0.0f;
    const int count = hueTargetCount(plan);
    for (int i = 0; i < count; ++i) {
        const HueTarget& t = plan.targets[i];
        const float d = wrapHueOnce(hue - t.hue);
        const float a = fabsf(d);
        if (a >= t.halfWidth) continue;
        const float x = maxNum(0.0f, (a - (t.halfWidth - t.featherWidth)) / t.featherWidth);
        product *= 0.5f - 0.5f * cosf(3.1415927f * x);
        const float r = d / t.halfWidth;
        sum += (1.0f - r * r) * d * (1.0f - r * r);
    }
    TargetWeight w;
    w.weight = 1.0f - product;
    w.pull = sum * plan.overlapNorm;
    return w;
}

// Weight with which the selection preview marks a hue as affected.
VARNEL_HD inline float affectedColorWeight(float hue, const Parameters& p,
                                           const HueLayoutPlan& plan) {
    // A saturation gain acts on every hue (the rollback builds have no gain).
    if (!p.rollbackVariant && !(p.saturationGain == 1.0f)) return 1.0f;
    if (p.hueLayout != SingleHueRange) return hueLayoutWeight(hue, plan).weight;
    const bool rollbackOnAllHues = p.corvaEnabled && !p.corvaTargetHue;
    const bool twistOnAllHues = !p.rollbackVariant && p.mode != Fan && p.hueRange == AllHues;
    if (rollbackOnAllHues || twistOnAllHues) return 1.0f;
    return matchSelectedHueRange(hue, p).weight;
}

}  // namespace varnel
