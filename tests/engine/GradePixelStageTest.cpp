// The per-pixel grade's stages: gain, protections, twist and fan in the
// single range and every layout, the saturation response, luminance
// preservation, display-gamut protection, spiral halo and cohesion, cleanup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GradeTestSupport.h"

namespace {

using namespace varnel::test;
using varnel::buildHueLayoutPlan;
using varnel::gradePixel;
using varnel::HueLayoutPlan;

// Measured change of a pixel through the grade.
struct Change {
    double lightness;    // output L - input L
    double chromaRatio;  // output C / input C
    double hueTurn;      // output hue - input hue, degrees
};

Change changeOf(Float3 in, const Parameters& p) {
    const Float3 a = oklabOf(in, p.inputSpace);
    const Float3 b = oklabOf(grade(in, p), p.inputSpace);
    return {double(b.x) - a.x, double(chromaOf(b)) / chromaOf(a), hueDifference(hueOf(a), hueOf(b))};
}

void expectChange(Float3 in, const Parameters& p, double chromaRatio, double hueTurn) {
    const Change c = changeOf(in, p);
    EXPECT_NEAR(c.lightness, 0.0, 3e-5);
    EXPECT_NEAR(c.chromaRatio, chromaRatio, 2e-4 * chromaRatio + 1e-6);
    EXPECT_NEAR(c.hueTurn, hueTurn, 0.01);
}

// Measured Oklab hue of an encoded pixel.
double pixelHue(Float3 in, int kind) { return hueOf(oklabOf(in, kind)); }

// ---- Gain ----

TEST(GradePixelGain, TwoHundredPercentDoublesChromaInEveryKind) {
    for (int kind = 0; kind < 10; ++kind) {
        Parameters p;
        p.inputSpace = kind;
        p.saturationGain = 2.0f;
        for (double hue : {30.0, 150.0, 270.0}) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " hue " + std::to_string(hue));
            expectChange(pixelFromOklch(0.55f, 0.08f, hue, kind), p, 2.0, 0.0);
        }
    }
}

TEST(GradePixelGain, HalfOpenNeutralMaskGivesOneAndAHalf) {
    Parameters p;
    p.inputSpace = varnel::Rec709Gamma24;
    p.saturationGain = 2.0f;
    const Float3 in = pixelFromOklch(0.5f, 0.04f, 120.0, p.inputSpace);
    p.neutralFloor = 0.0f;
    p.neutralFeather = 2.0f * chromaOf(oklabOf(in, p.inputSpace));  // mask exactly 0.5
    expectChange(in, p, 1.5, 0.0);
}

TEST(GradePixelGain, GainIsClampedToZeroAndEight) {
    Parameters p;
    p.inputSpace = varnel::LinearRec709;
    const Float3 in = pixelFromOklch(0.55f, 0.05f, 200.0, p.inputSpace);
    p.saturationGain = 20.0f;
    expectChange(in, p, 8.0, 0.0);
    p.saturationGain = -3.0f;
    EXPECT_LT(chromaOf(oklabOf(grade(in, p), p.inputSpace)), 1e-6);
}

TEST(GradePixelGain, ActsOnEveryHueEvenWhenNoNamedRangeIsEnabled) {
    Parameters p;
    p.inputSpace = varnel::LinearRec709;
    p.hueLayout = varnel::NamedHueRanges;
    p.saturationGain = 2.0f;
    ASSERT_EQ(buildHueLayoutPlan(p).count, 0);
    expectChange(pixelFromOklch(0.55f, 0.05f, 200.0, p.inputSpace), p, 2.0, 0.0);
}

// ---- Protections ----

TEST(GradePixelProtection, SkinToneFactorScalesTheGain) {
    // Skin window 45 +- 25 with feather 0.5: core 12.5, smoothstep across 12.5.
    Parameters p;
    p.inputSpace = varnel::LinearRec709;
    p.saturationGain = 2.0f;
    p.preserveSkinTones = true;
    for (double offset : {0.0, 10.0, 15.0, 20.0, -22.0, 30.0, 90.0}) {
        const Float3 in = pixelFromOklch(0.6f, 0.08f, 45.0 + offset, p.inputSpace);
        const double a = std::fabs(hueDifference(45.0, pixelHue(in, p.inputSpace)));
        const double factor = a >= 25.0 ? 1.0 : smoothstep((a - 12.5) / 12.5);
        SCOPED_TRACE(offset);
        if (factor == 0.0) {
            EXPECT_TRUE(sameBits(grade(in, p), in));
        } else {
            expectChange(in, p, 1.0 + factor, 0.0);
        }
    }
}

