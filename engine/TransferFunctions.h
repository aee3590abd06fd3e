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
// computed and the condition selects. Each curve is written in two halves
// around its one exponential or logarithm, so that the triple forms below
// take the three channels' in one call.
namespace detail {

template <class V>
VARNEL_HD inline V davinciIntermediateExponent(V x) {
    return x / 0.07329248f - 7.0f;
}
template <class V>
VARNEL_HD inline V davinciIntermediateFromPower(V x, V power) {
    return Lanes<V>::select(x > 0.02740668f, power - 0.0075f, x / 10.444268f);
}

template <class V>
VARNEL_HD inline V davinciIntermediateLogArgument(V x) {
    return x + 0.0075f;
}
template <class V>
VARNEL_HD inline V davinciIntermediateFromLog(V x, V log) {
    return Lanes<V>::select(x > 0.00262409f, (log + 7.0f) * 0.07329248f, x * 10.444268f);
}

template <class V>
VARNEL_HD inline V acesCctExponent(V x) {
    return x * 17.52f - 9.72f;
}
template <class V>
VARNEL_HD inline V acesCctFromPower(V x, V power) {
    return Lanes<V>::select(x <= 0.15525115f, (x - 0.07290553f) / 10.540237f, power);
}

template <class V>
VARNEL_HD inline V acesCctFromLog(V x, V log) {
    return Lanes<V>::select(x <= 0.0078125f, x * 10.540237f + 0.07290553f, (log + 9.72f) / 17.52f);
}

}  // namespace detail

template <class V>
VARNEL_HD inline V davinciIntermediateToLinear(V x) {
    return detail::davinciIntermediateFromPower(x, Lanes<V>::exp2(detail::davinciIntermediateExponent(x)));
}

template <class V>
VARNEL_HD inline V linearToDavinciIntermediate(V x) {
    return detail::davinciIntermediateFromLog(x, Lanes<V>::log2(detail::davinciIntermediateLogArgument(x)));
}

template <class V>
VARNEL_HD inline V acesCctToLinear(V x) {
    return detail::acesCctFromPower(x, Lanes<V>::exp2(detail::acesCctExponent(x)));
}

template <class V>
VARNEL_HD inline V linearToAcesCct(V x) {
    return detail::acesCctFromLog(x, Lanes<V>::log2(x));
}

namespace detail {

// The log curves on each channel of a triple.
template <class V>
VARNEL_HD inline Triple<V> davinciIntermediateToLinear(Triple<V> x) {
    const Triple<V> p = Lanes<V>::exp2(Triple<V>{davinciIntermediateExponent(x.x), davinciIntermediateExponent(x.y),
                                                 davinciIntermediateExponent(x.z)});
    return Triple<V>{davinciIntermediateFromPower(x.x, p.x), davinciIntermediateFromPower(x.y, p.y),
                     davinciIntermediateFromPower(x.z, p.z)};
}

template <class V>
VARNEL_HD inline Triple<V> linearToDavinciIntermediate(Triple<V> x) {
    const Triple<V> l = Lanes<V>::log2(Triple<V>{
        davinciIntermediateLogArgument(x.x), davinciIntermediateLogArgument(x.y), davinciIntermediateLogArgument(x.z)});
    return Triple<V>{davinciIntermediateFromLog(x.x, l.x), davinciIntermediateFromLog(x.y, l.y),
                     davinciIntermediateFromLog(x.z, l.z)};
}

template <class V>
VARNEL_HD inline Triple<V> acesCctToLinear(Triple<V> x) {
    const Triple<V> p = Lanes<V>::exp2(Triple<V>{acesCctExponent(x.x), acesCctExponent(x.y), acesCctExponent(x.z)});
    return Triple<V>{acesCctFromPower(x.x, p.x), acesCctFromPower(x.y, p.y), acesCctFromPower(x.z, p.z)};
}

template <class V>
VARNEL_HD inline Triple<V> linearToAcesCct(Triple<V> x) {
    const Triple<V> l = Lanes<V>::log2(x);
    return Triple<V>{acesCctFromLog(x.x, l.x), acesCctFromLog(x.y, l.y), acesCctFromLog(x.z, l.z)};
}

}  // namespace detail

