#pragma once
// Lanes of a SIMD batch of floats (xsimd): the lane type of the grade's
// vector stages on the CPU. Compiled only for the CPU, once per instruction
// set (engine/simd/RowGrade*.cpp); the maths are xsimd's vectorised
// single-precision functions. The small members carry VARNEL_HD, so the
// row graders inline them (HostDevice.h) however large the grade is.
#include <cstdint>
#include <limits>
#include <type_traits>

#include <xsimd/xsimd.hpp>

#include "engine/HostDevice.h"
#include "engine/Lanes.h"

// The row graders are compiled without contraction, so the grade's own
// products and sums round as the scalar grade's do. The maths functions
// below are compiled with it: their polynomials on reduced arguments become
// fused multiply-adds where the instruction set has them (xsimd 8 calls
// none on AVX-512 itself). They stay out of line.
#define VARNEL_FUSED_MATHS __attribute__((optimize("fp-contract=fast")))

namespace varnel {

template <class A>
struct Lanes<xsimd::batch<float, A>> {
    using V = xsimd::batch<float, A>;
    using Mask = xsimd::batch_bool<float, A>;

    using Index = xsimd::batch<std::int32_t, A>;

    VARNEL_HD static V select(Mask m, V a, V b) { return xsimd::select(m, a, b); }
    // Through float lanes, exact for the table indices it serves (below 2^24).
    VARNEL_HD static Index selectIndex(Mask m, Index a, Index b) {
        return xsimd::to_int(xsimd::select(m, xsimd::to_float(a), xsimd::to_float(b)));
    }
    VARNEL_HD static bool all(Mask m) { return xsimd::all(m); }
    VARNEL_HD static bool any(Mask m) { return xsimd::any(m); }

