#pragma once
// The per-pixel grade: one pixel in the working encoding in, the graded pixel
// in the same encoding out. Shared by the CPU processor, the CUDA kernel and
// the curve editor's plots: single-precision arithmetic over the settings
// record and a hue plan built once per frame, written over a lane type
// (Lanes.h) so the CPU runs it on SIMD batches of pixels.
#include <cmath>

#include "Finite.h"
#include "Float3.h"
#include "GamutMatrices.h"
#include "GradeMeasured.h"
#include "HostDevice.h"
#include "HueLayoutPlan.h"
#include "Lanes.h"
#include "Oklab.h"
#include "Parameters.h"
#include "TransferFunctions.h"

namespace varnel {

// One pixel in the working encoding in, the graded pixel in the same encoding
// out; on one float or on every lane of a SIMD batch. The measuring and the
// encoding run on the lanes together; a lane that leaves early keeps its
// source colour.
template <class V>
VARNEL_HD inline Triple<V> gradePixel(Triple<V> colour, const Parameters& p, const HueLayoutPlan& plan) {
    using Lane = Lanes<V>;
    using Mask = typename Lane::Mask;
    const int kind = p.inputSpace;

    // Input checks: a neutral input is never graded, cleaned or previewed.
    Mask done = (!isFinite(colour)) | ((colour.x == colour.y) & (colour.y == colour.z));
    if (Lane::all(done) || plan.passThrough) return colour;

    // Decode and measure in Oklab.
    const Triple<V> decoded = decodeToLinear(colour, kind);
    done = done | (!isFinite(decoded));
    if (Lane::all(done)) return colour;
    const Triple<V> linear709 = workingToLinearRec709(decoded, kind);
    const Triple<V> lms = linearRec709ToLms(linear709);
    const Triple<V> lab = lmsToOklab(lms);
    const V chroma = Lane::hypot(lab.y, lab.z);
    done = done | (!(chroma > 0.0f)) | (!isFinite(chroma)) | (!isFinite(lab.x));
    if (Lane::all(done)) return colour;

    // The remaining stages; then encode what they left in working linear.
    const detail::GradeOutcomeOf<V> o =
        detail::gradeMeasured(detail::MeasuredColour<V>{colour, decoded, linear709, lms, lab, chroma}, done, p, plan);
    if (!Lane::any(o.encode)) return o.value;
    const Triple<V> encoded = encodeFromLinear(o.value, kind);
    return selectTriple<V>(o.encode & isFinite(encoded), encoded, selectTriple<V>(o.encode, colour, o.value));
}

}  // namespace varnel
