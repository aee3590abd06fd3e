#pragma once
// How far a perceptual brightness lies inside the brightness range of
// "Reduce Saturation in Range". Shared by the grade and the range slider.
#include <cmath>

#include "Clamp.h"
#include "HostDevice.h"
#include "Parameters.h"
#include "Shaping.h"

namespace varnel {

// brightness: cube root of Rec.709 luminance (0 black, 1 reference white).
// 0 at and outside the edges, 1 from one feather inside each edge. The edges
// may come in either order; the feather is at most half the range so the two
// fades meet in the middle. One float or a batch of lanes; the edges are
// settings.
template <class V>
VARNEL_HD inline V brightnessRangeWeight(V brightness, const Parameters& p) {
    const float low = clampf(minNum(p.rangeDesaturationLow, p.rangeDesaturationHigh), 0.0f, 1.0f);
    const float high = clampf(maxNum(p.rangeDesaturationLow, p.rangeDesaturationHigh), 0.0f, 1.0f);
    const float feather = maxNum(0.00001f, minNum(clampf(p.rangeDesaturationFeather, 0.0f, 1.0f), (high - low) * 0.5f));
    const V fromLow = clampf((brightness - low) / feather, 0.0f, 1.0f);
    const V fromHigh = clampf((high - brightness) / feather, 0.0f, 1.0f);
    return smoothstep(fromHigh) * smoothstep(fromLow);
}

}  // namespace varnel
