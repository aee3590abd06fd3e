#pragma once
// The small formulas of the grade's stages between measuring and encoding,
// on one float or on every lane of a batch: how much of the grade a colour
// may take, the cleanup's amount, luminance preservation, the share of the
// display-gamut protection, the cohesion pull and the log toe's floor.
#include <cmath>

#include "Clamp.h"
#include "Finite.h"
#include "Float3.h"
#include "HostDevice.h"
#include "HueMath.h"
#include "Lanes.h"
#include "Parameters.h"
#include "Rec709Luminance.h"
#include "Shaping.h"
#include "BrightnessRangeWeight.h"

namespace varnel {
namespace detail {

// Oklab hue in degrees of one float or of every lane of a batch.
template <class V>
VARNEL_HD inline V hueDegrees(V a, V b) {
    return Lanes<V>::atan2(b, a) * 57.2957764f;
}

// Share of the hue and saturation grade that a colour may take, from its
// cone responses. A colour with a response at or below 0 is imaginary: its
// Oklab lightness and chroma swing far between neighbouring pixels, so it
// is not graded. The grade fades in while the least response is under 2% of
// the three together. Over a gamut that share is least at a primary, and the
// bluest primaries of Rec.2020 and ACES AP1 have 2.8% and 2.3%, so every
// colour of those gamuts is graded in full.
constexpr float kConeShareFade = 0.02f;

template <class V>
VARNEL_HD inline V realColourShare(Triple<V> lms) {
    const V least = minNum(lms.x, minNum(lms.y, lms.z));
    return Lanes<V>::select(least > 0.0f, smoothstep(least / ((lms.x + lms.y + lms.z) * kConeShareFade)), V(0.0f));
}

// The log encodings carry negative linear values through a steep straight
// toe, so a turn that pushes a bright colour out of the working gamut, or
// the preview's grey of an imaginary colour of negative lightness, would
// come back far below the encoded zero. A graded or previewed channel ends
// no lower than 0, or than its own input where that is lower.
template <class V>
VARNEL_HD inline V logToeFloor(V graded, V input) {
    using L = Lanes<V>;
    const V floor = L::select(input < 0.0f, input, V(0.0f));
    return L::select(graded < floor, floor, graded);
}

// Centre of the custom protected hue; a non-finite setting falls back to 45.
VARNEL_HD inline float protectedHueCentre(const Parameters& p) {
    return isFinite(p.protectedHueCenter) ? wrapHue180(p.protectedHueCenter) : 45.0f;
}

// How much of the colour cleanup acts at perceptual brightness l (0 black,
// 1 reference white), before the neutral mask and hue weight in c.
template <class V>
VARNEL_HD inline V cleanupAmount(V l, V c, const Parameters& p) {
    const V whites =
        smoothRamp(l, clampf(p.cleanWhitesStart, 0.0f, 1.0f), clampf(p.cleanWhitesFeather, 0.00001f, 1.0f)) *
        clampf(p.cleanWhites, 0.0f, 1.0f);
    // Full at or below End - Feather, none at or above End.
    const V blacks =
        smoothstep((clampf(p.cleanBlacksEnd, 0.0f, 1.0f) - l) / clampf(p.cleanBlacksFeather, 0.00001f, 1.0f)) *
        clampf(p.cleanBlacks, 0.0f, 1.0f);
    const V range = brightnessRangeWeight(l, p) * clampf(p.rangeDesaturation, 0.0f, 1.0f);
    return (1.0f - (1.0f - range) * ((1.0f - blacks) * (1.0f - whites))) * c;
}

// Ratio of input to output luminance, softened beyond 2 and below 0.5 so a
// near-black output is never blown up (bounded by 4 and 0.25).
template <class V>
VARNEL_HD inline V softenedLuminanceRatio(V z) {
    using L = Lanes<V>;
    return L::select(z > 2.0f, 4.0f - 4.0f / z, L::select(z < 0.5f, 1.0f / (4.0f - 4.0f * z), z));
}

// Scales O toward the input luminance; skipped when either luminance is not
// finite or too small to divide by.
template <class V>
VARNEL_HD inline Triple<V> preserveLuminanceOf(Triple<V> out, V inputLuminance, const Parameters& p) {
    const V yi = inputLuminance;
    const V yo = workingRec709Luminance(out, p.inputSpace);
    const auto skip = (!isFinite(yi)) | (!isFinite(yo)) | (!(yi > 0.00001f)) | (!(yo > 0.00001f));
    const V w = smoothstep((minNum(yi, yo) - 0.00001f) / 0.00099f) * clampf(p.preserveLuminance, 0.0f, 1.0f);
    const V f = 1.0f + w * (softenedLuminanceRatio(yi / yo) - 1.0f);
    return selectTriple<V>(skip, out, Triple<V>{out.x * f, out.y * f, out.z * f});
}

// Share of the display-gamut soft clip: none for colours already outside the
// display range before the grade, fading in with the size of the turn.
template <class V>
VARNEL_HD inline V gamutProtectionShare(Triple<V> decoded, V rollbackTurn, V cohesionTurn, V weightedStrength,
                                        float turnScale, V angle) {
    using L = Lanes<V>;
    const V lo = minNum(decoded.x, minNum(decoded.y, decoded.z));
    const V hi = maxNum(decoded.x, maxNum(decoded.y, decoded.z));
    const V excursion = maxNum(0.0f, maxNum(-lo, hi - 1.0f));
    const V q1 = clampf(excursion / 0.05f, 0.0f, 1.0f);
    const V q2 = clampf(L::abs(rollbackTurn * weightedStrength * turnScale + cohesionTurn) / 10.0f, 0.0f, 1.0f);
    const V q3 = clampf(L::abs(L::sin((cohesionTurn + angle) * 0.5f * 0.0174532924f)) / 0.0871557444f, 0.0f, 1.0f);
    return (1.0f - smoothstep(q1)) * smoothstep(q3) * smoothstep(q2);
}

// Pull of the output hue toward the cohesion hue, in degrees.
template <class V>
VARNEL_HD inline V cohesionTurnDegrees(V a, V b, V strength, float neutralFeather, const Parameters& p) {
    using L = Lanes<V>;
    const V v = smoothRamp(L::hypot(a, b), p.neutralFloor, neutralFeather) * strength;
    const V outputHue = hueDegrees(a, b);
    const V x = wrapHue180(outputHue - wrapHue180(p.spinCohesionHue));
    const float hw = clampf(p.spinCohesionWidth, 1.0f, 90.0f);
    const V r = x / hw;
    const V fall = 1.0f - r * r;
    return L::select(L::abs(r) >= 1.0f, V(0.0f), -clampf(v, 0.0f, 0.6f) * x * (fall * fall * fall));
}

}  // namespace detail
}  // namespace varnel
