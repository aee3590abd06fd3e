#pragma once
// The grade of one row on SIMD batches of the instruction set A: groups of
// as many pixels as a batch has lanes go through gradeRgba together.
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
#include "engine/simd/SimdLanes.h"

namespace varnel {

// Grades count pixels from source into destination. A last group narrower
// than a batch is padded with transparent black lanes that are never
// written back, so nothing outside the count is read or written.
template <class A>
void gradeRowLanes(const Rgba* source, Rgba* destination, int count, const Parameters& p,
                   const HueLayoutPlan& plan, bool premultiplied) {
    using V = xsimd::batch<float, A>;
    constexpr int kLanes = static_cast<int>(V::size);
    alignas(64) float channels[4][kLanes];
    for (int x = 0; x < count; x += kLanes) {
        const int group = std::min(kLanes, count - x);
        for (int i = 0; i < kLanes; ++i) {
            const Rgba px = i < group ? source[x + i] : Rgba{0.0f, 0.0f, 0.0f, 0.0f};
            channels[0][i] = px.r;
            channels[1][i] = px.g;
            channels[2][i] = px.b;
            channels[3][i] = px.a;
        }
        const RgbaLanes<V> graded =
            gradeRgba(RgbaLanes<V>{V::load_aligned(channels[0]), V::load_aligned(channels[1]),
                                   V::load_aligned(channels[2]), V::load_aligned(channels[3])},
                      p, plan, premultiplied);
        graded.r.store_aligned(channels[0]);
        graded.g.store_aligned(channels[1]);
        graded.b.store_aligned(channels[2]);
        graded.a.store_aligned(channels[3]);
        for (int i = 0; i < group; ++i)
            destination[x + i] = Rgba{channels[0][i], channels[1][i], channels[2][i], channels[3][i]};
    }
}

}  // namespace varnel
