#pragma once
// The clamp used by every engine function, built on minNum and maxNum
// (Lanes.h): the lower bound is applied first, then the upper bound. The
// minimum or maximum of a NaN and a number is the number, so a NaN value
// falls to the lower bound.
#include <cmath>

#include "HostDevice.h"
#include "Lanes.h"

namespace varnel {

VARNEL_HD inline float clampf(float x, float lo, float hi) { return minNum(maxNum(x, lo), hi); }

// The clamp of every lane of a batch, against plain or per-lane bounds.
template <class V>
VARNEL_HD inline V clampf(V x, float lo, float hi) {
    return minNum(maxNum(x, lo), hi);
}
template <class V>
VARNEL_HD inline V clampf(V x, V lo, V hi) {
    return minNum(maxNum(x, lo), hi);
}

}  // namespace varnel
