#pragma once
// Transfer functions of the ten working colour spaces: encoded working values
// to scene-linear and back, channel by channel. No clamp at either end; the
// power and sRGB curves are odd functions, and the two log encodings take
// negative values through their linear toe. NaN stays NaN.
#include <cmath>

#include "ColorSpaceKind.h"
#include "Float3.h"
#include "HostDevice.h"

namespace varnel {

// The divisions by the curve constants are true divisions, as the curves are
// defined, not multiplications by a rounded reciprocal.
// The two log encodings, whose negative values pass through a linear toe.
VARNEL_HD inline bool isLogEncodedKind(int kind) {
    return kind == DaVinciWideGamutIntermediate || kind == AcesCct;
}

VARNEL_HD inline float davinciIntermediateToLinear(float x) {
    if (x > 0.02740668f) return exp2f(x / 0.07329248f - 7.0f) - 0.0075f;
    return x / 10.444268f;
}

VARNEL_HD inline float linearToDavinciIntermediate(float x) {
    if (x > 0.00262409f) return (log2f(x + 0.0075f) + 7.0f) * 0.07329248f;
    return x * 10.444268f;
}

VARNEL_HD inline float acesCctToLinear(float x) {
    if (x <= 0.15525115f) return (x - 0.07290553f) / 10.540237f;
    return exp2f(x * 17.52f - 9.72f);
}

VARNEL_HD inline float linearToAcesCct(float x) {
    if (x <= 0.0078125f) return x * 10.540237f + 0.07290553f;
    return (log2f(x) + 9.72f) / 17.52f;
}

namespace detail {

// Magnitude from |x|, sign bit of x on the result (-0 stays -0).
VARNEL_HD inline float signedPower(float x, float exponent) {
    return copysignf(powf(fabsf(x), exponent), x);
}

VARNEL_HD inline float srgbToLinear(float x) {
    const float a = fabsf(x);
    const float m = a <= 0.04045f ? a / 12.92f : powf((a + 0.055f) / 1.055f, 2.4f);
    return copysignf(m, x);
}

VARNEL_HD inline float linearToSrgb(float x) {
    const float a = fabsf(x);
    const float m = a <= 0.0031308f ? a * 12.92f : 1.055f * powf(a, 0.41666666f) - 0.055f;
    return copysignf(m, x);
}

VARNEL_HD inline float decodeChannel(float x, int kind) {
    switch (kind) {
        case DaVinciWideGamutIntermediate: return davinciIntermediateToLinear(x);
        case Rec709Gamma24:
        case Rec2020Gamma24: return signedPower(x, 2.4f);
        case Rec709Gamma22: return signedPower(x, 2.2f);
        case Srgb:
        case DisplayP3: return srgbToLinear(x);
        case AcesCct: return acesCctToLinear(x);
        default: return x;  // linear kinds, and any unknown value
    }
}

// The exponents are 1/2.4 and 1/2.2 rounded to single precision.
VARNEL_HD inline float encodeChannel(float x, int kind) {
    switch (kind) {
        case DaVinciWideGamutIntermediate: return linearToDavinciIntermediate(x);
        case Rec709Gamma24:
        case Rec2020Gamma24: return signedPower(x, 0.41666666f);
        case Rec709Gamma22: return signedPower(x, 0.45454544f);
        case Srgb:
        case DisplayP3: return linearToSrgb(x);
        case AcesCct: return linearToAcesCct(x);
        default: return x;
    }
}

}  // namespace detail

// kind is a ColorSpaceKind value; anything outside 0..9 is linear Rec.709.
VARNEL_HD inline Float3 decodeToLinear(Float3 encoded, int kind) {
    return Float3{detail::decodeChannel(encoded.x, kind), detail::decodeChannel(encoded.y, kind),
                  detail::decodeChannel(encoded.z, kind)};
}

VARNEL_HD inline Float3 encodeFromLinear(Float3 linear, int kind) {
    return Float3{detail::encodeChannel(linear.x, kind), detail::encodeChannel(linear.y, kind),
                  detail::encodeChannel(linear.z, kind)};
}

}  // namespace varnel
