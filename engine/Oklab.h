#pragma once
// Oklab against linear Rec.709, with the published coefficients rounded to
// single precision. No clamping: negative and out-of-gamut values pass through,
// and the cube root keeps the sign of its argument.
#include <cmath>

#include "Float3.h"
#include "GamutMatrices.h"
#include "HostDevice.h"
#include "Lanes.h"

namespace varnel {

// The cone responses (l, m, s) of a linear Rec.709 colour, before the cube
// root. Every real colour has all three above 0. On one float or on every
// lane of a batch, as are the other conversions here.
template <class V>
VARNEL_HD inline Triple<V> linearRec709ToLms(Triple<V> c) {
    return Triple<V>{0.4122214708f * c.x + 0.5363325363f * c.y + 0.0514459929f * c.z,
                     0.2119034982f * c.x + 0.6806995451f * c.y + 0.1073969566f * c.z,
                     0.0883024619f * c.x + 0.2817188376f * c.y + 0.6299787005f * c.z};
}

template <class V>
VARNEL_HD inline Triple<V> lmsToOklab(Triple<V> lms) {
    using L = Lanes<V>;
    const Triple<V> roots = L::cbrt(lms);
    const V l = roots.x;
    const V m = roots.y;
    const V s = roots.z;
    return Triple<V>{0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
                     1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
                     0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

template <class V>
VARNEL_HD inline Triple<V> linearRec709ToOklab(Triple<V> c) {
    return lmsToOklab(linearRec709ToLms(c));
}

template <class V>
VARNEL_HD inline Triple<V> oklabToLinearRec709(Triple<V> lab) {
    const V l0 = lab.x + 0.3963377774f * lab.y + 0.2158037573f * lab.z;
    const V m0 = lab.x - 0.1055613458f * lab.y - 0.0638541728f * lab.z;
    const V s0 = lab.x - 0.0894841775f * lab.y - 1.2914855480f * lab.z;
    const V l = l0 * l0 * l0;
    const V m = m0 * m0 * m0;
    const V s = s0 * s0 * s0;
    return Triple<V>{4.0767416621f * l - 3.3077115913f * m + 0.2309699292f * s,
                     -1.2684380046f * l + 2.6097574011f * m - 0.3413193965f * s,
                     -0.0041960863f * l - 0.7034186147f * m + 1.7076147010f * s};
}

// Oklab to linear RGB in the gamut of kind (a ColorSpaceKind value).
template <class V>
VARNEL_HD inline Triple<V> oklabToWorkingLinear(Triple<V> lab, int kind) {
    return linearRec709ToWorking(oklabToLinearRec709(lab), kind);
}

// The float forms, which also take a braced colour.
VARNEL_HD inline Float3 linearRec709ToLms(Float3 c) { return linearRec709ToLms<float>(c); }
VARNEL_HD inline Float3 lmsToOklab(Float3 lms) { return lmsToOklab<float>(lms); }
VARNEL_HD inline Float3 linearRec709ToOklab(Float3 c) { return linearRec709ToOklab<float>(c); }
VARNEL_HD inline Float3 oklabToLinearRec709(Float3 lab) { return oklabToLinearRec709<float>(lab); }
VARNEL_HD inline Float3 oklabToWorkingLinear(Float3 lab, int kind) { return oklabToWorkingLinear<float>(lab, kind); }

}  // namespace varnel
