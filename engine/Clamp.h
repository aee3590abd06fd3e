#pragma once
// The minimum and maximum used by every engine function, and the clamp built
// on them: the lower bound is applied first, then the upper bound. The
// minimum or maximum of a NaN and a number is the number, so a NaN value
// falls to the lower bound.
#include <cmath>

#include "HostDevice.h"

namespace varnel {

// fminf and fmaxf with the results of the platform's C library, equal
// values included (glibc returns the first of two equal values, as -0 and
// 0, the mingw runtime the second), written out so the compiler inlines
// them rather than calling the library for every clamp.
VARNEL_HD inline float minNum(float a, float b) {
#if defined(__CUDA_ARCH__)
    return fminf(a, b);
#else
    if (a != a) return b;
    if (b != b) return a;
#if defined(_WIN32)
    return a < b ? a : b;
#else
    return b < a ? b : a;
#endif
#endif
}

VARNEL_HD inline float maxNum(float a, float b) {
#if defined(__CUDA_ARCH__)
    return fmaxf(a, b);
#else
    if (a != a) return b;
    if (b != b) return a;
#if defined(_WIN32)
    return a > b ? a : b;
#else
    return b > a ? b : a;
#endif
#endif
}

VARNEL_HD inline float clampf(float x, float lo, float hi) {
    return minNum(maxNum(x, lo), hi);
}

}  // namespace varnel
