#pragma once
// Twist (degrees) and fan (percent) amounts of a pixel from its saturation,
// read from the Low/High curve or the nine-point curves, on one float or on
// every lane of a batch.
#include <cmath>

#include "Clamp.h"
#include "HostDevice.h"
#include "Lanes.h"
#include "NinePointCurve.h"
#include "Parameters.h"
#include "Shaping.h"

namespace varnel {

template <class V>
struct TwistFanAmountsOf {
    V twist;  // degrees; 0 in the "Fan" mode
    V fan;    // percent as set by the user; 0 in the "Twist" mode
};
using TwistFanAmounts = TwistFanAmountsOf<float>;

namespace detail {

// Strength 0..1 of one side of the Low/High curve at distance t (0 at the
// pivot, 1 at the anchor or at one change range). A shape of 1 keeps t, larger
// shapes delay the rise, smaller ones hasten it; a smoothstep eases both ends.
template <class V>
VARNEL_HD inline V lowHighStrength(V t, V shape) {
    t = clampf(t, 0.0f, 1.0f);
    const V k = clampf(shape, 0.05f, 20.0f);
    return smoothstep(t / (k * (1.0f - t) + t));
}

// A Low/High curve whose two sides are the same zero: the strength of a side
// lies in [0, 1], so the curve gives that zero at every saturation.
VARNEL_HD inline bool isSameZero(float low, float high) {
    return low == 0.0f && high == 0.0f && copysignf(1.0f, low) == copysignf(1.0f, high);
}

}  // namespace detail

// True when the twist and fan amounts are the same for every saturation, so
// the grade need not measure it: the Low/High curves in use are each one zero.
VARNEL_HD inline bool twistFanAmountsAreConstant(const Parameters& p) {
    return p.curveMode != NinePoints && (p.mode == Fan || detail::isSameZero(p.twistLow, p.twistHigh)) &&
           (p.mode == Twist || detail::isSameZero(p.fanLow, p.fanHigh));
}

// saturation: the pixel's measure; saturationAfterGain: the measure of its
// chroma after the saturation gain (equal to saturation unless the response is
// "Added / Removed Saturation" and the gain changes the chroma).
template <class V>
VARNEL_HD inline TwistFanAmountsOf<V> twistFanAmounts(V saturation, V saturationAfterGain, const Parameters& p) {
    using L = Lanes<V>;
    if (twistFanAmountsAreConstant(p))
        return TwistFanAmountsOf<V>{p.mode != Fan ? V(p.twistLow) : V(0.0f), p.mode != Twist ? V(p.fanLow) : V(0.0f)};
    const bool centreZero = p.response == AddedRemovedSaturation;
    const V change = (saturationAfterGain - saturation) / maxNum(0.00001f, p.changeRange);
    const bool twists = p.mode != Fan;
    const bool fans = p.mode != Twist;

    if (p.curveMode == NinePoints) {
        const V x = centreZero ? 0.5f + 0.5f * change : saturation;
        TwistFanAmountsOf<V> r;
        r.twist = twists ? ninePointCurve(p.twistPoints, x, p.interpolation, centreZero) : V(0.0f);
        r.fan = fans ? ninePointCurve(p.fanPoints, x, p.interpolation, centreZero) : V(0.0f);
        return r;
    }

    const float pivot = clampf(p.pivot, 0.001f, 0.999f);
    const float lowAnchor = clampf(p.lowAnchor, 0.0f, pivot - 0.001f);
    const float highAnchor = clampf(p.highAnchor, pivot + 0.001f, 1.0f);

    // In the change response the low side serves removed saturation and the
    // high side added saturation; otherwise the pivot splits the sides.
    const typename L::Mask lowSide = centreZero ? change < 0.0f : saturation < pivot;
    const V t = centreZero ? L::abs(change)
                           : L::select(lowSide, (pivot - saturation) / (pivot - lowAnchor),
                                       (saturation - pivot) / (highAnchor - pivot));
    const V w = detail::lowHighStrength(t, L::select(lowSide, V(p.lowShape), V(p.highShape)));

    TwistFanAmountsOf<V> r;
    r.twist = twists ? w * L::select(lowSide, V(p.twistLow), V(p.twistHigh)) : V(0.0f);
    r.fan = fans ? w * L::select(lowSide, V(p.fanLow), V(p.fanHigh)) : V(0.0f);
    return r;
}

}  // namespace varnel
