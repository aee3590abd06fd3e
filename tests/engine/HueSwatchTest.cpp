/*
 * Checks hueSwatchColor from the outside. Non-finite hues fall back to hue 0, and hues a whole
 * turn apart give bit-identical colours. Every swatch is an sRGB-encoded colour inside the unit
 * cube, with Oklab lightness 0.68 and an angle equal to the requested hue. Its chroma is checked
 * against the largest one at that lightness that still fits the cube. srgbDecode turns a swatch
 * back into linear Rec.709 so that linearRec709ToOklab can measure it.
 */
#include "engine/HueSwatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/Oklab.h"

namespace varnel {
namespace {

// Compares bit patterns, so equal colours must match exactly, down to the sign of zero.
bool sameColour(const Float3& a, const Float3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

float srgbDecode(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }

bool inCube(const Float3& c) { return c.x >= 0 && c.x <= 1 && c.y >= 0 && c.y <= 1 && c.z >= 0 && c.z <= 1; }

TEST(HueSwatch, NonFiniteHuesShowTheColourOfZero) {
    const Float3 zero = hueSwatchColor(0.0f);
    EXPECT_TRUE(sameColour(hueSwatchColor(std::numeric_limits<float>::quiet_NaN()), zero));
    EXPECT_TRUE(sameColour(hueSwatchColor(std::numeric_limits<float>::infinity()), zero));
    EXPECT_TRUE(sameColour(hueSwatchColor(-std::numeric_limits<float>::infinity()), zero));
}

TEST(HueSwatch, HuesOneTurnApartGiveTheSameColour) {
    EXPECT_TRUE(sameColour(hueSwatchColor(360.0f), hueSwatchColor(0.0f)));
    EXPECT_TRUE(sameColour(hueSwatchColor(-360.0f), hueSwatchColor(0.0f)));
    EXPECT_TRUE(sameColour(hueSwatchColor(180.0f), hueSwatchColor(-180.0f)));
    EXPECT_TRUE(sameColour(hueSwatchColor(540.0f), hueSwatchColor(180.0f)));
    EXPECT_TRUE(sameColour(hueSwatchColor(45.0f + 720.0f), hueSwatchColor(45.0f)));
}

TEST(HueSwatch, EverySwatchIsADisplayColourOfItsHueAtFixedLightness) {
    for (float hue = -540.0f; hue <= 540.0f; hue += 0.5f) {
        const Float3 s = hueSwatchColor(hue);
        ASSERT_TRUE(inCube(s)) << "hue " << hue << ": " << s.x << " " << s.y << " " << s.z;
        const Float3 lab = linearRec709ToOklab(Float3{srgbDecode(s.x), srgbDecode(s.y), srgbDecode(s.z)});
        EXPECT_NEAR(lab.x, 0.68f, 1e-4f) << "hue " << hue;
        // 57.295776 is 180 / pi. remainder folds the difference into [-180, 180], so a requested
        // 540 shown as 180 counts as a match.
        const float shown = std::atan2(lab.z, lab.y) * 57.295776f;
        EXPECT_NEAR(std::remainder(shown - hue, 360.0f), 0.0f, 0.01f) << "hue " << hue;
    }
}

TEST(HueSwatch, ChromaSitsJustInsideTheSrgbCube) {
    // 97 % of the largest chroma at lightness 0.68 that still fits the cube.
    for (float hue = -180.0f; hue < 180.0f; hue += 7.5f) {
        const Float3 s = hueSwatchColor(hue);
        const Float3 lab = linearRec709ToOklab(Float3{srgbDecode(s.x), srgbDecode(s.y), srgbDecode(s.z)});
        // Undoes the 97 %: a measured chroma of 0.194 gives a limit of 0.2.
        const float limit = std::hypot(lab.y, lab.z) / 0.97f;
        const float c = std::cos(hue * 0.017453292f), sn = std::sin(hue * 0.017453292f);
        if (limit > 0.25f - 1e-4f) {
            // The search starts at chroma 0.25: where that fits, it is kept.
            EXPECT_NEAR(limit, 0.25f, 1e-4f) << "hue " << hue;
            EXPECT_TRUE(inCube(oklabToLinearRec709(Float3{0.68f, 0.25f * c, 0.25f * sn}))) << "hue " << hue;
            continue;
        }
        // Chromas 2e-4 on either side of the limit must fall inside and outside the cube, which
        // pins the search to that precision.
        const float inside = limit - 2e-4f, outside = limit + 2e-4f;
        EXPECT_TRUE(inCube(oklabToLinearRec709(Float3{0.68f, inside * c, inside * sn}))) << "hue " << hue;
        EXPECT_FALSE(inCube(oklabToLinearRec709(Float3{0.68f, outside * c, outside * sn}))) << "hue " << hue;
    }
}

}  // namespace
}  // namespace varnel
