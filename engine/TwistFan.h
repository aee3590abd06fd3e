#pragma once
// Twist (degrees) and fan (percent) amounts of a pixel from its saturation,
// read from the Low/High curve or the nine-point curves.
#include <cmath>

#include "Clamp.h"
#include "HostDevice.h"
#include "NinePointCurve.h"
#include "Parameters.h"
#include "Shaping.h"

namespace varnel {

struct TwistFanAmounts {
    float twist;  // degrees; 0 in the "Fan" mode
    float fan;    // percent as set by the user; 0 in the "Twist" mode
};

namespace detail {

// Strength 0..1 of one side of the Low/High curve at distance t (0 at the
// pivot, 1 at the anchor or at one change range). A shape of 1 keeps t, larger
// shapes delay the rise, smaller ones hasten it; a smoothstep eases both ends.
VARNEL_HD inline float lowHighStrength(float t, float shape) {
    t = clampf(t, 0.0f, 1.0f);
    const float k = clampf(shape, 0.05f, 20.0f);
    return smoothstep(t / (k * (1.0f - t) + t));
}

}  // namespace detail

// saturation: the pixel's measure; saturationAfterGain: the measure of its
// chroma after the saturation gain (equal to saturation unless the response is
// "Added / Removed Saturation" and the gain changes the chroma).
VARNEL_HD inline TwistFanAmounts twistFanAmounts(float saturation, float saturationAfterGain,
                                                 const Parameters& p) {
    const bool centreZero = p.response == AddedRemovedSaturation;
    const float change = (saturationAfterGain - saturation) / maxNum(0.00001f, p.changeRange);
    const bool twists = p.mode != Fan;
    const bool fans = p.mode != Twist;

    if (p.curveMode == NinePoints) {
        const float x = centreZero ? 0.5f + 0.5f * change : saturation;
        TwistFanAmounts r;
        r.twist = twists ? ninePointCurve(p.twistPoints, x, p.interpolation, centreZero) : 0.0f;
        r.fan = fans ? ninePointCurve(p.fanPoints, x, p.interpolation, centreZero) : 0.0f;
        return r;
    }

    const float pivot = clampf(p.pivot, 0.001f, 0.999f);
    const float lowAnchor = clampf(p.lowAnchor, 0.0f, pivot - 0.001f);
    const float highAnchor = clampf(p.highAnchor, pivot + 0.001f, 1.0f);

    // In the change response the low side serves removed saturation and the
    // high side added saturation; otherwise the pivot splits the sides.
    bool lowSide;
    float t;
    if (centreZero) {
        lowSide = change < 0.0f;
        t = fabsf(change);
    } else {
        lowSide = saturation < pivot;
        t = lowSide ? (pivot - saturation) / (pivot - lowAnchor)
                    : (saturation - pivot) / (highAnchor - pivot);
    }
    const float w = detail::lowHighStrength(t, lowSide ? p.lowShape : p.highShape);

    TwistFanAmounts r;
    r.twist = twists ? w * (lowSide ? p.twistLow : p.twistHigh) : 0.0f;
    r.fan = fans ? w * (lowSide ? p.fanLow : p.fanHigh) : 0.0f;
    return r;
}

}  // namespace varnel
