#pragma once
// The colour cleanup: removes a share of a colour's Oklab chroma while keeping
// its Rec.709 luminance. On one float or on every lane of a batch.
#include <cmath>

#include "Clamp.h"
#include "Finite.h"
#include "Float3.h"
#include "GamutMatrices.h"
#include "HostDevice.h"
#include "Lanes.h"
#include "Oklab.h"
#include "Rec709Luminance.h"
#include "Shaping.h"

namespace varnel {

// colour: linear RGB in the working primaries of kind; amount 0..1 (1 gives
// the neutral of the same luminance). Non-finite input or intermediates give
// the input back. A lane that is finished early (done) keeps its result
// while the others go on; once every lane is done the rest is skipped.
template <class V>
VARNEL_HD inline Triple<V> desaturateKeepingLuminance(Triple<V> colour, int kind, V amount) {
    using L = Lanes<V>;
    using Mask = typename L::Mask;
    Mask done = (!(amount > 0.0f)) | (!isFinite(colour));
    if (L::all(done)) return colour;
    const V y = workingRec709Luminance(colour, kind);
    done = done | (!isFinite(y));
    if (L::all(done)) return colour;
    // The full amount gives the neutral; every later exit gives the input.
    const Mask neutral = (amount >= 1.0f) & (!done);
    const Triple<V> early = selectTriple(neutral, Triple<V>{y, y, y}, colour);
    done = done | neutral;
    if (L::all(done)) return early;

    Triple<V> lab = linearRec709ToOklab(workingToLinearRec709(colour, kind));
    lab.y = lab.y * (1.0f - amount);
    lab.z = lab.z * (1.0f - amount);
    const Triple<V> desaturated = oklabToWorkingLinear(lab, kind);
    done = done | (!isFinite(desaturated));
    if (L::all(done)) return early;
    const V y2 = workingRec709Luminance(desaturated, kind);
    done = done | (!isFinite(y2));
    if (L::all(done)) return early;

    // Two ways back to the luminance: adding a neutral offset always works;
    // scaling keeps the colour's proportions but only suits small changes.
    const V offset = y - y2;
    const Triple<V> added{desaturated.x + offset, desaturated.y + offset, desaturated.z + offset};
    done = done | (!isFinite(added));
    if (L::all(done)) return early;

    const V magnitude = maxNum(L::abs(colour.x), maxNum(L::abs(colour.y), L::abs(colour.z)));
    const V tiny = maxNum(1e-20f, 1e-6f * magnitude);
    const Mask bright = (y > tiny) & (y2 > tiny) & (!done);
    Triple<V> result = added;
    if (L::any(bright)) {
        const V q = y / y2;
        // 1 while the ratio lies within 0.5..2, 0 from 4 or 1/4 onward.
        const V blend = 1.0f - smoothstep((maxNum(q, 1.0f / q) - 2.0f) * 0.5f);
        const Triple<V> scaled{q * desaturated.x, q * desaturated.y, q * desaturated.z};
        const Mask useScaled = bright & isFinite(q) & (q > 0.0f) & (blend > 0.0f) & isFinite(scaled);
        const V keep = 1.0f - blend;
        const Triple<V> mixed{keep * added.x + blend * scaled.x, keep * added.y + blend * scaled.y,
                              keep * added.z + blend * scaled.z};
        result = selectTriple(useScaled, selectTriple(blend == 1.0f, scaled, mixed), added);
    }
    return selectTriple(done, early, result);
}

// The float form, which also takes a braced colour.
VARNEL_HD inline Float3 desaturateKeepingLuminance(Float3 colour, int kind, float amount) {
    return desaturateKeepingLuminance<float>(colour, kind, amount);
}

}  // namespace varnel