    // minNum and maxNum on every lane, equal values and NaNs as there. The
    // min and max instructions give their second operand where either side
    // is NaN; the operands are in the order that makes it the side minNum
    // keeps, and a NaN first operand is replaced. xsimd's != is the ordered
    // comparison on AVX and AVX-512, false for a NaN, so the grade writes
    // !(a == b) where C++ would write a != b.
    VARNEL_HD static V min(V a, V b) {
#if defined(_WIN32)
        return xsimd::select(!(b == b), a, xsimd::min(a, b));
#else
        return xsimd::select(!(a == a), b, xsimd::min(b, a));
#endif
    }
    VARNEL_HD static V max(V a, V b) {
#if defined(_WIN32)
        return xsimd::select(!(b == b), a, xsimd::max(a, b));
#else
        return xsimd::select(!(a == a), b, xsimd::max(b, a));
#endif
    }
    // The same against a plain bound, in either order. A bound that is a
    // number other than 0 needs one instruction: it gives the bound for a
    // NaN lane, and where the two are equal they are the same float.
    VARNEL_HD static V min(V a, float b) { return isPlainBound(b) ? xsimd::min(a, V(b)) : min(a, V(b)); }
    VARNEL_HD static V min(float a, V b) { return isPlainBound(a) ? xsimd::min(b, V(a)) : min(V(a), b); }
    VARNEL_HD static V max(V a, float b) { return isPlainBound(b) ? xsimd::max(a, V(b)) : max(a, V(b)); }
    VARNEL_HD static V max(float a, V b) { return isPlainBound(a) ? xsimd::max(b, V(a)) : max(V(a), b); }
    VARNEL_HD static V abs(V x) { return xsimd::abs(x); }
    VARNEL_HD static V sqrt(V x) { return xsimd::sqrt(x); }
    VARNEL_FUSED_MATHS static V exp(V x) { return xsimd::exp(x); }
    VARNEL_FUSED_MATHS static V cos(V x) { return xsimd::cos(x); }
    VARNEL_FUSED_MATHS static V sin(V x) { return xsimd::sin(x); }
    VARNEL_FUSED_MATHS static CosSin<V> cosSin(V x) {
        const auto sinCos = xsimd::sincos(x);
        return CosSin<V>{sinCos.second, sinCos.first};
    }
    VARNEL_HD static V copysign(V magnitude, V sign) { return xsimd::copysign(magnitude, sign); }
    // xsimd's exp2 gives infinity from 127 on and 0 from -127 down, where
    // the float range reaches to 2^128 and down through the subnormals; the
    // ends are reached through exact scaling by a power of two.
    VARNEL_FUSED_MATHS static V exp2(V x) { return exp2OfLanes(x); }
    // The power of each channel of a triple, in one call: the three are
    // independent, and one call spills the caller's registers once (so for
    // the other triple forms). x >= 0, as the transfer functions pass
    // magnitudes: 2^(e log2 x). The product is rounded whole, so the power's
    // relative error grows with |e log2 x|, to about 1e-5 where the product
    // nears the float range's 128 (from there the power is infinite or 0
    // either way). Zero, infinity and NaN pass through as powf's do for a
    // positive exponent.
    VARNEL_FUSED_MATHS static Triple<V> pow(Triple<V> x, float e) {
        return Triple<V>{powOfLanes(x.x, V(e)), powOfLanes(x.y, V(e)), powOfLanes(x.z, V(e))};
    }
    VARNEL_FUSED_MATHS static Triple<V> cbrt(Triple<V> x) {
        return Triple<V>{xsimd::cbrt(x.x), xsimd::cbrt(x.y), xsimd::cbrt(x.z)};
    }
    VARNEL_FUSED_MATHS static Triple<V> exp2(Triple<V> x) {
        return Triple<V>{exp2OfLanes(x.x), exp2OfLanes(x.y), exp2OfLanes(x.z)};
    }
    VARNEL_FUSED_MATHS static Triple<V> log2(Triple<V> x) {
        return Triple<V>{xsimd::log2(x.x), xsimd::log2(x.y), xsimd::log2(x.z)};
    }
    VARNEL_FUSED_MATHS static V log2(V x) { return xsimd::log2(x); }
    VARNEL_FUSED_MATHS static V cbrt(V x) { return xsimd::cbrt(x); }
    // hypotf on every lane. xsimd's hypot squares without scaling, so it
    // loses values below 1e-19 and overflows above 1e19, and it gives NaN
    // where one side is infinite and the other NaN. Both sides are scaled
    // exactly by the power of two that brings the larger near 1.
    // Where the larger side of every lane lies within 2^-40 to 2^40, the
    // squares neither overflow nor lose a bit that reaches the sum, so the
    // scaling would change nothing.
    static V hypot(V x, V y) {
        using I = xsimd::batch<std::int32_t, A>;
        const V ax = xsimd::abs(x);
        const V ay = xsimd::abs(y);
        const V larger = xsimd::max(ax, ay);
        if (xsimd::all((larger >= 0x1p-40f) & (larger <= 0x1p40f))) return xsimd::sqrt(x * x + y * y);
        const I biased = xsimd::bitwise_cast<I>(larger) >> 23;  // 0 for zeros and subnormals
        const I kept = xsimd::min(xsimd::max(biased, I(1)), I(253));
        const V scale = xsimd::bitwise_cast<V>((I(254) - kept) << 23);  // 2^(127 - kept)
        const V unscale = xsimd::bitwise_cast<V>(kept << 23);           // 2^(kept - 127)
        const V sx = ax * scale;
        const V sy = ay * scale;
        const V r = xsimd::sqrt(sx * sx + sy * sy) * unscale;
        const Mask infinite = (ax == std::numeric_limits<float>::infinity()) |
                              (ay == std::numeric_limits<float>::infinity());
        return xsimd::select(infinite, V(std::numeric_limits<float>::infinity()), r);
    }
    // atan2f on every lane. xsimd's atan2 gives NaN for two zeros and for two
    // infinities, where atan2f gives the angle of the quadrant.
    VARNEL_FUSED_MATHS static V atan2(V y, V x) {
        const V r = xsimd::atan2(y, x);
        const Mask zeros = (y == V(0.0f)) & (x == V(0.0f));
        const Mask infinities = (xsimd::abs(y) == std::numeric_limits<float>::infinity()) &
                                (xsimd::abs(x) == std::numeric_limits<float>::infinity());
        if (!xsimd::any(zeros | infinities)) return r;
        const Mask backward = xsimd::copysign(V(1.0f), x) < 0.0f;
        const V ofZeros = xsimd::select(backward, V(3.14159274f), V(0.0f));
        const V ofInfinities = xsimd::select(backward, V(2.35619450f), V(0.785398185f));
        return xsimd::select(zeros, xsimd::copysign(ofZeros, y),
                             xsimd::select(infinities, xsimd::copysign(ofInfinities, y), r));
    }

