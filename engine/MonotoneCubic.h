#pragma once
// Pieces of a monotone cubic interpolation through evenly spaced values: the
// tangent at a point from its two neighbouring secants, and the Hermite
// segment between two points. Used by the nine-point curves and the boundary
// table lookups, on one float or on every lane of a batch.
#include <cmath>

#include "Clamp.h"
#include "HostDevice.h"
#include "Lanes.h"

namespace varnel {

// Tangent at a point between a secant on its left and one on its right: the
// harmonic mean when both have the same strict sign, else 0, so a local
// extremum or a flat neighbour gives a flat tangent and no overshoot.
template <class V>
VARNEL_HD inline V monotoneTangent(V leftSecant, V rightSecant) {
    using L = Lanes<V>;
    const typename L::Mask sameSign = ((leftSecant > 0.0f) & (rightSecant > 0.0f)) |
                                      ((leftSecant < 0.0f) & (rightSecant < 0.0f));
    return L::select(sameSign, 2.0f * leftSecant * rightSecant / (leftSecant + rightSecant), V(0.0f));
}

// Cubic Hermite segment on the unit interval from p0 (tangent m0) to p1
// (tangent m1), kept within [min(p0, p1), max(p0, p1)] so it never overshoots
// its end values.
template <class V>
VARNEL_HD inline V hermiteSegment(V p0, V p1, V m0, V m1, V t) {
    const V u = 1.0f - t;
    const V v = p0 + (p1 - p0) * (3.0f - 2.0f * t) * (t * t) + t * u * (u * m0 - t * m1);
    return clampf(v, minNum(p0, p1), maxNum(p0, p1));
}

}  // namespace varnel
