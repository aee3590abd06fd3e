#pragma once
// The lane type of the grade. The same source runs on one float (the CUDA
// kernel, the editors, the scalar CPU path) and on a SIMD batch of floats
// (engine/simd/SimdLanes.h): Lanes<V> gives the mask and index types,
// selects, "all lanes" tests, table gathers and the maths, so a branch of
// the scalar code becomes a select and an early exit a test that every lane
// has finished. Settings stay plain floats and bools: they are the same for
// every pixel of a frame.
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

// The cosine and sine of one angle, taken in one call on SIMD batches.
template <class V>
struct CosSin {
    V cos;
    V sin;
};

// fminf and fmaxf with the results of the platform's C library, equal
// values included (glibc returns the first of two equal values, as -0 and
// 0, the mingw runtime the second), written out so the compiler inlines
// them rather than calling the library for every clamp. The minimum or
// maximum of a NaN and a number is the number.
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

template <>
struct Lanes<float> {
    using Mask = bool;
    using Index = int;

    VARNEL_HD static float select(bool m, float a, float b) { return m ? a : b; }
    VARNEL_HD static int selectIndex(bool m, int a, int b) { return m ? a : b; }
    VARNEL_HD static bool all(bool m) { return m; }
    VARNEL_HD static bool any(bool m) { return m; }

    VARNEL_HD static float min(float a, float b) { return minNum(a, b); }
    VARNEL_HD static float max(float a, float b) { return maxNum(a, b); }
    VARNEL_HD static float abs(float x) { return fabsf(x); }
    VARNEL_HD static float copysign(float magnitude, float sign) { return copysignf(magnitude, sign); }
    VARNEL_HD static float sqrt(float x) { return sqrtf(x); }
    VARNEL_HD static float exp(float x) { return expf(x); }
    VARNEL_HD static float exp2(float x) { return exp2f(x); }
    VARNEL_HD static float log2(float x) { return log2f(x); }
    VARNEL_HD static float cbrt(float x) { return cbrtf(x); }
    // Each channel of a triple; one call on SIMD batches.
    VARNEL_HD static Triple<float> pow(Triple<float> x, float e) { return {powf(x.x, e), powf(x.y, e), powf(x.z, e)}; }
    VARNEL_HD static Triple<float> cbrt(Triple<float> x) { return {cbrtf(x.x), cbrtf(x.y), cbrtf(x.z)}; }
    VARNEL_HD static Triple<float> exp2(Triple<float> x) { return {exp2f(x.x), exp2f(x.y), exp2f(x.z)}; }
    VARNEL_HD static Triple<float> log2(Triple<float> x) { return {log2f(x.x), log2f(x.y), log2f(x.z)}; }
    VARNEL_HD static float hypot(float x, float y) { return hypotf(x, y); }
    VARNEL_HD static float atan2(float y, float x) { return atan2f(y, x); }
    VARNEL_HD static float cos(float x) { return cosf(x); }
    VARNEL_HD static float sin(float x) { return sinf(x); }
    VARNEL_HD static CosSin<float> cosSin(float x) { return {cosf(x), sinf(x)}; }

    // Truncation toward zero of a value known to be in the index range.
    VARNEL_HD static int truncateToIndex(float x) { return static_cast<int>(x); }
    VARNEL_HD static float indexToFloat(int i) { return static_cast<float>(i); }
    VARNEL_HD static float gather(const float* table, int i) { return table[i]; }

    // fmodf(x, 360): the exact remainder of a hue in degrees, whatever its size.
    VARNEL_HD static float fmod360(float x) { return fmodf(x, 360.0f); }

    // a * b + c rounded once, for the steps written with fmaf.
    VARNEL_HD static float fma(float a, float b, float c) { return fmaf(a, b, c); }
};

// The minimum and maximum of lanes, with the NaN rule of the float forms.
// The float forms above are preferred for two floats; these serve batches,
// also against a plain float bound.
template <class V>
VARNEL_HD inline V minNum(V a, V b) {
    return Lanes<V>::min(a, b);
}
template <class V>
VARNEL_HD inline V minNum(V a, float b) {
    return Lanes<V>::min(a, b);
}
template <class V>
VARNEL_HD inline V minNum(float a, V b) {
    return Lanes<V>::min(a, b);
}
template <class V>
VARNEL_HD inline V maxNum(V a, V b) {
    return Lanes<V>::max(a, b);
}
template <class V>
VARNEL_HD inline V maxNum(V a, float b) {
    return Lanes<V>::max(a, b);
}
template <class V>
VARNEL_HD inline V maxNum(float a, V b) {
    return Lanes<V>::max(a, b);
}

template <class V>
VARNEL_HD inline V selectLanes(typename Lanes<V>::Mask m, V a, V b) {
    return Lanes<V>::select(m, a, b);
}

template <class V>
VARNEL_HD inline Triple<V> selectTriple(typename Lanes<V>::Mask m, Triple<V> a, Triple<V> b) {
    using L = Lanes<V>;
    return Triple<V>{L::select(m, a.x, b.x), L::select(m, a.y, b.y), L::select(m, a.z, b.z)};
}

}  // namespace varnel
