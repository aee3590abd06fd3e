#pragma once
// Scalar easing functions shared by the grade and the editor plots.
#include "Clamp.h"
#include "HostDevice.h"

namespace varnel {

// 0 below 0, 1 above 1, a cubic ease between (slope 1.5 at 0.5). NaN gives 0.
VARNEL_HD inline float smoothstep(float x) {
    const float a = clampf(x, 0.0f, 1.0f);
    return a * a * (3.0f - 2.0f * a);
}

// Quintic ease: like smoothstep but with zero curvature at both ends.
VARNEL_HD inline float smootherstep(float x) {
    const float a = clampf(x, 0.0f, 1.0f);
    return a * a * a * (a * (6.0f * a - 15.0f) + 10.0f);
}

// Rises from 0 at edge to 1 at edge + width. A negative edge counts as 0 and a
// width of 0 as a tiny one, so the ramp degrades to a step rather than a NaN.
VARNEL_HD inline float smoothRamp(float x, float edge, float width) {
    return smoothstep((x - maxNum(0.0f, edge)) / maxNum(0.00001f, width));
}

}  // namespace varnel
