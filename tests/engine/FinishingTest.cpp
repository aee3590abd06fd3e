// Display-gamut soft clip and the luminance-keeping desaturation of the
// colour cleanup.
#include "engine/DesaturateKeepingLuminance.h"
#include "engine/DisplayGamutSoftClip.h"
#include "engine/GamutMatrices.h"
#include "engine/Oklab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace varnel {
namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Rec.709 luminance weights, applied in double.
double luminance709(double r, double g, double b) { return 0.212639 * r + 0.7151686549 * g + 0.0721923187 * b; }
double luminance709(Float3 c) { return luminance709(c.x, c.y, c.z); }

bool sameBits(Float3 a, Float3 b) { return std::memcmp(&a, &b, sizeof(Float3)) == 0; }

// The excursion of a colour about luminance y: 1 when, scaled about y, it
// just touches 0 or 1.
double excursion(Float3 c, double y) {
    const double hi = std::max({c.x, c.y, c.z});
    const double lo = std::min({c.x, c.y, c.z});
    return std::max((hi - y) / (1 - y), (y - lo) / y);
}

TEST(DisplayGamutSoftClipTest, SceneReferredKindsAreLeftAlone) {
    const Float3 outside{1.5f, -0.2f, 0.3f};
    for (int kind : {0, 2, 5, 6, 8, 10, -1, 42}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(sameBits(displayGamutSoftClip(outside, kind), outside));
    }
}

TEST(DisplayGamutSoftClipTest, ColoursBelowTheKneeAndNonFiniteColoursAreLeftAlone) {
    const Float3 inside{0.5f, 0.4f, 0.3f};  // excursion about 0.35
    const Float3 nan{kNaN, 0.4f, 0.3f};
    const Float3 inf{0.2f, kInf, 0.3f};
    for (int kind : {1, 3, 4, 7, 9}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(sameBits(displayGamutSoftClip(inside, kind), inside));
        const Float3 outNan = displayGamutSoftClip(nan, kind);
        EXPECT_TRUE(std::isnan(outNan.x));
        EXPECT_EQ(outNan.y, 0.4f);
        EXPECT_TRUE(sameBits(displayGamutSoftClip(inf, kind), inf));
    }
    // Just at the knee: Rec.709 with blue 0 and excursion 0.92 exactly in
    // double is near enough that float rounding may fall either side, so
    // take a colour clearly below it instead.
    const double y = luminance709(0.6, 0.5, 0.1);
    const Float3 belowKnee{0.6f, 0.5f, 0.1f};
    ASSERT_LT(excursion(belowKnee, y), 0.92);
    EXPECT_TRUE(sameBits(displayGamutSoftClip(belowKnee, Rec709Gamma24), belowKnee));
}

TEST(DisplayGamutSoftClipTest, ExcursionOneBecomesPointNineSix) {
    // Blue exactly 0: the colour touches 0 about its luminance.
    const Float3 touching{0.6f, 0.5f, 0.0f};
    const double y = luminance709(0.6, 0.5, 0.0);
    ASSERT_NEAR(excursion(touching, y), 1.0, 1e-12);
    // 1 - w^2 / (1 - 0.92 + w) with w = 0.08 is 1 - w / 2.
    const Float3 out = displayGamutSoftClip(touching, Srgb);
    EXPECT_NEAR(out.x, y + (0.6 - y) * 0.96, 1e-6);
    EXPECT_NEAR(out.y, y + (0.5 - y) * 0.96, 1e-6);
    EXPECT_NEAR(out.z, y * 0.04, 1e-6);
    EXPECT_NEAR(excursion(out, y), 0.96, 1e-5);
}

TEST(DisplayGamutSoftClipTest, P3RedIsMeasuredInItsOwnPrimaries) {
    // Linear P3 red has one channel at 1 and two at 0: excursion 1.
    const double y = 0.212639 * 1.22494018 + 0.7151686549 * -0.0420569554 + 0.0721923187 * -0.0196375549;
    const Float3 out = displayGamutSoftClip(Float3{1.0f, 0.0f, 0.0f}, DisplayP3);
    EXPECT_NEAR(out.x, 0.96 + 0.04 * y, 1e-6);
    EXPECT_NEAR(out.y, 0.04 * y, 1e-6);
    EXPECT_NEAR(out.z, 0.04 * y, 1e-6);
}

