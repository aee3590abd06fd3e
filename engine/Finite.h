#pragma once
// A float is finite when it lies within the float range; NaN and the
// infinities are not. A plain comparison, so it also holds under fast-math
// and in device code, and on every lane of a SIMD batch.
#include <cmath>

#include "Float3.h"
#include "HostDevice.h"
#include "Lanes.h"

namespace varnel {

template <class V>
VARNEL_HD inline typename Lanes<V>::Mask isFinite(V x) {
    return Lanes<V>::abs(x) <= 3.4028235e38f;
}

template <class V>
VARNEL_HD inline typename Lanes<V>::Mask isFinite(Triple<V> c) {
    return isFinite(c.x) & isFinite(c.y) & isFinite(c.z);
}

}  // namespace varnel
