#pragma once
// The lane type of the grade's vector stages. The same source runs on one
// float (the CUDA kernel, the editors, the scalar CPU path) and on a SIMD
// batch of floats (engine/simd/SimdLanes.h): Lanes<V> gives the mask type,
// selects, "all lanes" tests and the maths, so a branch of the scalar code
// becomes a select and an early exit a test that every lane has finished.
#include <cmath>

#include "HostDevice.h"

namespace varnel {

template <class V>
struct Lanes;

// A colour triple of lanes: R, G, B, or Oklab L, a, b.
template <class V>
struct Triple {
    V x;
    V y;
    V z;
};

template <>
struct Lanes<float> {
    using Mask = bool;

    VARNEL_HD static float select(bool m, float a, float b) { return m ? a : b; }
    VARNEL_HD static bool all(bool m) { return m; }
    VARNEL_HD static bool any(bool m) { return m; }

    VARNEL_HD static float abs(float x) { return fabsf(x); }
    VARNEL_HD static float copysign(float magnitude, float sign) { return copysignf(magnitude, sign); }
    VARNEL_HD static float pow(float x, float e) { return powf(x, e); }
    VARNEL_HD static float exp2(float x) { return exp2f(x); }
    VARNEL_HD static float log2(float x) { return log2f(x); }
    VARNEL_HD static float cbrt(float x) { return cbrtf(x); }
    VARNEL_HD static float hypot(float x, float y) { return hypotf(x, y); }
    VARNEL_HD static float atan2(float y, float x) { return atan2f(y, x); }
};

template <class V>
VARNEL_HD inline Triple<V> selectTriple(typename Lanes<V>::Mask m, Triple<V> a, Triple<V> b) {
    using L = Lanes<V>;
    return Triple<V>{L::select(m, a.x, b.x), L::select(m, a.y, b.y), L::select(m, a.z, b.z)};
}

}  // namespace varnel
