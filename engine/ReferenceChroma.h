#pragma once
// The chroma against which the rollback and spiral curves measure saturation,
// and the start and peak chromas derived from it. The Start and Peak settings
// are saturations s = C / (C + reference), so the chroma at saturation s is
// s / (1 - s) x reference. Per-pixel values are one float or every lane of a
// batch; the settings are the same for every pixel.
#include <cmath>

#include "BoundaryLookup.h"
#include "Clamp.h"
#include "HostDevice.h"
#include "Lanes.h"
#include "Parameters.h"
#include "SaturationMeasure.h"

namespace varnel {

// Proportional to lightness with the Chroma / Lightness basis (the chroma where
// the saturation measure is 0.5); half the Rec.709 boundary chroma at this
// lightness and hue with the hue-relative basis.
template <class V>
VARNEL_HD inline V referenceChromaAt(V lightness, V hue, const Parameters& p) {
    V c;
    if (p.corvaSaturation == HueRelativeRec709) {
        const bool spin = p.spiralMode && p.smoothCorvaTurn;
        c = 0.5f * (spin ? detail::spinBoundaryCOverL(hue) : detail::rec709BoundaryCOverL(hue));
    } else {
        c = V(maxNum(0.00001f, p.saturationScale));
    }
    c = divideBySensitivity(c, p);
    return maxNum(lightness, maxNum(0.00001f, p.lightnessFloor)) * c;
}

namespace detail {

VARNEL_HD inline float curveStart(const Parameters& p) { return clampf(p.corvaOnset, 0.0f, 0.998f); }

// Always above the start, so the rise from start to peak has a length.
VARNEL_HD inline float curvePeak(const Parameters& p, float start) {
    return minNum(maxNum(p.corvaCrest, start + 0.001f), 0.999f);
}

VARNEL_HD inline float curveTightness(const Parameters& p) { return clampf(p.corvaReturn, 0.1f, 8.0f); }

template <class V>
VARNEL_HD inline V flooredLightness(V lightness, const Parameters& p) {
    return maxNum(lightness, maxNum(0.00001f, p.lightnessFloor));
}

// Start chroma r and peak chroma u of the curve at one lightness and hue.
template <class V>
struct CurveChromasOf {
    V start;
    V peak;
};
using CurveChromas = CurveChromasOf<float>;

template <class V>
VARNEL_HD inline CurveChromasOf<V> curveChromas(V lightness, V hue, const Parameters& p) {
    const float s = curveStart(p);
    const float peak = curvePeak(p, s);
    const V reference = referenceChromaAt(lightness, hue, p);
    return CurveChromasOf<V>{s / (1.0f - s) * reference, peak / (1.0f - peak) * reference};
}

// The ease from the start chroma r over the span A = u - r: follows the
// identity at r and reaches r + A / 2 at the peak u.
template <class V>
VARNEL_HD inline V risingChroma(V chroma, V start, V span) {
    const V w = (chroma - start) / span;
    return chroma - (1.0f - 0.5f * w) * (w * w * w) * span;
}

}  // namespace detail
}  // namespace varnel
