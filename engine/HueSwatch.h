#pragma once
// The display colour of a hue for colour chips and painted swatches: Oklab
// lightness 0.68 at the largest chroma that stays inside the sRGB cube, pulled
// in a little, sRGB-encoded.
#include <cmath>

#include "Finite.h"
#include "Float3.h"
#include "HostDevice.h"
#include "HueMath.h"
#include "Oklab.h"

namespace varnel {

namespace detail {

VARNEL_HD inline bool insideUnitCube(Float3 c) {
    return c.x >= 0.0f && c.x <= 1.0f && c.y >= 0.0f && c.y <= 1.0f && c.z >= 0.0f && c.z <= 1.0f;
}

VARNEL_HD inline Float3 swatchLinear(float chroma, float cosHue, float sinHue) {
    return oklabToLinearRec709(Float3{0.68f, chroma * cosHue, chroma * sinHue});
}

// The sRGB curve for values already inside 0..1.
VARNEL_HD inline float swatchEncode(float x) {
    return x <= 0.0031308f ? 12.92f * x : 1.055f * powf(x, 0.41666666f) - 0.055f;
}

}  // namespace detail

VARNEL_HD inline Float3 hueSwatchColor(float hue) {
    const float h = isFinite(hue) ? wrapHue180(hue) : 0.0f;
    const float radians = h * 0.017453292f;
    const float c = cosf(radians);
    const float s = sinf(radians);

    float chroma = 0.25f;
    if (!detail::insideUnitCube(detail::swatchLinear(chroma, c, s))) {
        // Bisection on the chroma that still fits the cube.
        float lo = 0.0f;
        float hi = 0.25f;
        for (int step = 0; step < 16; ++step) {
            const float mid = (lo + hi) * 0.5f;
            if (detail::insideUnitCube(detail::swatchLinear(mid, c, s))) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        chroma = lo;
    }

    const Float3 linear = detail::swatchLinear(chroma * 0.97f, c, s);
    return Float3{detail::swatchEncode(linear.x), detail::swatchEncode(linear.y), detail::swatchEncode(linear.z)};
}

}  // namespace varnel
