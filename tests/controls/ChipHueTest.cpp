// The hue of a colour picked in a chip, against the published Oklab values of
// the sRGB primaries and a double-precision reference of the Oklab paper.
#include "effect/ChipToHueAngle.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

namespace varnel {
namespace {

constexpr double kPi = 3.14159265358979323846;

double srgbDecode(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Oklab hue in degrees (0..360) of an sRGB-encoded colour, with the paper's matrices.
double referenceHue(double r, double g, double b) {
    r = srgbDecode(r);
    g = srgbDecode(g);
    b = srgbDecode(b);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    const double a = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
    const double bb = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
    const double hue = std::atan2(bb, a) * 180.0 / kPi;
    return hue < 0.0 ? hue + 360.0 : hue;
}

TEST(ChipHue, PrimariesHaveTheirPublishedOklabHues) {
    // Oklab of sRGB red (0.62796, 0.22486, 0.12585), green (0.86644, -0.23389,
    // 0.17950), blue (0.45201, -0.03246, -0.31153).
    EXPECT_NEAR(*hueOfChipColour(1, 0, 0), std::atan2(0.12585, 0.22486) * 180.0 / kPi, 0.01);
    EXPECT_NEAR(*hueOfChipColour(0, 1, 0), std::atan2(0.17950, -0.23389) * 180.0 / kPi, 0.01);
    EXPECT_NEAR(*hueOfChipColour(0, 0, 1), 360.0 + std::atan2(-0.31153, -0.03246) * 180.0 / kPi, 0.01);
}

TEST(ChipHue, DecodesTheSrgbCurveFirst) {
    for (const auto& c : {std::array<double, 3>{1.0, 0.5, 0.0},
                          {0.2, 0.6, 0.9},
                          {0.9, 0.1, 0.6},
                          {0.03, 0.02, 0.01},
                          {0.5, 0.5, 0.49}}) {
        const std::optional<float> hue = hueOfChipColour(c[0], c[1], c[2]);
        ASSERT_TRUE(hue) << c[0] << " " << c[1] << " " << c[2];
        EXPECT_NEAR(*hue, referenceHue(c[0], c[1], c[2]), 0.02) << c[0] << " " << c[1] << " " << c[2];
    }
}

TEST(ChipHue, DarkerColourOfTheSameMixKeepsItsHue) {
    // Oklab's cube roots make a and b scale together with linear light.
    const double half = std::pow(0.5, 1.0 / 2.4) * 1.055 - 0.055;  // sRGB encoding of linear 0.5
    EXPECT_NEAR(*hueOfChipColour(half, 0, 0), *hueOfChipColour(1, 0, 0), 0.01);
}

TEST(ChipHue, GreysAndOutOfRangeColoursHaveNone) {
    EXPECT_FALSE(hueOfChipColour(0.5, 0.5, 0.5));
    EXPECT_FALSE(hueOfChipColour(0, 0, 0));
    EXPECT_FALSE(hueOfChipColour(1, 1, 1));
    EXPECT_FALSE(hueOfChipColour(0.5, 0.5, 0.5005));  // chroma below 0.001
    EXPECT_FALSE(hueOfChipColour(1.2, 0, 0));
    EXPECT_FALSE(hueOfChipColour(0.5, -0.01, 0));
    EXPECT_FALSE(hueOfChipColour(NAN, 0, 0));
    EXPECT_FALSE(hueOfChipColour(0, 0, INFINITY));
    EXPECT_TRUE(hueOfChipColour(1, 0, 0));  // bounds included
    EXPECT_TRUE(hueOfChipColour(0, 1, 1));
}

TEST(ChipHue, HueStaysBelow360) {
    // Hues just below 0 wrap up into [0, 360).
    for (double blue = 0.0; blue <= 1.0; blue += 1.0 / 64) {
        const std::optional<float> hue = hueOfChipColour(1.0, 0.0, blue);
        ASSERT_TRUE(hue);
        EXPECT_GE(*hue, 0.0f);
        EXPECT_LT(*hue, 360.0f);
    }
}

}  // namespace
}  // namespace varnel
