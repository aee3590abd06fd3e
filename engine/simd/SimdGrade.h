#pragma once
// The grade of one row on SIMD batches of the instruction set A: groups of
// as many pixels as a batch has lanes go through gradeRgba together; the
// stages that run one pixel at a time are called lane by lane through
// gradeMeasuredPixelOutOfLine, compiled once for the baseline instruction
// set, so no inline function of the scalar grade is ever emitted with A's
// instructions. Included only by the per-instruction-set files.
#include <algorithm>
#include <cstddef>

#include "engine/AlphaGrade.h"
#include "engine/GradePixel.h"
#include "engine/Rgba.h"
#include "engine/RowGrader.h"
#include "engine/simd/SimdLanes.h"

namespace varnel {
namespace detail {

template <class A>
struct MeasuredGradeLanes<xsimd::batch<float, A>> {
    using V = xsimd::batch<float, A>;
    using Encode = xsimd::batch_bool<float, A>;
    static constexpr std::size_t kLanes = V::size;

    // The hue is measured on all lanes at once; lanes already done keep
    // their colour and encode nothing.
    static Triple<V> run(Encode done, Triple<V> colour, Triple<V> decoded, Triple<V> linear709, Triple<V> lms,
                         Triple<V> lab, V chroma, Encode& encode, const Parameters& p, const HueLayoutPlan& plan) {
        constexpr int kValues = 17;
        alignas(64) float in[kValues][kLanes];
        const V values[kValues] = {colour.x,    colour.y,    colour.z, decoded.x, decoded.y, decoded.z,
                                   linear709.x, linear709.y, linear709.z, lms.x,   lms.y,     lms.z,
                                   lab.x,       lab.y,       lab.z,    chroma,    hueDegrees(lab.y, lab.z)};
        for (int i = 0; i < kValues; ++i) values[i].store_aligned(in[i]);
        alignas(64) float finished[kLanes];
        xsimd::select(done, V(1.0f), V(0.0f)).store_aligned(finished);

        alignas(64) float out[4][kLanes];
        for (std::size_t i = 0; i < kLanes; ++i) {
            const Float3 c{in[0][i], in[1][i], in[2][i]};
            GradeOutcome o{c, false};
            if (finished[i] == 0.0f) {
                const MeasuredPixel m{c,
                                      Float3{in[3][i], in[4][i], in[5][i]},
                                      Float3{in[6][i], in[7][i], in[8][i]},
                                      Float3{in[9][i], in[10][i], in[11][i]},
                                      Float3{in[12][i], in[13][i], in[14][i]},
                                      in[15][i],
                                      in[16][i],
                                      true};
                o = gradeMeasuredPixelOutOfLine(m, p, plan);
            }
            out[0][i] = o.value.x;
            out[1][i] = o.value.y;
            out[2][i] = o.value.z;
            out[3][i] = o.encode ? 1.0f : 0.0f;
        }
        encode = V::load_aligned(out[3]) != V(0.0f);
        return Triple<V>{V::load_aligned(out[0]), V::load_aligned(out[1]), V::load_aligned(out[2])};
    }
};

}  // namespace detail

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