TEST(DisplayGamutSoftClipTest, OutOfRangeColoursComeBackInsideAlongTheirLuminanceLine) {
    const Float3 cases[] = {
        {1.4f, 0.9f, 0.2f}, {0.1f, 0.95f, 1.8f}, {-0.3f, 0.6f, 0.4f}, {3.0f, 2.0f, 2.5f}, {0.99f, 0.01f, 0.5f},
    };
    for (const Float3& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        const double y = std::min(0.99999, std::max(0.00001, luminance709(c)));
        const double e = excursion(c, y);
        ASSERT_GT(e, 0.92);
        const double k = (1 - 0.0064 / (e - 0.92 + 0.08)) / e;
        const Float3 out = displayGamutSoftClip(c, Rec709Gamma22);
        const double expected[3] = {y + (c.x - y) * k, y + (c.y - y) * k, y + (c.z - y) * k};
        const float got[3] = {out.x, out.y, out.z};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got[i], std::min(1.0, std::max(0.0, expected[i])), 2e-6);
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LE(got[i], 1.0f);
        }
    }
}

TEST(DisplayGamutSoftClipTest, JustPastTheKneeTheColourBarelyMoves) {
    // Slope 1 at the knee: excursion 0.93 is compressed to about 0.9289.
    const Float3 c{0.6f, 0.5f, 0.0345f};
    const double y = luminance709(c);
    const double e = excursion(c, y);
    ASSERT_GT(e, 0.92);
    ASSERT_LT(e, 0.935);
    const Float3 out = displayGamutSoftClip(c, Rec709Gamma24);
    EXPECT_NEAR(out.x, c.x, 0.0015 * std::fabs(c.x - y) + 1e-6);
    EXPECT_NEAR(out.z, c.z, 0.0015 * std::fabs(c.z - y) + 1e-6);
    EXPECT_NE(out.z, c.z);
}

TEST(DisplayGamutSoftClipTest, ColourWithoutLuminanceBecomesANearBlack) {
    const Float3 dark{-0.1f, -0.05f, 0.02f};  // luminance below 0: taken as 0.00001
    const Float3 out = displayGamutSoftClip(dark, Rec709Gamma24);
    for (float v : {out.x, out.y, out.z}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1e-4f);
    }
}

TEST(DesaturateKeepingLuminanceTest, NoAmountOrNonFiniteColourLeavesTheColour) {
    const Float3 c{0.8f, 0.3f, 0.1f};
    for (float amount : {0.0f, -1.0f, kNaN}) {
        SCOPED_TRACE(amount);
        EXPECT_TRUE(sameBits(desaturateKeepingLuminance(c, LinearRec709, amount), c));
    }
    const Float3 nan{0.8f, kNaN, 0.1f};
    const Float3 out = desaturateKeepingLuminance(nan, LinearRec709, 0.5f);
    EXPECT_TRUE(std::isnan(out.y));
    EXPECT_EQ(out.x, 0.8f);
    const Float3 inf{kInf, 0.3f, 0.1f};
    EXPECT_TRUE(sameBits(desaturateKeepingLuminance(inf, LinearRec709, 0.5f), inf));
    // The gamut matrix overflows, so the luminance is not finite.
    const Float3 huge{3e38f, -3e38f, 0.0f};
    EXPECT_TRUE(sameBits(desaturateKeepingLuminance(huge, DaVinciWideGamutIntermediate, 0.5f), huge));
    EXPECT_TRUE(sameBits(desaturateKeepingLuminance(huge, DaVinciWideGamutIntermediate, 1.0f), huge));
    // The Oklab round trip overflows.
    const Float3 large{3e38f, 3e38f, 0.0f};
    EXPECT_TRUE(sameBits(desaturateKeepingLuminance(large, LinearRec709, 0.5f), large));
}

