#pragma once
// Protection windows around a hue: the grade is faded to nothing inside them.
// Hues and widths are in degrees; the hues given are within one turn of the
// centre. The hue is one float or a batch of lanes; the window is a setting.
#include <cmath>

#include "Clamp.h"
#include "HostDevice.h"
#include "HueMath.h"
#include "Lanes.h"
#include "Shaping.h"

namespace varnel {

// 0 in the protected core, rising with a smoothstep across the outer
// featherFraction of the half width, 1 from the half width outward. A feather
// of 0 gives a hard window.
template <class V>
VARNEL_HD inline V hueProtectionFactor(V hue, float centre, float halfWidth, float featherFraction) {
    using L = Lanes<V>;
    const V a = L::abs(wrapHueOnce(hue - centre));
    const typename L::Mask outside = a >= halfWidth;
    if (L::all(outside)) return V(1.0f);
    const float feather = clampf(featherFraction, 0.0f, 1.0f) * halfWidth;
    if (!(feather > 0.0f)) return L::select(outside, V(1.0f), V(0.0f));
    return L::select(outside, V(1.0f), smoothstep((a - (halfWidth - feather)) / feather));
}

// Skin tones: the hues within width (1 to 90 degrees) of 45 degrees.
constexpr float kSkinToneHue = 45.0f;

template <class V>
VARNEL_HD inline V skinToneFactor(V hue, float width, float featherFraction) {
    return hueProtectionFactor(hue, kSkinToneHue, clampf(width, 1.0f, 90.0f), featherFraction);
}

// The wider halo that the spiral mode puts around a protection: floor inside
// the protection, easing up over as much as 45 degrees beyond it (less when
// the protection is wider than 135 degrees, which then never reaches 1).
template <class V>
VARNEL_HD inline V protectionHalo(V hue, float centre, float halfWidth, float floor) {
    const V a = Lanes<V>::abs(wrapHueOnce(hue - centre));
    const float reach = maxNum(0.001f, minNum(45.0f, 180.0f - halfWidth));
    const float q = clampf(reach / 45.0f, 0.0f, 1.0f);
    const V r = clampf((a - halfWidth) / reach, 0.0f, 1.0f);
    return smootherstep(q) * (1.0f - floor) * smootherstep(r) + floor;
}

}  // namespace varnel
