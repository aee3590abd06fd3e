#pragma once
// gradeRgba: the grade of one source pixel with its alpha convention, shared
// by the CPU row loop and the CUDA kernel so both treat every pixel alike.
// Straight pixels (and premultiplied ones with alpha exactly 1) are graded
// as they are; premultiplied ones are graded un-premultiplied. Whatever
// cannot be graded safely keeps its source values bit for bit.
#include "Finite.h"
#include "Float3.h"
#include "GradePixel.h"
#include "HostDevice.h"
#include "HueLayoutPlan.h"
#include "Parameters.h"
#include "Rgba.h"

namespace varnel {

// At or below this alpha a premultiplied colour carries no recoverable hue.
constexpr float kPremultipliedAlphaFloor = 1e-12f;

// On one pixel, or on the lanes of a SIMD batch of pixels.
template <class V>
VARNEL_HD inline RgbaLanes<V> gradeRgba(RgbaLanes<V> source, const Parameters& p, const HueLayoutPlan& plan,
                                        bool premultiplied) {
    using Lane = Lanes<V>;
    using Mask = typename Lane::Mask;
    const V a = source.a;
    const Triple<V> colour{source.r, source.g, source.b};
    const Mask asIs = Mask(!premultiplied) | (a == 1.0f);
    if (Lane::all(asIs)) {
        const Triple<V> graded = gradePixel(colour, p, plan);
        return RgbaLanes<V>{graded.x, graded.y, graded.z, a};
    }
    Mask keepSource = (!asIs) & ((!(a > kPremultipliedAlphaFloor)) | (!isFinite(a)));
    if (Lane::all(keepSource)) return source;
    const Triple<V> straight = selectTriple<V>(asIs, colour, Triple<V>{source.r / a, source.g / a, source.b / a});
    const Triple<V> graded = gradePixel(straight, p, plan);
    // An unchanged colour keeps the exact premultiplied source values rather
    // than the rounded product of a division and a multiplication. A NaN
    // compares unequal, so it counts as changed and is then caught as not finite.
    const Mask unchanged = (graded.x == straight.x) & (graded.y == straight.y) & (graded.z == straight.z);
    const Triple<V> result{graded.x * a, graded.y * a, graded.z * a};
    keepSource = keepSource | ((!asIs) & (unchanged | (!isFinite(graded)) | (!isFinite(result))));
    const Triple<V> chosen = selectTriple<V>(keepSource, colour, selectTriple<V>(asIs, graded, result));
    return RgbaLanes<V>{chosen.x, chosen.y, chosen.z, a};
}

}  // namespace varnel
