#pragma once
// C/L of the Rec.709 gamut boundary at any Oklab hue, read from the per-degree
// tables with a monotone cubic between entries, so the result never leaves the
// range of its two neighbouring entries.
#include <cmath>

#include "BoundaryTables.h"
#include "Clamp.h"
#include "HostDevice.h"
#include "MonotoneCubic.h"

namespace varnel {
namespace detail {

// table holds 361 entries, entry i at i degrees, entry 360 equal to entry 0.
VARNEL_HD inline float boundaryLookup(const float* table, float hue) {
    float h = hue;
    if (h < -360.0f || h >= 360.0f) h = fmodf(h, 360.0f);
    if (h < 0.0f) h += 360.0f;
    // Hues from 359 to 360 use the segment from entry 359 to entry 360. A NaN
    // hue lands there too and comes out as the lower of the two entries.
    const int i = static_cast<int>(minNum(h, 359.0f));
    const float t = h - static_cast<float>(i);
    const float p0 = table[i];
    const float p1 = table[i + 1];
    const float before = i == 0 ? table[359] : table[i - 1];
    const float after = i == 359 ? table[1] : table[i + 2];
    const float d = p1 - p0;
    const float m0 = monotoneTangent(p0 - before, d);
    const float m1 = monotoneTangent(d, after - p1);
    return hermiteSegment(p0, p1, m0, m1, t);
}

VARNEL_HD inline float rec709BoundaryCOverL(float hue) {
    return boundaryLookup(rec709BoundaryTable(), hue);
}

VARNEL_HD inline float spinBoundaryCOverL(float hue) {
    return boundaryLookup(spinBoundaryTable(), hue);
}

}  // namespace detail
}  // namespace varnel
