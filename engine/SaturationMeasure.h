#pragma once
// The saturation measure that drives the twist and fan curves: chroma against
// a reference that grows with lightness, C / (C + k L), in [0, 1); on one
// float or on every lane of a batch.
#include <cmath>

#include "Clamp.h"
#include "Finite.h"
#include "HostDevice.h"
#include "Lanes.h"
#include "Parameters.h"

namespace varnel {

// Divides by saturationSensitivity clamped to 1..5; a non-finite sensitivity
// leaves the value as it is.
template <class V>
VARNEL_HD inline V divideBySensitivity(V value, const Parameters& p) {
    if (!isFinite(p.saturationSensitivity)) return value;
    const float sensitivity = clampf(p.saturationSensitivity, 1.0f, 5.0f);
    return sensitivity != 1.0f ? value / sensitivity : value;
}

// chroma and lightness are Oklab C and L. A raised sensitivity lowers the
// reference and so raises the measure; a lightness below lightnessFloor counts
// as the floor, which keeps dark colours from reading as fully saturated. No
// chroma (or a NaN) measures 0.
template <class V>
VARNEL_HD inline V saturationFromChroma(V chroma, V lightness, const Parameters& p) {
    const float k = divideBySensitivity(maxNum(0.00001f, p.saturationScale), p);
    const V lf = maxNum(lightness, maxNum(0.00001f, p.lightnessFloor));
    return Lanes<V>::select(chroma > 0.0f, 1.0f / (lf / chroma * k + 1.0f), V(0.0f));
}

}  // namespace varnel