TEST(DesaturateKeepingLuminanceTest, FullAmountGivesTheNeutralOfTheSameLuminance) {
    struct Case {
        int kind;
        Float3 c;
        double y;
    };
    // DaVinci Wide Gamut: luminance of the converted colour.
    const double dwgRow[3] = {
        0.212639 * 1.89861488 + 0.7151686549 * -0.168948784 + 0.0721923187 * -0.121539161,
        0.212639 * -0.792176187 + 0.7151686549 * 1.48897576 + 0.0721923187 * -0.315675855,
        0.212639 * -0.106438711 + 0.7151686549 * -0.320026964 + 0.0721923187 * 1.43721497,
    };
    const Case cases[] = {
        {LinearRec709, {0.8f, 0.3f, 0.1f}, luminance709(0.8, 0.3, 0.1)},
        {Srgb, {0.2f, 0.9f, 0.4f}, luminance709(0.2, 0.9, 0.4)},
        {DaVinciWideGamutIntermediate, {0.5f, 0.2f, 0.7f}, dwgRow[0] * 0.5 + dwgRow[1] * 0.2 + dwgRow[2] * 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (float amount : {1.0f, 2.5f, kInf}) {
            const Float3 out = desaturateKeepingLuminance(c.c, c.kind, amount);
            EXPECT_NEAR(out.x, c.y, 1e-6);
            EXPECT_EQ(out.x, out.y);
            EXPECT_EQ(out.x, out.z);
        }
    }
}

double oklabHue(Float3 lab) { return std::atan2(lab.z, lab.y) * 57.29577951308232; }

TEST(DesaturateKeepingLuminanceTest, SmallLuminanceChangesAreScaledAway) {
    // Halving the chroma of a warm colour changes its luminance by far less
    // than a factor of 2: the result is the desaturated colour scaled, so
    // hue and chroma-over-lightness follow the desaturated colour exactly.
    for (int kind : {LinearRec709, AcesCg, DisplayP3}) {
        SCOPED_TRACE(kind);
        const Float3 c{0.8f, 0.3f, 0.1f};
        const Float3 out = desaturateKeepingLuminance(c, kind, 0.5f);
        EXPECT_NEAR(luminance709(workingToLinearRec709(out, kind)), luminance709(workingToLinearRec709(c, kind)), 1e-6);
        const Float3 labIn = linearRec709ToOklab(workingToLinearRec709(c, kind));
        const Float3 labOut = linearRec709ToOklab(workingToLinearRec709(out, kind));
        EXPECT_NEAR(oklabHue(labOut), oklabHue(labIn), 1e-3);
        EXPECT_NEAR(std::hypot(labOut.y, labOut.z) / labOut.x, 0.5 * std::hypot(labIn.y, labIn.z) / labIn.x, 1e-5);
    }
}

// The chroma-reduced colour before any luminance correction.
Float3 desaturatedOnly(Float3 c, int kind, float amount) {
    Float3 lab = linearRec709ToOklab(workingToLinearRec709(c, kind));
    lab.y *= 1.0f - amount;
    lab.z *= 1.0f - amount;
    return oklabToWorkingLinear(lab, kind);
}

TEST(DesaturateKeepingLuminanceTest, LargeLuminanceChangesAreCorrectedByAnOffsetOrABlend) {
    struct Case {
        const char* what;
        Float3 c;
        float amount;
        bool blended;  // both corrections take part
    };
    // Colours with negative channels whose desaturation moves the luminance
    // by a factor of about 6.3 (offset), 2.9 and 0.29 (blend); and one whose
    // luminance is negative, which cannot be scaled.
    const Case cases[] = {
        {"factor above 4: offset", {-0.5f, 0.25f, -0.5f}, 0.5f, false},
        {"factor between 2 and 4: blend", {-0.5f, 0.25f, -0.25f}, 0.5f, true},
        {"factor between 1/4 and 1/2: blend", {1.5f, -0.5f, 1.0f}, 0.9f, true},
        {"negative luminance: offset", {1.0f, -0.5f, 1.0f}, 0.5f, false},
        {"luminance too small to divide by: offset", {1e-30f, 0.0f, 0.0f}, 0.5f, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Float3 c2 = desaturatedOnly(k.c, LinearRec709, k.amount);
        const double y = luminance709(k.c);
        const double y2 = luminance709(c2);
        const double q = y / y2;
        const double ratio = std::max(q, 1 / q);
        double blend = 0.0;
        if (y > 1e-20 && y2 > 1e-20 && q > 0) {
            const double x = std::min(1.0, std::max(0.0, (ratio - 2) * 0.5));
            blend = 1 - x * x * (3 - 2 * x);
        }
        if (k.blended) {
            EXPECT_GT(blend, 0.05);
            EXPECT_LT(blend, 0.95);
        } else {
            EXPECT_EQ(blend, 0.0);
        }
        const double in[3] = {c2.x, c2.y, c2.z};
        const Float3 out = desaturateKeepingLuminance(k.c, LinearRec709, k.amount);
        const float got[3] = {out.x, out.y, out.z};
        for (int i = 0; i < 3; ++i) {
            const double added = in[i] + (y - y2);
            const double scaled = q * in[i];
            EXPECT_NEAR(got[i], (1 - blend) * added + blend * scaled, 2e-6 * (1 + std::fabs(got[i])));
        }
        EXPECT_NEAR(luminance709(out), y, 2e-6 * (1 + std::fabs(y)));
    }
}

}  // namespace
}  // namespace varnel
