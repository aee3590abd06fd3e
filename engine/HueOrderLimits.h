#pragma once
// Limits that keep the order of hues when a turn meets a steep weight edge: a
// hue turned faster than its weight changes could overtake its neighbours.
// The turn limit bounds the turn near protection edges; the spiral strength
// limit bounds the spiral curve near steep target edges.
#include <cmath>

#include "Clamp.h"
#include "HostDevice.h"
#include "HueTargets.h"
#include "Parameters.h"

namespace varnel {

// Feather fraction of a protection window of the given width (degrees). In the
// spiral mode with preserveHueOrder the feather is at least one degree wide,
// so a protection edge is never a hard step.
VARNEL_HD inline float protectionFeatherFraction(float width, float feather, const Parameters& p) {
    float fraction = clampf(feather, 0.0f, 1.0f);
    if (p.spiralMode && p.preserveHueOrder) fraction = maxNum(fraction, 1.0f / maxNum(1.0f, width));
    return fraction;
}

namespace detail {

// Largest |value| of nine curve points.
VARNEL_HD inline float largestMagnitude(const float* points) {
    float m = fabsf(points[0]);
    for (int i = 1; i < kCurvePointCount; ++i) m = maxNum(m, fabsf(points[i]));
    return m;
}

// Half width (degrees) of the widest band the layout targets.
VARNEL_HD inline float widestTargetHalfWidth(const Parameters& p) {
    if (p.hueLayout == SingleHueRange) return p.hueWidth;
    if (p.hueLayout != NamedHueRanges) return p.harmonyHalfWidth;
    float widest = 0.0f;
    for (int i = 0; i < kNamedHueRangeCount; ++i)
        if (p.namedHueRanges[i].enabled) widest = maxNum(widest, p.namedHueRanges[i].halfWidth);
    return widest;
}

}  // namespace detail

// 1 when no limit is needed. Otherwise the largest turn rate across the edges
// of targets and protections, compared with 0.99 (just below the rate at which
// a hue would overtake its neighbour).
VARNEL_HD inline float computeTurnLimit(const Parameters& p, const HueLayoutPlan& plan) {
    if (!p.preserveHueOrder) return 1.0f;

    // Steepest protection slopes; 1.5 is the steepest slope of a smoothstep.
    const float skinWidth = clampf(p.skinToneWidth, 1.0f, 90.0f);
    const float skinFeather = skinWidth * protectionFeatherFraction(skinWidth, p.skinToneFeather, p);
    const float customWidth = clampf(p.protectedHueWidth, 1.0f, 180.0f);
    const float customFeather = customWidth * protectionFeatherFraction(customWidth, p.protectedHueFeather, p);
    const float skinSlope = (p.preserveSkinTones && skinFeather > 0.0f) ? 1.5f / skinFeather : 0.0f;
    const float customSlope = (p.protectCustomHue && customFeather > 0.0f) ? 1.5f / customFeather : 0.0f;
    const float g = skinSlope + customSlope;
    if (g == 0.0f) return 1.0f;

    float twist, fan;
    if (p.curveMode == NinePoints) {
        twist = detail::largestMagnitude(p.twistPoints);
        fan = detail::largestMagnitude(p.fanPoints);
    } else {
        twist = maxNum(fabsf(p.twistLow), fabsf(p.twistHigh));
        fan = maxNum(fabsf(p.fanLow), fabsf(p.fanHigh));
    }
    const float m = p.mode == Fan ? 0.0f : minNum(twist, 180.0f);
    const float o = p.mode == Twist ? 0.0f : minNum(0.01f * fan, 0.8f);
    const float v = clampf(detail::widestTargetHalfWidth(p), 0.1f, 180.0f);
    const float u = p.corvaEnabled ? minNum(fabsf(p.corvaCurl), 360.0f) : 0.0f;

    float edge;
    if (p.hueLayout != SingleHueRange) {
        edge = (u + m) * plan.maxEdgeSlope + o;
    } else {
        // The single range's raised-cosine edge, which weights only the
        // turns that are limited to the range.
        const float slope = 3.1415927f / (2.0f * clampf(p.hueWidth, 0.1f, 180.0f) * clampf(p.hueFeather, 0.01f, 1.0f));
        const float rangeCurl = p.corvaTargetHue ? u : 0.0f;
        const float rangeTwist = p.hueRange == SelectedHueRange ? m : 0.0f;
        edge = (rangeCurl + rangeTwist) * slope + o;
    }
    // The protections fade every turn, targeted or not.
    return 0.99f / maxNum(0.99f, minNum(0.99f, edge) + g * (0.9228364f * v * o + u + m));
}

// 1 unless the spiral mode keeps the hue order; then the spiral's strength is
// scaled down where the targeting weight changes by more than 2 per radian.
VARNEL_HD inline float computeSpiralStrengthLimit(const Parameters& p, const HueLayoutPlan& plan) {
    if (!(p.spiralMode && p.preserveHueOrder)) return 1.0f;
    float slopePerRadian;
    if (p.hueLayout != SingleHueRange)
        slopePerRadian = plan.maxEdgeSlope * 57.295776f;
    else if (p.corvaTargetHue)
        slopePerRadian = 90.0f / clampf(p.hueWidth, 0.1f, 180.0f) / clampf(p.hueFeather, 0.01f, 1.0f);
    else
        slopePerRadian = 0.0f;
    return minNum(1.0f, 2.0f / maxNum(2.0f, slopePerRadian));
}

}  // namespace varnel
