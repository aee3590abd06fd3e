#pragma once
// Pulls a colour of a display-referred image back inside the display range
// toward its own luminance, with a soft knee so colours well inside are left
// alone.
#include <cmath>

#include "Clamp.h"
#include "ColorSpaceKind.h"
#include "Finite.h"
#include "Float3.h"
#include "HostDevice.h"
#include "Lanes.h"
#include "Rec709Luminance.h"

namespace varnel {

// The kinds whose encoded range 0..1 is the display range.
VARNEL_HD inline bool isDisplayReferredKind(int kind) {
    return kind == Rec709Gamma24 || kind == Srgb || kind == Rec709Gamma22 || kind == DisplayP3 ||
           kind == Rec2020Gamma24;
}

// colour: linear RGB in the working primaries of kind, on one float or on
// every lane of a batch. Scene-referred kinds and non-finite colours come
// back unchanged.
template <class V>
VARNEL_HD inline Triple<V> displayGamutSoftClip(Triple<V> colour, int kind) {
    using L = Lanes<V>;
    using Mask = typename L::Mask;
    if (!isDisplayReferredKind(kind)) return colour;
    Mask unchanged = !isFinite(colour);
    if (L::all(unchanged)) return colour;
    V y = workingRec709Luminance(colour, kind);
    unchanged = unchanged | (!isFinite(y));
    if (L::all(unchanged)) return colour;
    y = clampf(y, 9.99999975e-06f, 0.999989986f);

    // Excursion 1: scaled about its luminance the colour just touches 0 or 1.
    const V hi = maxNum(colour.x, maxNum(colour.y, colour.z));
    const V lo = minNum(colour.x, minNum(colour.y, colour.z));
    const V excursion = maxNum((hi - y) / (1.0f - y), (y - lo) / y);
    const float knee = 0.92f;
    unchanged = unchanged | (!(excursion > knee));
    if (L::all(unchanged)) return colour;

    // Compressed excursion 1 - w^2 / (e - knee + w), w = 1 - knee: equal to
    // the knee with slope 1 there, approaching 1 without reaching it.
    const float w = 0.0799999833f;         // 1 - 0.92 in single precision
    const float wSquared = 0.0063999975f;  // w * w
    const V k = (1.0f - wSquared / (excursion - knee + w)) / excursion;
    const Triple<V> clipped{clampf(L::fma(colour.x - y, k, y), 0.0f, 1.0f),
                            clampf(L::fma(colour.y - y, k, y), 0.0f, 1.0f),
                            clampf(L::fma(colour.z - y, k, y), 0.0f, 1.0f)};
    return selectTriple(unchanged, colour, clipped);
}

// The float form, which also takes a braced colour.
VARNEL_HD inline Float3 displayGamutSoftClip(Float3 colour, int kind) {
    return displayGamutSoftClip<float>(colour, kind);
}

}  // namespace varnel
