#pragma once
// A curve given by nine values at the positions 0, 1/8, ..., 1, joined
// linearly or by a monotone cubic that never overshoots a point. Evaluated on
// one float or on every lane of a batch: each lane reads its own segment.
#include "Clamp.h"
#include "HostDevice.h"
#include "Lanes.h"
#include "MonotoneCubic.h"
#include "Parameters.h"

namespace varnel {

namespace detail {

// Point j (a whole number 0..8, as a float) of the curve. With centreZero the
// middle point stands for "no change" and reads 0 whatever is stored.
template <class V>
VARNEL_HD inline V ninePointValue(const float* points, V j, bool centreZero) {
    using L = Lanes<V>;
    const V stored = L::gather(points, L::truncateToIndex(j));
    return centreZero ? L::select(j == 4.0f, V(0.0f), stored) : stored;
}

}  // namespace detail

// points: kCurvePointCount values. x outside 0..1 (or NaN) reads the nearest
// end. interpolation: Linear, anything else is Smooth.
template <class V>
VARNEL_HD inline V ninePointCurve(const float* points, V x, int interpolation, bool centreZero) {
    using L = Lanes<V>;
    const V x8 = clampf(x, 0.0f, 1.0f) * 8.0f;
    // The segment's first point, 0..7; the last segment also takes x = 1.
    const V i = L::indexToFloat(L::truncateToIndex(minNum(x8, 7.0f)));
    const V t = x8 - i;

    const V p0 = detail::ninePointValue(points, i, centreZero);
    const V p1 = detail::ninePointValue(points, i + 1.0f, centreZero);
    const V d = p1 - p0;
    if (interpolation == Linear) return p0 + d * t;
    const typename L::Mask flat = d == 0.0f;
    if (L::all(flat)) return p0;

    // The outer neighbours are read clamped into the curve; the end segments
    // do not use them.
    const V before = detail::ninePointValue(points, maxNum(i - 1.0f, 0.0f), centreZero);
    const V after = detail::ninePointValue(points, minNum(i + 2.0f, 8.0f), centreZero);
    const V m0 = L::select(i == 0.0f, d, monotoneTangent(p0 - before, d));
    const V m1 = L::select(i == 7.0f, d, monotoneTangent(d, after - p1));
    return L::select(flat, p0, hermiteSegment(p0, p1, m0, m1, t));
}

}  // namespace varnel
