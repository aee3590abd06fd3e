#pragma once
// Transfer functions of the ten working colour spaces: encoded working values
// to scene-linear and back, channel by channel. No clamp at either end; the
// power and sRGB curves are odd functions, and the two log encodings take
// negative values through their linear toe. NaN stays NaN.
#include <cmath>

#include "ColorSpaceKind.h"
#include "Float3.h"
#include "HostDevice.h"
#include "Lanes.h"

namespace varnel {

// The two log encodings, whose negative values pass through a linear toe.
VARNEL_HD inline bool isLogEncodedKind(int kind) { return kind == DaVinciWideGamutIntermediate || kind == AcesCct; }

// The divisions by the curve constants are true divisions, as the curves are
// defined, not multiplications by a rounded reciprocal. Each function works
// on one float or on every lane of a batch: both sides of a branch are
// computed and the condition selects.
template <class V>
VARNEL_HD inline V davinciIntermediateToLinear(V x) {
    using L = Lanes<V>;
    return L::select(x > 0.02740668f, L::exp2(x / 0.07329248f - 7.0f) - 0.0075f, x / 10.444268f);
}

template <class V>
VARNEL_HD inline V linearToDavinciIntermediate(V x) {
    using L = Lanes<V>;
    return L::select(x > 0.00262409f, (L::log2(x + 0.0075f) + 7.0f) * 0.07329248f, x * 10.444268f);
}

template <class V>
VARNEL_HD inline V acesCctToLinear(V x) {
    using L = Lanes<V>;
    return L::select(x <= 0.15525115f, (x - 0.07290553f) / 10.540237f, L::exp2(x * 17.52f - 9.72f));
}

template <class V>
VARNEL_HD inline V linearToAcesCct(V x) {
    using L = Lanes<V>;
    return L::select(x <= 0.0078125f, x * 10.540237f + 0.07290553f, (L::log2(x) + 9.72f) / 17.52f);
}

namespace detail {

// Magnitude from |x|, sign bit of x on the result (-0 stays -0).
template <class V>
VARNEL_HD inline V signedPower(V x, float exponent) {
    using L = Lanes<V>;
    return L::copysign(L::pow(L::abs(x), V(exponent)), x);
}

template <class V>
VARNEL_HD inline V srgbToLinear(V x) {
    using L = Lanes<V>;
    const V a = L::abs(x);
    const V m = L::select(a <= 0.04045f, a / 12.92f, L::pow((a + 0.055f) / 1.055f, V(2.4f)));
    return L::copysign(m, x);
}

template <class V>
VARNEL_HD inline V linearToSrgb(V x) {
    using L = Lanes<V>;
    const V a = L::abs(x);
    const V m = L::select(a <= 0.0031308f, a * 12.92f, 1.055f * L::pow(a, V(0.41666666f)) - 0.055f);
    return L::copysign(m, x);
}

template <class V>
VARNEL_HD inline V decodeChannel(V x, int kind) {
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
template <class V>
VARNEL_HD inline V encodeChannel(V x, int kind) {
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
template <class V>
VARNEL_HD inline Triple<V> decodeToLinear(Triple<V> encoded, int kind) {
    return Triple<V>{detail::decodeChannel(encoded.x, kind), detail::decodeChannel(encoded.y, kind),
                     detail::decodeChannel(encoded.z, kind)};
}

template <class V>
VARNEL_HD inline Triple<V> encodeFromLinear(Triple<V> linear, int kind) {
    return Triple<V>{detail::encodeChannel(linear.x, kind), detail::encodeChannel(linear.y, kind),
                     detail::encodeChannel(linear.z, kind)};
}

// The float forms, which also take a braced colour.
VARNEL_HD inline Float3 decodeToLinear(Float3 encoded, int kind) { return decodeToLinear<float>(encoded, kind); }
VARNEL_HD inline Float3 encodeFromLinear(Float3 linear, int kind) { return encodeFromLinear<float>(linear, kind); }

}  // namespace varnel
