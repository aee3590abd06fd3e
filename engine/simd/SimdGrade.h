#pragma once
// The grade of one row on SIMD batches of the instruction set A: groups of
// twice as many pixels as a batch has lanes go through gradeRgba together,
// as a pair of batches (PairLanes.h).
// Included only by the per-instruction-set files. They are compiled with
// VARNEL_INLINE_EVERYWHERE (HostDevice.h): the float functions of the grade
// that they call are inlined, never emitted with A's instructions for the
// linker to pick in place of the baseline ones.
#include <algorithm>
#include <cstddef>

#include "engine/AlphaGrade.h"
#include "engine/GradePixel.h"
#include "engine/Rgba.h"
#include "engine/RowGrader.h"
#include "engine/simd/PairLanes.h"
#include "engine/simd/SimdLanes.h"

namespace varnel {

// Four batches of kLanes floats, read or written as kLanes pixels of four
// channels. Each 128-bit part holds one channel of four pixels: the 4 x 4
// transpose within every part turns pixels into channels and back, with the
// pixels in an order of their own that the same transpose undoes. The grade
// treats every lane alike, so the order does not change a result.
template <class V>
inline RgbaLanes<V> transposeWithinParts(V v0, V v1, V v2, V v3) {
    using A = typename V::arch_type;
    using D = xsimd::batch<double, A>;
    const D t0 = xsimd::bitwise_cast<D>(xsimd::zip_lo(v0, v1));
    const D t1 = xsimd::bitwise_cast<D>(xsimd::zip_lo(v2, v3));
    const D t2 = xsimd::bitwise_cast<D>(xsimd::zip_hi(v0, v1));
    const D t3 = xsimd::bitwise_cast<D>(xsimd::zip_hi(v2, v3));
    return RgbaLanes<V>{xsimd::bitwise_cast<V>(xsimd::zip_lo(t0, t1)), xsimd::bitwise_cast<V>(xsimd::zip_hi(t0, t1)),
                        xsimd::bitwise_cast<V>(xsimd::zip_lo(t2, t3)), xsimd::bitwise_cast<V>(xsimd::zip_hi(t2, t3))};
}

template <class V>
inline RgbaLanes<V> loadPixels(const Rgba* pixels) {
    constexpr std::size_t n = V::size;
    const float* f = &pixels->r;
    return transposeWithinParts(V::load_unaligned(f), V::load_unaligned(f + n), V::load_unaligned(f + 2 * n),
                                V::load_unaligned(f + 3 * n));
}

template <class V>
inline void storePixels(const RgbaLanes<V>& lanes, Rgba* pixels) {
    constexpr std::size_t n = V::size;
    const RgbaLanes<V> v = transposeWithinParts(lanes.r, lanes.g, lanes.b, lanes.a);
    float* f = &pixels->r;
    v.r.store_unaligned(f);
    v.g.store_unaligned(f + n);
    v.b.store_unaligned(f + 2 * n);
    v.a.store_unaligned(f + 3 * n);
}

// One group: two batches of pixels, graded side by side. Kept out of line,
// so that the row's full groups and its padded last group run one copy of
// the grade: two inlined copies would double the code and the stack frame
// of the row.
template <class V>
__attribute__((noinline)) void gradeGroup(const Rgba* source, Rgba* destination, const Parameters& p,
                                          const HueLayoutPlan& plan, bool premultiplied) {
    using P = LanePair<V>;
    constexpr std::size_t n = V::size;
    const RgbaLanes<V> a = loadPixels<V>(source);
    const RgbaLanes<V> b = loadPixels<V>(source + n);
    const RgbaLanes<P> graded =
        gradeRgba(RgbaLanes<P>{P(a.r, b.r), P(a.g, b.g), P(a.b, b.b), P(a.a, b.a)}, p, plan, premultiplied);
    storePixels(RgbaLanes<V>{graded.r.lo, graded.g.lo, graded.b.lo, graded.a.lo}, destination);
    storePixels(RgbaLanes<V>{graded.r.hi, graded.g.hi, graded.b.hi, graded.a.hi}, destination + n);
}

// Grades count pixels from source into destination. A last group narrower
// than two batches goes through a padded copy whose extra lanes are transparent
// black and never written back, so nothing outside the count is read or
// written.
template <class A>
void gradeRowLanes(const Rgba* source, Rgba* destination, int count, const Parameters& p, const HueLayoutPlan& plan,
                   bool premultiplied) {
    using V = xsimd::batch<float, A>;
    constexpr int kGroup = 2 * static_cast<int>(V::size);
    int x = 0;
    for (; x + kGroup <= count; x += kGroup) gradeGroup<V>(source + x, destination + x, p, plan, premultiplied);
    if (x == count) return;
    Rgba padded[kGroup] = {};
    std::copy(source + x, source + count, padded);
    gradeGroup<V>(padded, padded, p, plan, premultiplied);
    std::copy(padded, padded + (count - x), destination + x);
}

}  // namespace varnel
