#pragma once
// The hue targeting of one render: the HueLayoutPlan record with its hue
// bands, how a band is added, and how steep and crowded the bands' feathered
// edges are. buildHueLayoutPlan (HueLayoutPlan.h) fills it once per frame; it
// is a plain fixed-size record, passed to the kernel by value.
#include <cmath>
#include <cstdint>

#include "Clamp.h"
#include "Finite.h"
#include "HostDevice.h"
#include "HueMath.h"

namespace varnel {

constexpr int kMaxHueTargets = 8;

struct HueTarget {
    float hue;           // centre, degrees in (-180, 180]
    float halfWidth;     // degrees in [0.1, 180]
    float featherWidth;  // degrees of soft edge inside each side of the band
};

struct HueLayoutPlan {
    HueTarget targets[kMaxHueTargets] = {};
    std::int32_t count = 0;
    // Largest summed raised-cosine edge slope (per degree) over any hue.
    float maxEdgeSlope = 0.0f;
    // 1 / the largest number of targets covering one hue.
    float overlapNorm = 1.0f;
    // Scale of the hue turn that keeps hue order across protection edges.
    float turnLimit = 1.0f;
    // Strength scale of the spiral curve near steep target edges.
    float spiralStrengthLimit = 1.0f;
    bool passThrough = false;    // every pixel leaves the grade unchanged
    bool cleanupActive = false;  // the colour cleanup has work to do
    bool gradeActive = false;    // the hue/saturation grade is not an identity
};

// Number of targets that may be read, whatever count holds.
VARNEL_HD inline int hueTargetCount(const HueLayoutPlan& plan) {
    return plan.count < 0 ? 0 : (plan.count > kMaxHueTargets ? kMaxHueTargets : plan.count);
}

// Appends one band; a full plan ignores further bands. A non-finite centre is
// taken as 0.
VARNEL_HD inline void addHueTarget(HueLayoutPlan& plan, float hue, float halfWidth, float featherFraction) {
    if (plan.count < 0 || plan.count >= kMaxHueTargets) return;
    HueTarget& target = plan.targets[plan.count];
    target.halfWidth = clampf(halfWidth, 0.1f, 180.0f);
    target.hue = isFinite(hue) ? wrapHue180(hue) : 0.0f;
    target.featherWidth = target.halfWidth * featherFraction;
    ++plan.count;
}

// Sets maxEdgeSlope and overlapNorm. Between any two neighbouring band edges
// the set of covering bands is constant, so testing one midpoint per interval
// finds the largest overlap and the largest summed slope (pi/2)/feather of the
// raised-cosine edges 0.5 - 0.5 cos(pi x / feather).
VARNEL_HD inline void measureTargetEdges(HueLayoutPlan& plan) {
    const int count = hueTargetCount(plan);
    float edges[4 * kMaxHueTargets + 2];
    int n = 0;
    edges[n++] = -180.0f;
    edges[n++] = 180.0f;
    for (int i = 0; i < count; ++i) {
        const HueTarget& t = plan.targets[i];
        const float inner = t.halfWidth - t.featherWidth;
        edges[n++] = wrapHue180(t.hue - t.halfWidth);
        edges[n++] = wrapHue180(t.hue - inner);
        edges[n++] = wrapHue180(t.hue + inner);
        edges[n++] = wrapHue180(t.hue + t.halfWidth);
    }

    // Stable insertion sort: at most 34 values.
    for (int i = 1; i < n; ++i) {
        const float key = edges[i];
        int j = i;
        while (j > 0 && edges[j - 1] > key) {
            edges[j] = edges[j - 1];
            --j;
        }
        edges[j] = key;
    }

    float maxSlope = 0.0f;
    int maxOverlap = 1;
    for (int j = 1; j < n; ++j) {
        if (edges[j - 1] == edges[j]) continue;
        const float mid = 0.5f * (edges[j - 1] + edges[j]);
        float slope = 0.0f;
        int overlap = 0;
        for (int i = 0; i < count; ++i) {
            const HueTarget& t = plan.targets[i];
            const float d = fabsf(wrapHueOnce(mid - t.hue));
            if (!(d <= t.halfWidth)) continue;
            ++overlap;
            if (d >= t.halfWidth - t.featherWidth) slope += 1.5707964f / t.featherWidth;
        }
        maxSlope = maxNum(maxSlope, slope);
        if (overlap > maxOverlap) maxOverlap = overlap;
    }
    plan.maxEdgeSlope = maxSlope;
    plan.overlapNorm = 1.0f / static_cast<float>(maxOverlap);
}

}  // namespace varnel
