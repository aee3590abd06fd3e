#pragma once
// Lanes of a SIMD batch of floats (xsimd): the lane type of the grade's
// vector stages on the CPU. Compiled only for the CPU, once per instruction
// set (engine/simd/RowGrade*.cpp); the maths are xsimd's vectorised
// single-precision functions.
#include <xsimd/xsimd.hpp>

#include "engine/Lanes.h"

namespace varnel {

template <class A>
struct Lanes<xsimd::batch<float, A>> {
    using V = xsimd::batch<float, A>;
    using Mask = xsimd::batch_bool<float, A>;

    static V select(Mask m, V a, V b) { return xsimd::select(m, a, b); }
    static bool all(Mask m) { return xsimd::all(m); }
    static bool any(Mask m) { return xsimd::any(m); }

    static V abs(V x) { return xsimd::abs(x); }
    static V copysign(V magnitude, V sign) { return xsimd::copysign(magnitude, sign); }
    static V pow(V x, V e) { return xsimd::pow(x, e); }
    static V exp2(V x) { return xsimd::exp2(x); }
    static V log2(V x) { return xsimd::log2(x); }
    static V cbrt(V x) { return xsimd::cbrt(x); }
    static V hypot(V x, V y) { return xsimd::hypot(x, y); }
    static V atan2(V y, V x) { return xsimd::atan2(y, x); }
};

}  // namespace varnel
