#pragma once
// Hue angles in degrees, on one float or on every lane of a batch. Distances
// between hues are taken in (-180, 180].
#include <cmath>

#include "HostDevice.h"
#include "Lanes.h"

namespace varnel {

// One wrap step for a difference of two hues that lie within one turn of
// each other: (-360, 360) becomes (-180, 180]. No further reduction.
template <class V>
VARNEL_HD inline V wrapHueOnce(V d) {
    using L = Lanes<V>;
    return L::select(d <= -180.0f, d + 360.0f, L::select(d > 180.0f, d - 360.0f, d));
}

// Any angle into (-180, 180]. A NaN stays NaN.
template <class V>
VARNEL_HD inline V wrapHue180(V angle) {
    return wrapHueOnce(Lanes<V>::fmod360(angle));
}

}  // namespace varnel