TEST(GradePixelProtection, CustomHueCentreWrapsAndFallsBackTo45) {
    const float centres[] = {405.0f, -315.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity()};
    for (float centre : centres) {
        Parameters p;
        p.inputSpace = varnel::LinearRec709;
        p.saturationGain = 2.0f;
        p.protectCustomHue = true;
        p.protectedHueCenter = centre;
        p.protectedHueFeather = 0.0f;  // hard window of +-25
        SCOPED_TRACE(centre);
        const Float3 inside = pixelFromOklch(0.6f, 0.08f, 60.0, p.inputSpace);
        EXPECT_TRUE(sameBits(grade(inside, p), inside));
        expectChange(pixelFromOklch(0.6f, 0.08f, 75.0, p.inputSpace), p, 2.0, 0.0);
    }
}

// ---- Twist and fan in the single range ----

Parameters singleRangeTwist(float twist) {
    Parameters p;
    p.inputSpace = varnel::LinearRec709;
    p.mode = varnel::Twist;
    p.twistLow = p.twistHigh = twist;
    fullStrengthCurve(p);
    return p;
}

// L 0.6, C 0.1: saturation 0.4545, at full strength on the low side.
Float3 twistPixel(double hue) { return pixelFromOklch(0.6f, 0.1f, hue, varnel::LinearRec709); }

TEST(GradePixelSingleRange, AllHuesTurnsEveryHueByTheTwist) {
    const Parameters p = singleRangeTwist(30.0f);
    for (double hue : {0.0, 45.0, 100.0, 200.0, 300.0, -150.0}) {
        SCOPED_TRACE(hue);
        expectChange(twistPixel(hue), p, 1.0, 30.0);
    }
}

// Raised-cosine weight of the selected range 45 +- 60, feather 0.65 (39).
double selectedRangeWeight(double hue) {
    const double d = std::fabs(hueDifference(45.0, hue));
    if (d >= 60.0) return 0.0;
    const double x = std::min(1.0, std::max(0.0, (d - 21.0) / 39.0));
    return 0.5 * std::cos(kPi * x) + 0.5;
}

TEST(GradePixelSingleRange, SelectedHueRangeWeightsTheTwist) {
    for (bool preserveOrder : {false, true}) {
        Parameters p = singleRangeTwist(30.0f);
        p.hueRange = varnel::SelectedHueRange;
        p.preserveHueOrder = preserveOrder;
        // Near the range edges the turn is limited to 2 x feather / pi x 0.99.
        const double limited = preserveOrder ? std::min(30.0, 2.0 * 39.0 / kPi * 0.99) : 30.0;
        for (double offset : {0.0, 15.0, 30.0, -50.0, 59.0, 70.0, 180.0}) {
            const Float3 in = twistPixel(45.0 + offset);
            const double weight = selectedRangeWeight(pixelHue(in, p.inputSpace));
            SCOPED_TRACE("offset " + std::to_string(offset) + " order " + std::to_string(preserveOrder));
            if (weight == 0.0) {
                EXPECT_TRUE(sameBits(grade(in, p), in));
            } else {
                expectChange(in, p, 1.0, weight * limited);
            }
        }
    }
}

TEST(GradePixelSingleRange, FanNarrowsTheTurnLimitAtTheRangeEdges) {
    // With a fan F the limit becomes 2 x 39 / pi x (0.99 - g): g = 0.8 F for
    // a positive fan and -F for a negative one. At the centre the fan itself
    // does not turn.
    for (float fan : {50.0f, -50.0f}) {
        Parameters p = singleRangeTwist(30.0f);
        p.mode = varnel::TwistAndFan;
        p.fanLow = p.fanHigh = fan;
        p.hueRange = varnel::SelectedHueRange;
        const double g = fan > 0.0f ? 0.8 * 0.5 : 0.5;
        SCOPED_TRACE(fan);
        expectChange(twistPixel(45.0), p, 1.0, 2.0 * 39.0 / kPi * (0.99 - g));
    }
}