    VARNEL_HD static Index truncateToIndex(V x) { return xsimd::to_int(x); }
    VARNEL_HD static V indexToFloat(Index i) { return xsimd::to_float(i); }
    // xsimd 8 picks its element-by-element gather on every instruction set,
    // so the AVX2 and AVX-512 gather instructions are called directly.
    VARNEL_HD static V gather(const float* table, Index i) {
#if defined(__AVX512F__)
        if constexpr (std::is_same<A, xsimd::avx512f>::value) return _mm512_i32gather_ps(i, table, 4);
#endif
#if defined(__AVX2__)
        if constexpr (std::is_same<A, xsimd::fma3<xsimd::avx2>>::value) return _mm256_i32gather_ps(table, i, 4);
#endif
        return V::gather(table, i);
    }

    // fmodf(x, 360) exactly on every lane (xsimd's fmod rounds the product
    // of a large quotient and loses the remainder). Below 2^24 one exact
    // quotient step; from there x = m 2^k with whole m, and the remainder is
    // that of (m mod 360)(2^k mod 360), below 2^17 and so exact in floats.
    static V fmod360(V x) {
        const V a = xsimd::abs(x);
        // Within one turn the remainder is x itself, the common case of a
        // difference of two hues. NaN lanes take the full path.
        if (xsimd::all(a < 360.0f)) return x;
        const V wholeFrom = V(16777216.0f);  // 2^24: every float from here is whole
        V r = remainderOfSmall360(xsimd::min(a, wholeFrom));
        if (xsimd::any(a >= wholeFrom)) {
            using I = xsimd::batch<std::int32_t, A>;
            const I bits = xsimd::bitwise_cast<I>(a);
            const V m = xsimd::to_float((bits & I(0x007fffff)) | I(0x00800000));
            // k = biased exponent - 150, kept within the table on every lane.
            const V k = xsimd::min(xsimd::max(xsimd::to_float((bits >> 23) - I(150)), V(0.0f)), V(104.0f));
            const V powerOfTwo = V::gather(powersOfTwoMod360().values, xsimd::to_int(k));
            r = xsimd::select(a >= wholeFrom, remainderOfSmall360(remainderOfSmall360(m) * powerOfTwo), r);
        }
        // fmodf gives NaN for an infinite or NaN x.
        return xsimd::select(a <= std::numeric_limits<float>::max(), xsimd::copysign(r, x), x - x);
    }

    // a * b + c, fused where the instruction set has it (not on SSE2).
    // xsimd 8's fma on AVX-512 multiplies and adds apart.
    VARNEL_HD static V fma(V a, V b, V c) {
#if defined(__AVX512F__)
        if constexpr (std::is_same<A, xsimd::avx512f>::value) return _mm512_fmadd_ps(a, b, c);
#endif
        return xsimd::fma(a, b, c);
    }

private:
    VARNEL_HD static bool isPlainBound(float b) { return b == b && b != 0.0f; }

    // The bodies of exp2 and pow, inlined into their one-lane and triple forms.
    VARNEL_HD static V exp2OfLanes(V x) {
        const Mask high = x >= 127.0f;
        const Mask low = x <= -126.0f;
        const V inner = xsimd::select(high, x - 1.0f, xsimd::select(low, x + 24.0f, x));
        const V scale = xsimd::select(high, V(2.0f), xsimd::select(low, V(5.9604645e-08f), V(1.0f)));
        return xsimd::exp2(inner) * scale;
    }
    VARNEL_HD static V powOfLanes(V x, V e) { return exp2OfLanes(e * xsimd::log2(x)); }

    // a mod 360 for 0 <= a <= 2^24, without a division. 1/360 rounds up as a
    // float, so the truncated quotient is never too small and at most one too
    // large; below 2^24, a less a whole multiple of 360 is exact, so one step
    // of 360 up gives the exact remainder.
    static V remainderOfSmall360(V a) {
        const V r = a - xsimd::trunc(a * (1.0f / 360.0f)) * 360.0f;
        return xsimd::select(r < 0.0f, r + 360.0f, r);
    }

    // 2^k mod 360 for k = 0..104, the exponents of whole floats.
    struct PowersOfTwoMod360 {
        float values[105];
        constexpr PowersOfTwoMod360() : values() {
            int r = 1;
            for (float& v : values) {
                v = static_cast<float>(r);
                r = r * 2 % 360;
            }
        }
    };
    static const PowersOfTwoMod360& powersOfTwoMod360() {
        static constexpr PowersOfTwoMod360 table{};
        return table;
    }
};

}  // namespace varnel