namespace detail {

template <class V>
VARNEL_HD inline Triple<V> absOf(Triple<V> x) {
    using L = Lanes<V>;
    return Triple<V>{L::abs(x.x), L::abs(x.y), L::abs(x.z)};
}

// Each channel of magnitude with the sign bit of the same channel of sign.
template <class V>
VARNEL_HD inline Triple<V> copysignOf(Triple<V> magnitude, Triple<V> sign) {
    using L = Lanes<V>;
    return Triple<V>{L::copysign(magnitude.x, sign.x), L::copysign(magnitude.y, sign.y),
                     L::copysign(magnitude.z, sign.z)};
}

// Magnitude from |x|, sign bit of x on the result (-0 stays -0). The powers
// of the three channels are taken together.
template <class V>
VARNEL_HD inline Triple<V> signedPower(Triple<V> x, float exponent) {
    return copysignOf(Lanes<V>::pow(absOf(x), exponent), x);
}

template <class V>
VARNEL_HD inline V srgbToLinearOfMagnitude(V a, V power) {
    return Lanes<V>::select(a <= 0.04045f, a / 12.92f, power);
}

template <class V>
VARNEL_HD inline Triple<V> srgbToLinear(Triple<V> x) {
    const Triple<V> a = absOf(x);
    const Triple<V> p =
        Lanes<V>::pow(Triple<V>{(a.x + 0.055f) / 1.055f, (a.y + 0.055f) / 1.055f, (a.z + 0.055f) / 1.055f}, 2.4f);
    return copysignOf(Triple<V>{srgbToLinearOfMagnitude(a.x, p.x), srgbToLinearOfMagnitude(a.y, p.y),
                                srgbToLinearOfMagnitude(a.z, p.z)},
                      x);
}

template <class V>
VARNEL_HD inline V linearToSrgbOfMagnitude(V a, V power) {
    return Lanes<V>::select(a <= 0.0031308f, a * 12.92f, 1.055f * power - 0.055f);
}

template <class V>
VARNEL_HD inline Triple<V> linearToSrgb(Triple<V> x) {
    const Triple<V> a = absOf(x);
    const Triple<V> p = Lanes<V>::pow(a, 0.41666666f);
    return copysignOf(Triple<V>{linearToSrgbOfMagnitude(a.x, p.x), linearToSrgbOfMagnitude(a.y, p.y),
                                linearToSrgbOfMagnitude(a.z, p.z)},
                      x);
}

}  // namespace detail

// kind is a ColorSpaceKind value; anything outside 0..9 is linear Rec.709.
template <class V>
VARNEL_HD inline Triple<V> decodeToLinear(Triple<V> encoded, int kind) {
    using namespace detail;
    switch (kind) {
        case DaVinciWideGamutIntermediate: return detail::davinciIntermediateToLinear(encoded);
        case Rec709Gamma24:
        case Rec2020Gamma24: return signedPower(encoded, 2.4f);
        case Rec709Gamma22: return signedPower(encoded, 2.2f);
        case Srgb:
        case DisplayP3: return srgbToLinear(encoded);
        case AcesCct: return detail::acesCctToLinear(encoded);
        default: return encoded;  // linear kinds, and any unknown value
    }
}

// The exponents are 1/2.4 and 1/2.2 rounded to single precision.
template <class V>
VARNEL_HD inline Triple<V> encodeFromLinear(Triple<V> linear, int kind) {
    using namespace detail;
    switch (kind) {
        case DaVinciWideGamutIntermediate: return detail::linearToDavinciIntermediate(linear);
        case Rec709Gamma24:
        case Rec2020Gamma24: return signedPower(linear, 0.41666666f);
        case Rec709Gamma22: return signedPower(linear, 0.45454544f);
        case Srgb:
        case DisplayP3: return linearToSrgb(linear);
        case AcesCct: return detail::linearToAcesCct(linear);
        default: return linear;
    }
}

// The float forms, which also take a braced colour.
VARNEL_HD inline Float3 decodeToLinear(Float3 encoded, int kind) { return decodeToLinear<float>(encoded, kind); }
VARNEL_HD inline Float3 encodeFromLinear(Float3 linear, int kind) { return encodeFromLinear<float>(linear, kind); }

}  // namespace varnel