TEST(GradePixelSingleRange, FanSpreadsHuesAwayFromTheCentre) {
    // F = 0.5: the turn is delta x F x (1 - (delta / 60)^2)^2.
    Parameters p = singleRangeTwist(0.0f);
    p.mode = varnel::Fan;
    p.fanLow = p.fanHigh = 50.0f;
    for (double offset : {30.0, -15.0, 45.0, 59.0, 5.0}) {
        const Float3 in = twistPixel(45.0 + offset);
        const double d = hueDifference(45.0, pixelHue(in, p.inputSpace));
        const double r = d / 60.0;
        SCOPED_TRACE(offset);
        expectChange(in, p, 1.0, d * 0.5 * (1.0 - r * r) * (1.0 - r * r));
    }
    // Nothing at the centre or beyond the edge.
    for (double hue : {45.0, 45.0 + 70.0}) {
        const Float3 in = pixelFromOklch(0.6f, 0.1f, hue, p.inputSpace);
        EXPECT_NEAR(changeOf(in, p).hueTurn, 0.0, 0.01);
    }
    const Float3 outside = twistPixel(200.0);
    EXPECT_TRUE(sameBits(grade(outside, p), outside));
}

TEST(GradePixelSingleRange, FanIsLimitedToEightyPercent) {
    Parameters p = singleRangeTwist(0.0f);
    p.mode = varnel::Fan;
    p.fanLow = p.fanHigh = 300.0f;
    const Float3 in = twistPixel(75.0);
    const double d = hueDifference(45.0, pixelHue(in, p.inputSpace));
    const double r = d / 60.0;
    expectChange(in, p, 1.0, d * 0.8 * (1.0 - r * r) * (1.0 - r * r));
}

TEST(GradePixelSingleRange, NinePointTwistActsLikeTheCurveValue) {
    Parameters p = singleRangeTwist(0.0f);
    p.curveMode = varnel::NinePoints;
    p.interpolation = varnel::Linear;
    std::fill(std::begin(p.twistPoints), std::end(p.twistPoints), 25.0f);
    expectChange(twistPixel(100.0), p, 1.0, 25.0);
}

TEST(GradePixelSingleRange, AddedSaturationDrivesTheHighSide) {
    // Response to the change of saturation caused by the gain: the change in
    // units of changeRange (0.2) reaches full strength at 1.
    for (float gain : {2.0f, 1.3f, 0.5f}) {
        Parameters p = singleRangeTwist(0.0f);
        p.response = varnel::AddedRemovedSaturation;
        p.twistHigh = 30.0f;
        p.twistLow = -20.0f;
        p.saturationGain = gain;
        const Float3 in = twistPixel(160.0);
        const Float3 lab = oklabOf(in, p.inputSpace);
        const double C = chromaOf(lab), L = lab.x;
        const double s = C / (C + 0.2 * L), s2 = gain * C / (gain * C + 0.2 * L);
        const double d = (s2 - s) / 0.2;
        const double twist = smoothstep(std::fabs(d)) * (d < 0.0 ? -20.0 : 30.0);
        SCOPED_TRACE(gain);
        expectChange(in, p, gain, twist);
    }
}

TEST(GradePixelSingleRange, RollbackLimitedToTheRange) {
    // In the range's core the targeted rollback acts exactly as the untargeted
    // one; outside the range nothing changes.
    Parameters untargeted = rollbackBuild();
    untargeted.inputSpace = varnel::LinearRec709;
    untargeted.preserveHueOrder = false;
    Parameters targeted = untargeted;
    targeted.corvaTargetHue = true;
    const Float3 core = pixelFromOklch(0.6f, 0.25f, 45.0, varnel::LinearRec709);
    ASSERT_FALSE(sameBits(grade(core, untargeted), core));
    EXPECT_TRUE(sameBits(grade(core, targeted), grade(core, untargeted)));
    const Float3 outside = pixelFromOklch(0.6f, 0.25f, 200.0, varnel::LinearRec709);
    EXPECT_TRUE(sameBits(grade(outside, targeted), outside));
}

