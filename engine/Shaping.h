#pragma once
// Easing functions shared by the grade and the editor plots, on one float or
// on every lane of a batch.
#include "Clamp.h"
#include "HostDevice.h"

namespace varnel {

// 0 below 0, 1 above 1, a cubic ease between (slope 1.5 at 0.5). NaN gives 0.
template <class V>
VARNEL_HD inline V smoothstep(V x) {
    const V a = clampf(x, 0.0f, 1.0f);
    return a * a * (3.0f - 2.0f * a);
}

// Quintic ease: like smoothstep but with zero curvature at both ends.
template <class V>
VARNEL_HD inline V smootherstep(V x) {
    const V a = clampf(x, 0.0f, 1.0f);
    return a * a * a * (a * (6.0f * a - 15.0f) + 10.0f);
}

// Rises from 0 at edge to 1 at edge + width. A negative edge counts as 0 and a
// width of 0 as a tiny one, so the ramp degrades to a step rather than a NaN.
template <class V>
VARNEL_HD inline V smoothRamp(V x, float edge, float width) {
    return smoothstep((x - maxNum(0.0f, edge)) / maxNum(0.00001f, width));
}

}  // namespace varnel
