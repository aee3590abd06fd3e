#pragma once
// C/L of the Rec.709 gamut boundary at any Oklab hue, read from the per-degree
// tables with a monotone cubic between entries, so the result never leaves the
// range of its two neighbouring entries. On one float or on every lane of a
// batch, each lane gathering its own entries.
#include <cmath>

#include "BoundaryTables.h"
#include "Clamp.h"
#include "HostDevice.h"
#include "Lanes.h"
#include "MonotoneCubic.h"

namespace varnel {
namespace detail {

// table holds 361 entries, entry i at i degrees, entry 360 equal to entry 0.
template <class V>
VARNEL_HD inline V boundaryLookup(const float* table, V hue) {
    using L = Lanes<V>;
    V h = hue;
    const typename L::Mask outside = (h < -360.0f) | (h >= 360.0f);
    if (L::any(outside)) h = L::select(outside, L::fmod360(h), h);
    h = L::select(h < 0.0f, h + 360.0f, h);
    // Hues from 359 to 360 use the segment from entry 359 to entry 360. A NaN
    // hue lands there too and comes out as the lower of the two entries. The
    // lower bound only keeps every lane's index within the table.
    const V i = L::indexToFloat(L::truncateToIndex(maxNum(minNum(h, 359.0f), 0.0f)));
    const V t = h - i;
    const V p0 = L::gather(table, L::truncateToIndex(i));
    const V p1 = L::gather(table, L::truncateToIndex(i + 1.0f));
    const V before = L::gather(table, L::truncateToIndex(L::select(i == 0.0f, V(359.0f), i - 1.0f)));
    const V after = L::gather(table, L::truncateToIndex(L::select(i == 359.0f, V(1.0f), i + 2.0f)));
    const V d = p1 - p0;
    const V m0 = monotoneTangent(p0 - before, d);
    const V m1 = monotoneTangent(d, after - p1);
    return hermiteSegment(p0, p1, m0, m1, t);
}

template <class V>
VARNEL_HD inline V rec709BoundaryCOverL(V hue) {
    return boundaryLookup(rec709BoundaryTable(), hue);
}

template <class V>
VARNEL_HD inline V spinBoundaryCOverL(V hue) {
    return boundaryLookup(spinBoundaryTable(), hue);
}

}  // namespace detail
}  // namespace varnel