// ---- Layouts ----

struct LayoutCase {
    const char* name;
    int layout;
    std::vector<double> centres;     // hues in a target's core
    double untouched;                // a hue no target reaches
    std::vector<double> fanOffsets;  // offsets from the first target that no other target reaches
    double overlapNorm;              // 1 / most targets covering one hue
};

void setLayout(Parameters& p, const LayoutCase& c) {
    p.hueLayout = c.layout;
    if (c.layout == varnel::NamedHueRanges) {
        p.namedHueRanges[3].enabled = true;  // Green 143
        p.namedHueRanges[5].enabled = true;  // Blue 264
    }
}

class GradePixelLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(GradePixelLayout, TwistActsInTargetsOnly) {
    const LayoutCase& c = GetParam();
    Parameters p = singleRangeTwist(20.0f);
    p.preserveHueOrder = false;
    setLayout(p, c);
    for (double hue : c.centres) {
        SCOPED_TRACE(hue);
        expectChange(twistPixel(hue), p, 1.0, 20.0);
    }
    const Float3 far = twistPixel(c.untouched);
    EXPECT_TRUE(sameBits(grade(far, p), far));
}

TEST_P(GradePixelLayout, FanPullsAwayFromTheFirstTarget) {
    // Targets of half width w (18 for named ranges, 14 for harmonies): the
    // pull is d (1 - (d / w)^2)^2 times the overlap norm, times F = 0.5,
    // near the first target.
    const LayoutCase& c = GetParam();
    Parameters p = singleRangeTwist(0.0f);
    p.mode = varnel::Fan;
    p.fanLow = p.fanHigh = 50.0f;
    setLayout(p, c);
    const double w = c.layout == varnel::NamedHueRanges ? 18.0 : 14.0;
    for (double offset : c.fanOffsets) {
        const Float3 in = twistPixel(c.centres[0] + offset);
        const double d = hueDifference(c.centres[0], pixelHue(in, p.inputSpace));
        const double r = d / w;
        SCOPED_TRACE(offset);
        expectChange(in, p, 1.0, 0.5 * c.overlapNorm * d * (1.0 - r * r) * (1.0 - r * r));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GradePixelLayout,
    testing::Values(
        LayoutCase{"named", varnel::NamedHueRanges, {143.0, 264.0}, 30.0, {-10.0, 3.0, 7.0}, 1.0},
        LayoutCase{"complementary", varnel::Complementary, {45.0, 225.0}, 135.0, {-10.0, 3.0, 7.0}, 1.0},
        // Spokes 18 apart with half width 14: neighbours overlap in pairs.
        LayoutCase{"analogous", varnel::Analogous, {45.0, 9.0, 27.0, 63.0, 81.0}, 200.0, {-3.5, 2.0, 3.0}, 0.5},
        LayoutCase{"splitComplementary",
                   varnel::SplitComplementary,
                   {45.0, 207.0, 243.0},
                   120.0,
                   {-10.0, 3.0, 7.0},
                   1.0},
        LayoutCase{"triad", varnel::Triad, {45.0, 165.0, 285.0}, 105.0, {-10.0, 3.0, 7.0}, 1.0},
        LayoutCase{"unknownLayoutTargetsTheAnchor", 9, {45.0}, 225.0, {-10.0, 3.0, 7.0}, 1.0}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(GradePixelLayoutLimit, PreserveHueOrderLimitsTheTurnAtSteepEdges) {
    // Two disjoint targets of half width 14, feather 9.1: the steepest edge
    // is (pi/2)/9.1 per degree, so the turn is held to 0.99 / that.
    Parameters p = singleRangeTwist(20.0f);
    p.hueLayout = varnel::Complementary;
    const double slope = (kPi / 2.0) / (14.0 * 0.65);
    expectChange(twistPixel(45.0), p, 1.0, 0.99 / slope);
    expectChange(twistPixel(225.0), p, 1.0, 0.99 / slope);
    // A fan of 50% (F = 0.5) leaves 0.99 - 0.8 F of the limit; at the target
    // centres the fan's own pull is 0.
    p.mode = varnel::TwistAndFan;
    p.fanLow = p.fanHigh = 50.0f;
    expectChange(twistPixel(45.0), p, 1.0, (0.99 - 0.4) / slope);
}

// ---- Luminance preservation ----

double softenedRatio(double z) {
    if (z > 2.0) return 4.0 - 4.0 / z;
    if (z < 0.5) return 1.0 / (4.0 - 4.0 * z);
    return z;
}

TEST(GradePixelLuminance, SoftenedRatioTable) {
    const struct {
        float z;
        float expected;
    } cases[] = {{3.0f, 8.0f / 3.0f}, {0.25f, 1.0f / 3.0f}, {2.0f, 2.0f},   {0.5f, 0.5f},
                 {1.3f, 1.3f},        {1e20f, 4.0f},        {1e-20f, 0.25f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(varnel::detail::softenedLuminanceRatio(c.z), c.expected, 1e-6f) << c.z;
    }
}

struct LuminanceCase {
    const char* name;
    float L, C, hue, gain, preserve;
    double ratioLow, ratioHigh;  // where the luminance ratio must lie
    float twist = 0.0f;          // at full strength when not 0
};

class GradePixelLuminanceCase : public testing::TestWithParam<LuminanceCase> {};

TEST_P(GradePixelLuminanceCase, ScalesTheGradedColourByTheSoftenedRatio) {
    const LuminanceCase& c = GetParam();
    Parameters p;
    p.inputSpace = varnel::LinearRec709;
    p.saturationGain = c.gain;
    if (c.twist != 0.0f) {
        p.mode = varnel::Twist;
        p.twistLow = p.twistHigh = c.twist;
        fullStrengthCurve(p);
    }
    const Float3 in = pixelFromOklch(c.L, c.C, c.hue, p.inputSpace);
    const Float3 plain = grade(in, p);
    p.preserveLuminance = c.preserve;
    const Float3 kept = grade(in, p);

    const double yi = referenceLuminance(in), yo = referenceLuminance(plain);
    const double z = yi / yo;
    ASSERT_GE(z, c.ratioLow);
    ASSERT_LE(z, c.ratioHigh);
    const double w = smoothstep((std::min(yi, yo) - 0.00001) / 0.00099) * std::min(1.0f, c.preserve);
    const double f = 1.0 + w * (softenedRatio(z) - 1.0);
    EXPECT_NEAR(kept.x, plain.x * f, 2e-5 * std::fabs(plain.x * f) + 1e-9);
    EXPECT_NEAR(kept.y, plain.y * f, 2e-5 * std::fabs(plain.y * f) + 1e-9);
    EXPECT_NEAR(kept.z, plain.z * f, 2e-5 * std::fabs(plain.z * f) + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, GradePixelLuminanceCase,
                         testing::Values(
                             // Chroma x8 toward orange-red darkens the colour: ratio beyond 2.
                             LuminanceCase{"ratioAboveTwo", 0.5f, 0.1f, 31.0f, 8.0f, 1.0f, 2.05, 4.0},
                             // Chroma x8 turned 60 degrees toward yellow brightens a deep orange:
                             // ratio below 0.5.
                             LuminanceCase{"ratioBelowHalf", 0.5f, 0.2f, 30.0f, 8.0f, 1.0f, 0.05, 0.48, 60.0f},
                             LuminanceCase{"ratioAsIs", 0.5f, 0.1f, 31.0f, 2.0f, 1.0f, 0.5, 2.0},
                             LuminanceCase{"halfAmount", 0.5f, 0.1f, 31.0f, 8.0f, 0.5f, 2.05, 4.0},
                             LuminanceCase{"amountClampedToOne", 0.5f, 0.1f, 31.0f, 2.0f, 5.0f, 0.5, 2.0},
                             // Near black the preservation fades out.
                             LuminanceCase{"darkFadesIn", 0.0794f, 0.03f, 31.0f, 2.0f, 1.0f, 0.5, 2.0}),
                         [](const testing::TestParamInfo<LuminanceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(GradePixelLuminance, SkippedWhenALuminanceIsTooSmall) {
    // Removing the chroma of a colour of negative luminance: no preservation.
    Parameters p;
    p.inputSpace = varnel::LinearRec709;
    p.saturationGain = 0.5f;
    const Float3 in = pixelFromOklch(0.3f, 0.6f, 264.0, p.inputSpace);
    ASSERT_LT(referenceLuminance(in), 0.00001);
    const Float3 plain = grade(in, p);
    p.preserveLuminance = 1.0f;
    EXPECT_TRUE(sameBits(grade(in, p), plain));
}

// ---- Display-gamut protection ----

bool isDisplayReferred(int kind) { return kind == 1 || kind == 3 || kind == 4 || kind == 7 || kind == 9; }

// Largest distance of a channel outside 0..1.
double excursion(Float3 c) {
    double e = 0.0;
    for (float v : {c.x, c.y, c.z}) e = std::max({e, -double(v), double(v) - 1.0});
    return e;
}

TEST(GradePixelGamut, ProtectsTurnedColoursOfDisplayKindsOnly) {
    // A cyan near the display edge, turned by the rollback's defaults, leaves
    // 0..1 in every kind; only the display kinds are pulled back.
    const Float3 in{0.0f, 0.98f, 0.98f};
    for (int kind = 0; kind < 10; ++kind) {
        Parameters p = rollbackBuild();
        p.inputSpace = kind;
        p.protectCorvaDisplayGamut = false;
        const Float3 free = grade(in, p);
        p.protectCorvaDisplayGamut = true;
        const Float3 kept = grade(in, p);
        SCOPED_TRACE(kind);
        ASSERT_FALSE(sameBits(free, in));
        if (isDisplayReferred(kind)) {
            ASSERT_GT(excursion(free), 0.0);
            EXPECT_FALSE(sameBits(kept, free));
            EXPECT_LT(excursion(kept), excursion(free));
        } else {
            EXPECT_TRUE(sameBits(kept, free));
        }
    }
}

// In every display kind the graded colour leaves 0..1, yet protection on
// and off give the same bits.
void expectProtectionIdle(Float3 in, Parameters p) {
    for (int kind : {1, 3, 4, 7, 9}) {
        p.inputSpace = kind;
        p.protectCorvaDisplayGamut = false;
        const Float3 free = grade(in, p);
        ASSERT_GT(excursion(free), 0.0) << kind;
        p.protectCorvaDisplayGamut = true;
        EXPECT_TRUE(sameBits(grade(in, p), free)) << kind;
    }
}

TEST(GradePixelGamut, LeavesColoursAlreadyOutsideTheDisplayRange) {
    // 1.06 decodes beyond 1.05 in every display kind.
    expectProtectionIdle(Float3{0.0f, 1.06f, 1.06f}, rollbackBuild());
}

TEST(GradePixelGamut, NeverActsForTheTwistAlone) {
    expectProtectionIdle(Float3{0.95f, 0.25f, 0.05f}, singleRangeTwist(90.0f));
}

// ---- Turn limit ----

TEST(GradePixelTurnLimit, ProtectionsScaleEveryTurnOutsideTheSpiralMode) {
    // Skin protection (slope 1.5 / 12.5 = 0.12) with a twist of 100: the
    // turn limit is 0.99 / (0.12 x 100) = 0.0825, applied to every hue.
    Parameters p = singleRangeTwist(100.0f);
    p.preserveSkinTones = true;
    expectChange(twistPixel(200.0), p, 1.0, 100.0 * 0.0825);
    // Without hue order kept there is no limit.
    p.preserveHueOrder = false;
    expectChange(twistPixel(200.0), p, 1.0, 100.0);
}

TEST(GradePixelTurnLimit, SpiralModeUsesTheHaloInstead) {
    // Far from the skin window the halo is 1 and the turn is not scaled.
    Parameters p = singleRangeTwist(100.0f);
    p.spiralMode = true;
    p.preserveSkinTones = true;
    ASSERT_LT(buildHueLayoutPlan(p).turnLimit, 0.1f);
    expectChange(twistPixel(200.0), p, 1.0, 100.0);
}

// ---- Masks in the spiral mode ----

TEST(GradePixelMasks, SpiralModeRaisesTheNeutralAndShadowFades) {
    // Feathers of 0 act as 0.002 (neutral) and 0.01 (shadow) in the spiral
    // mode with hue order kept: a pixel half way up either fade gets half
    // the gain; elsewhere the fades are steps.
    const Float3 in = pixelFromOklch(0.6f, 0.003f, 150.0, varnel::LinearRec709);
    const Float3 lab = oklabOf(in, varnel::LinearRec709);
    for (bool shadow : {false, true}) {
        Parameters p;
        p.inputSpace = varnel::LinearRec709;
        p.saturationGain = 2.0f;
        p.neutralFeather = 0.0f;
        p.shadowFeather = 0.0f;
        if (shadow) {
            p.neutralFloor = 0.0f;
            p.shadowFloor = lab.x - 0.005f;
        } else {
            p.neutralFloor = chromaOf(lab) - 0.001f;
        }
        SCOPED_TRACE(shadow ? "shadow" : "neutral");
        expectChange(in, p, 2.0, 0.0);
        p.spiralMode = true;
        expectChange(in, p, 1.5, 0.0);
        p.preserveHueOrder = false;
        expectChange(in, p, 2.0, 0.0);
    }
}

// ---- Spiral mode: halo and cohesion ----

TEST(GradePixelSpiral, HaloFadesTheGradeBeyondTheSkinWindow) {
    // Spiral mode with hue order kept and skin protection: the turn limit is
    // 0.99 / (0.12 x 50) = 0.165 (slope 1.5/12.5 times the 50 degree curl).
    // Gain 2 on a pixel below the curve's start shows K' = halo.
    Parameters p = rollbackBuild();
    p.spiralMode = true;
    p.inputSpace = varnel::LinearRec709;
    p.preserveSkinTones = true;
    p.saturationGain = 2.0f;
    const HueLayoutPlan plan = buildHueLayoutPlan(p);
    ASSERT_NEAR(plan.turnLimit, 0.165, 1e-6);
    const double floor = plan.turnLimit;
    for (double offset : {30.0, 47.5, 60.0, 80.0, -50.0}) {
        const Float3 in = pixelFromOklch(0.6f, 0.05f, 45.0 + offset, p.inputSpace);
        const double a = std::fabs(hueDifference(45.0, pixelHue(in, p.inputSpace)));
        const double r = std::min(1.0, std::max(0.0, (a - 25.0) / 45.0));
        const double halo = (1.0 - floor) * r * r * r * (r * (6.0 * r - 15.0) + 10.0) + floor;
        SCOPED_TRACE(offset);
        expectChange(in, p, 1.0 + halo, 0.0);
    }
}

TEST(GradePixelSpiral, CohesionPullsOutputHuesTowardItsHue) {
    // Cohesion 0.5 toward 45 within +-30: the output hue ho moves by
    // -0.5 n x (ho - 45) x (1 - ((ho - 45)/30)^2)^3, n the neutral mask of
    // the output chroma (floor 0.002, feather 0.018).
    Parameters plain = spiralBuild();
    plain.inputSpace = varnel::LinearRec709;
    Parameters pulled = plain;
    pulled.spinCohesion = 0.5f;
    int pulledCount = 0;
    for (float chroma : {0.025f, 0.06f, 0.12f}) {
        for (double offset : {-45.0, -25.0, -12.0, -4.0, 0.0, 6.0, 18.0, 28.0, 40.0, 120.0}) {
            const Float3 in = pixelFromOklch(0.6f, chroma, 45.0 + offset, plain.inputSpace);
            const Float3 ref = grade(in, plain);
            const Float3 out = grade(in, pulled);
            const Float3 refLab = oklabOf(ref, plain.inputSpace);
            const Float3 outLab = oklabOf(out, plain.inputSpace);
            const double x = hueDifference(45.0, hueOf(refLab));
            SCOPED_TRACE("chroma " + std::to_string(chroma) + " offset " + std::to_string(offset));
            if (std::fabs(x) >= 30.0) {
                EXPECT_TRUE(sameBits(out, ref));
                continue;
            }
            const double fall = 1.0 - (x / 30.0) * (x / 30.0);
            const double mask = smoothstep((chromaOf(refLab) - 0.002) / 0.018);
            const double turn = -0.5 * mask * x * fall * fall * fall;
            EXPECT_NEAR(hueDifference(hueOf(refLab), hueOf(outLab)), turn, 0.01);
            EXPECT_NEAR(chromaOf(outLab), chromaOf(refLab), 1e-5);
            EXPECT_NEAR(outLab.x, refLab.x, 1e-5);
            if (std::fabs(turn) > 0.1) ++pulledCount;
        }
    }
    EXPECT_GE(pulledCount, 8);
}

TEST(GradePixelSpiral, CohesionStrengthIsLimitedAndWidthClamped) {
    // Cohesion 3 pulls with at most 0.6; a width of 500 acts as 90.
    Parameters plain = spiralBuild();
    plain.inputSpace = varnel::LinearRec709;
    Parameters pulled = plain;
    pulled.spinCohesion = 3.0f;
    pulled.spinCohesionWidth = 500.0f;
    const Float3 in = pixelFromOklch(0.6f, 0.025f, 45.0 + 60.0, plain.inputSpace);
    const Float3 refLab = oklabOf(grade(in, plain), plain.inputSpace);
    const Float3 outLab = oklabOf(grade(in, pulled), plain.inputSpace);
    const double x = hueDifference(45.0, hueOf(refLab));
    const double fall = 1.0 - (x / 90.0) * (x / 90.0);
    EXPECT_NEAR(hueDifference(hueOf(refLab), hueOf(outLab)), -0.6 * x * fall * fall * fall, 0.01);
}

TEST(GradePixelSpiral, CohesionNeedsTheSpiralMode) {
    Parameters p = rollbackBuild();
    p.inputSpace = varnel::LinearRec709;
    const Float3 in = pixelFromOklch(0.6f, 0.05f, 60.0, p.inputSpace);  // below the curve's start
    p.spinCohesion = 0.5f;
    EXPECT_TRUE(sameBits(grade(in, p), in));
}

// ---- Cleanup ----

TEST(GradePixelCleanup, CleanWhitesAloneTurnsABrightColourNeutral) {
    // Full Clean Whites on a bright colourful pixel: grey of the same Rec.709
    // luminance; gain 1, and luminance preservation has nothing to act on.
    for (float preserve : {0.0f, 1.0f}) {
        Parameters p;
        p.inputSpace = varnel::LinearRec709;
        p.cleanWhites = 1.0f;
        p.preserveLuminance = preserve;
        const Float3 in{0.95f, 0.8f, 0.4f};
        const Float3 out = grade(in, p);
        const double y = referenceLuminance(in);
        EXPECT_NEAR(out.x, y, 1e-6);
        EXPECT_NEAR(out.y, y, 1e-6);
        EXPECT_NEAR(out.z, y, 1e-6);
    }
}

TEST(GradePixelCleanup, HalfCleanupKeepsLuminanceAndHue) {
    for (int kind : {2, 3, 6, 8}) {
        Parameters p;
        p.inputSpace = kind;
        p.cleanWhites = 0.5f;
        const Float3 in = pixelFromOklch(0.95f, 0.06f, 100.0, kind);
        const Float3 out = grade(in, p);
        const Float3 linIn = varnel::workingToLinearRec709(varnel::decodeToLinear(in, kind), kind);
        const Float3 linOut = varnel::workingToLinearRec709(varnel::decodeToLinear(out, kind), kind);
        SCOPED_TRACE(kind);
        EXPECT_NEAR(referenceLuminance(linOut), referenceLuminance(linIn), 2e-5);
        const Change c = changeOf(in, p);
        EXPECT_NEAR(c.chromaRatio, 0.5, 0.05);
        EXPECT_NEAR(c.hueTurn, 0.0, 0.5);
    }
}

TEST(GradePixelCleanup, FollowsTheSelectedRangeWhenTheTwistDoes) {
    // The twist limited to the selected range 45 +- 60: so is the cleanup.
    Parameters p = singleRangeTwist(0.0f);
    p.hueRange = varnel::SelectedHueRange;
    p.cleanWhites = 1.0f;
    const Float3 outside = pixelFromOklch(0.95f, 0.06f, 200.0, p.inputSpace);
    EXPECT_TRUE(sameBits(grade(outside, p), outside));
    const Float3 inside = pixelFromOklch(0.95f, 0.06f, 45.0, p.inputSpace);
    EXPECT_LT(chromaOf(oklabOf(grade(inside, p), p.inputSpace)), 1e-5);
}

}  // namespace
