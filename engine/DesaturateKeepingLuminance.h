#pragma once
// The colour cleanup: removes a share of a colour's Oklab chroma while keeping
// its Rec.709 luminance.
#include <cmath>

#include "Clamp.h"
#include "Finite.h"
#include "Float3.h"
#include "GamutMatrices.h"
#include "HostDevice.h"
#include "Oklab.h"
#include "Rec709Luminance.h"
#include "Shaping.h"

namespace varnel {

// colour: linear RGB in the working primaries of kind; amount 0..1 (1 gives
// the neutral of the same luminance). Non-finite input or intermediates give
// the input back.
VARNEL_HD inline Float3 desaturateKeepingLuminance(Float3 colour, int kind, float amount) {
    if (!(amount > 0.0f) || !isFinite(colour)) return colour;
    const float y = workingRec709Luminance(colour, kind);
    if (!isFinite(y)) return colour;
    if (amount >= 1.0f) return Float3{y, y, y};

    Float3 lab = linearRec709ToOklab(workingToLinearRec709(colour, kind));
    lab.y *= 1.0f - amount;
    lab.z *= 1.0f - amount;
    const Float3 desaturated = oklabToWorkingLinear(lab, kind);
    if (!isFinite(desaturated)) return colour;
    const float y2 = workingRec709Luminance(desaturated, kind);
    if (!isFinite(y2)) return colour;

    // Two ways back to the luminance: adding a neutral offset always works;
    // scaling keeps the colour's proportions but only suits small changes.
    const float offset = y - y2;
    const Float3 added{desaturated.x + offset, desaturated.y + offset, desaturated.z + offset};
    if (!isFinite(added)) return colour;

    const float magnitude = maxNum(fabsf(colour.x), maxNum(fabsf(colour.y), fabsf(colour.z)));
    const float tiny = maxNum(1e-20f, 1e-6f * magnitude);
    if (y > tiny && y2 > tiny) {
        const float q = y / y2;
        if (isFinite(q) && q > 0.0f) {
            // 1 while the ratio lies within 0.5..2, 0 from 4 or 1/4 onward.
            const float blend = 1.0f - smoothstep((maxNum(q, 1.0f / q) - 2.0f) * 0.5f);
            const Float3 scaled{q * desaturated.x, q * desaturated.y, q * desaturated.z};
            if (blend > 0.0f && isFinite(scaled)) {
                if (blend == 1.0f) return scaled;
                const float keep = 1.0f - blend;
                return Float3{keep * added.x + blend * scaled.x, keep * added.y + blend * scaled.y,
                              keep * added.z + blend * scaled.z};
            }
        }
    }
    return added;
}

}  // namespace varnel
