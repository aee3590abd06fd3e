// The per-pixel grade's early exits: colours it must return bit for bit, and
// the selection preview.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "GradeTestSupport.h"

namespace {

using namespace varnel::test;
using varnel::buildHueLayoutPlan;
using varnel::gradePixel;
using varnel::HueLayoutPlan;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Settings under which almost every colour would change.
Parameters strongGrade() {
    Parameters p;
    p.saturationGain = 2.0f;
    p.twistLow = 40.0f;
    p.twistHigh = -30.0f;
    p.cleanWhites = 1.0f;
    p.cleanBlacks = 1.0f;
    return p;
}

Parameters strongPreview() {
    Parameters p = strongGrade();
    p.showAffectedColors = true;
    return p;
}

TEST(GradePixelExit, NeutralInputIsNeverGradedCleanedOrPreviewed) {
    const float greys[] = {0.0f, -0.0f, 0.18f, 0.5f, 1.0f, 4.0f, -0.25f, 1e-30f};
    const Parameters settings[] = {strongGrade(), strongPreview(), rollbackBuild(), spiralBuild()};
    for (Parameters p : settings) {
        for (int kind = 0; kind < 10; ++kind) {
            p.inputSpace = kind;
            const HueLayoutPlan plan = buildHueLayoutPlan(p);
            for (float g : greys) {
                const Float3 in{g, g, g};
                EXPECT_TRUE(sameBits(gradePixel(in, p, plan), in)) << "kind " << kind << " grey " << g;
            }
        }
    }
}

TEST(GradePixelExit, NonFiniteInputIsReturnedAsReceived) {
    const Float3 inputs[] = {{kNaN, 0.5f, 0.2f}, {0.5f, kInf, 0.2f}, {0.3f, 0.2f, -kInf}, {kNaN, kNaN, kNaN}};
    for (const Parameters& p : {strongGrade(), strongPreview(), spiralBuild()}) {
        for (const Float3& in : inputs) EXPECT_TRUE(sameBits(grade(in, p), in));
    }
}

TEST(GradePixelExit, ZeroChromaAfterConversionIsUnchanged) {
    // Channels of 1e-20 and below vanish under the 2.4 power, so the decoded
    // colour is black although the channels differ.
    const Float3 inputs[] = {{1e-20f, 0.0f, 0.0f}, {0.0f, 1e-22f, 3e-21f}};
    for (Parameters p : {strongGrade(), strongPreview()}) {
        p.inputSpace = varnel::Rec709Gamma24;
        for (const Float3& in : inputs) {
            ASSERT_EQ(chromaOf(oklabOf(in, p.inputSpace)), 0.0f);
            EXPECT_TRUE(sameBits(grade(in, p), in));
        }
    }
}

TEST(GradePixelExit, DecodedOverflowIsUnchanged) {
    // ACEScct 100 decodes to 2^1742: not finite.
    Parameters p = strongGrade();
    p.inputSpace = varnel::AcesCct;
    const Float3 in{100.0f, 0.4f, 0.3f};
    EXPECT_TRUE(sameBits(grade(in, p), in));
}

TEST(GradePixelExit, DefaultsPassEveryColourThroughBitForBit) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> channel(-0.5f, 2.0f);
    for (int kind = -1; kind <= 11; ++kind) {
        Parameters p;
        p.inputSpace = kind;
        const HueLayoutPlan plan = buildHueLayoutPlan(p);
        ASSERT_TRUE(plan.passThrough);
        for (int i = 0; i < 200; ++i) {
            const Float3 in{channel(rng), channel(rng), channel(rng)};
            EXPECT_TRUE(sameBits(gradePixel(in, p, plan), in));
        }
    }
}

TEST(GradePixelExit, MixZeroPassesThroughWhateverTheGrade) {
    for (float mix : {0.0f, -1.0f, kNaN}) {
        Parameters p = strongGrade();
        p.mix = mix;
        const Float3 in{0.8f, 0.3f, 0.1f};
        EXPECT_TRUE(sameBits(grade(in, p), in)) << "mix " << mix;
    }
}

TEST(GradePixelExit, ClosedShadowMaskLeavesTheGradeUndone) {
    // Oklab lightness 0.005 lies below the shadow floor 0.01; no cleanup.
    Parameters p;
    p.inputSpace = varnel::LinearRec709;
    p.saturationGain = 2.0f;
    p.twistLow = p.twistHigh = 30.0f;
    const Float3 in = pixelFromOklch(0.005f, 0.03f, 120.0, p.inputSpace);
    EXPECT_TRUE(sameBits(grade(in, p), in));
}

TEST(GradePixelExit, CleanupIgnoresTheShadowMask) {
    // The same dark colour with Clean Blacks at 100%: it turns neutral with
    // its Rec.709 luminance kept.
    Parameters p;
    p.inputSpace = varnel::LinearRec709;
    p.cleanBlacks = 1.0f;
    const Float3 in = pixelFromOklch(0.005f, 0.03f, 120.0, p.inputSpace);
    const Float3 out = grade(in, p);
    const double y = referenceLuminance(in);
    EXPECT_NEAR(out.x, y, 1e-9);
    EXPECT_NEAR(out.y, y, 1e-9);
    EXPECT_NEAR(out.z, y, 1e-9);
}

TEST(GradePixelExit, RollbackLeavesColoursBelowItsStartUnchanged) {
    // Start 0.43 on the chroma/lightness basis: chroma 0.43/0.57 x 0.2 x L.
    Parameters p = rollbackBuild();
    p.inputSpace = varnel::LinearRec709;
    const Float3 in = pixelFromOklch(0.6f, 0.05f, 200.0, p.inputSpace);  // start at 0.0905
    EXPECT_TRUE(sameBits(grade(in, p), in));
    const Float3 strong = pixelFromOklch(0.6f, 0.25f, 200.0, p.inputSpace);
    EXPECT_FALSE(sameBits(grade(strong, p), strong));
}

// ---- Selection preview ----

TEST(GradePixelPreview, FullWeightReturnsTheInputBitForBit) {
    // A gain marks every hue; chroma and lightness well above the masks give
    // K' = 1, so the weight is exactly 1. The preview uses amount 1 even
    // when mix is 0.
    for (float mix : {1.0f, 0.0f}) {
        for (int kind = 0; kind < 10; ++kind) {
            Parameters p;
            p.inputSpace = kind;
            p.saturationGain = 2.0f;
            p.showAffectedColors = true;
            p.mix = mix;
            for (double hue : {10.0, 100.0, 250.0}) {
                const Float3 in = pixelFromOklch(0.6f, 0.1f, hue, kind);
                EXPECT_TRUE(sameBits(grade(in, p), in)) << "kind " << kind << " hue " << hue;
            }
        }
    }
}

// The preview keeps lightness and hue and scales the chroma by its weight.
void expectPreviewWeight(Float3 in, const Parameters& p, double weight) {
    const Float3 labIn = oklabOf(in, p.inputSpace);
    const Float3 labOut = oklabOf(grade(in, p), p.inputSpace);
    EXPECT_NEAR(labOut.x, labIn.x, 2e-5);
    EXPECT_NEAR(chromaOf(labOut) / chromaOf(labIn), weight, 2e-4);
    if (weight > 0.01) {
        EXPECT_NEAR(hueDifference(hueOf(labIn), hueOf(labOut)), 0.0, 0.02);
    }
}

TEST(GradePixelPreview, UnaffectedColourShowsItsLightnessAsGrey) {
    // Only Red (29 +- 18) is targeted; a cyan pixel has weight 0.
    for (int kind = 0; kind < 10; ++kind) {
        const Parameters p = redRangePreview(kind);
        const Float3 in = pixelFromOklch(0.7f, 0.1f, 200.0, kind);
        const Float3 out = grade(in, p);
        const Float3 lab = oklabOf(out, kind);
        EXPECT_NEAR(lab.x, oklabOf(in, kind).x, 2e-5) << "kind " << kind;
        EXPECT_LT(chromaOf(lab), 2e-5) << "kind " << kind;
        // Zero chroma is the neutral of the working space.
        const Float3 linear = varnel::decodeToLinear(out, kind);
        EXPECT_NEAR(linear.x, linear.y, 2e-5 * linear.y) << "kind " << kind;
        EXPECT_NEAR(linear.z, linear.y, 2e-5 * linear.y) << "kind " << kind;
    }
}

TEST(GradePixelPreview, HalfOpenNeutralMaskHalvesTheChroma) {
    Parameters p;
    p.inputSpace = varnel::Srgb;
    p.saturationGain = 2.0f;
    p.showAffectedColors = true;
    const Float3 in = pixelFromOklch(0.6f, 0.05f, 300.0, p.inputSpace);
    // Neutral ramp from 0 over twice the pixel's chroma: the mask is 0.5.
    p.neutralFloor = 0.0f;
    p.neutralFeather = 2.0f * chromaOf(oklabOf(in, p.inputSpace));
    expectPreviewWeight(in, p, 0.5);
}

TEST(GradePixelPreview, ShowsTheLargerOfGradeAndCleanup) {
    // A twist on all hues with Clean Whites at 50%: a shadow floor above the
    // pixel closes the grade's mask (K' = 0), not the cleanup's, so the
    // cleanup share 0.5 shows.
    Parameters p;
    p.inputSpace = varnel::LinearRec709;
    p.twistLow = p.twistHigh = 20.0f;
    p.cleanWhites = 0.5f;
    p.showAffectedColors = true;
    const Float3 in = pixelFromOklch(0.97f, 0.05f, 250.0, p.inputSpace);  // brightness above 0.9
    expectPreviewWeight(in, p, 1.0);
    p.shadowFloor = 0.99f;
    expectPreviewWeight(in, p, 0.5);
}

TEST(GradePixelPreview, LayoutFeatherGivesItsRaisedCosineWeight) {
    // Red: centre 29, half width 18, feather 0.65 x 18 = 11.7, core 6.3.
    Parameters p;
    p.inputSpace = varnel::LinearRec709;
    p.hueLayout = varnel::NamedHueRanges;
    p.namedHueRanges[0].enabled = true;
    p.twistLow = p.twistHigh = 20.0f;
    p.cleanWhites = 0.5f;  // grade and cleanup: the larger weight shows
    p.showAffectedColors = true;
    for (double offset : {0.0, 4.0, 9.0, 12.0, 15.0, -16.0, 25.0}) {
        const Float3 in = pixelFromOklch(0.6f, 0.1f, 29.0 + offset, p.inputSpace);
        const double d = std::fabs(hueDifference(29.0, hueOf(oklabOf(in, p.inputSpace))));
        double weight = 0.0;
        if (d < 18.0) {
            const double x = std::max(0.0, (d - 6.3) / 11.7);
            weight = 0.5 + 0.5 * std::cos(kPi * x);
        }
        SCOPED_TRACE(offset);
        expectPreviewWeight(in, p, weight);
    }
}

// Cleanup amount at perceptual brightness l = cube root of the Rec.709
// luminance, read back through the preview (no grade, no neutral mask).
struct CleanupCase {
    const char* name;
    float whites, whitesStart, whitesFeather;
    float blacks, blacksEnd, blacksFeather;
    float range, rangeLow, rangeHigh, rangeFeather;
    double brightness;
    double expected;
};

class GradePixelCleanupAmount : public testing::TestWithParam<CleanupCase> {};

TEST_P(GradePixelCleanupAmount, PreviewShowsTheCleanupShare) {
    const CleanupCase& c = GetParam();
    Parameters p;
    p.inputSpace = varnel::LinearRec709;
    p.showAffectedColors = true;
    p.neutralFloor = 0.0f;
    p.neutralFeather = 0.0f;
    p.cleanWhites = c.whites;
    p.cleanWhitesStart = c.whitesStart;
    p.cleanWhitesFeather = c.whitesFeather;
    p.cleanBlacks = c.blacks;
    p.cleanBlacksEnd = c.blacksEnd;
    p.cleanBlacksFeather = c.blacksFeather;
    p.rangeDesaturation = c.range;
    p.rangeDesaturationLow = c.rangeLow;
    p.rangeDesaturationHigh = c.rangeHigh;
    p.rangeDesaturationFeather = c.rangeFeather;
    // An orange of the requested brightness.
    const double y = c.brightness * c.brightness * c.brightness;
    const double scale = y / referenceLuminance(Float3{1.0f, 0.5f, 0.25f});
    const Float3 in{float(scale), float(0.5 * scale), float(0.25 * scale)};
    if (c.expected == 1.0) {
        EXPECT_TRUE(sameBits(grade(in, p), in));
    } else {
        expectPreviewWeight(in, p, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GradePixelCleanupAmount,
    testing::Values(
        //          name            W    start feath B    end   feath R    lo    hi    feath  l     u
        CleanupCase{"whitesHalf", 1.0f, 0.7f, 0.2f, 0.0f, 0.15f, 0.1f, 0.0f, 0.25f, 0.75f, 0.1f, 0.8, 0.5},
        CleanupCase{"whitesFull", 1.0f, 0.7f, 0.2f, 0.0f, 0.15f, 0.1f, 0.0f, 0.25f, 0.75f, 0.1f, 0.95, 1.0},
        CleanupCase{"whitesNone", 1.0f, 0.7f, 0.2f, 0.0f, 0.15f, 0.1f, 0.0f, 0.25f, 0.75f, 0.1f, 0.6, 0.0},
        CleanupCase{"whitesAmount", 0.5f, 0.7f, 0.2f, 0.0f, 0.15f, 0.1f, 0.0f, 0.25f, 0.75f, 0.1f, 0.95, 0.5},
        CleanupCase{"whitesClamped", 3.0f, 0.7f, 0.0f, 0.0f, 0.15f, 0.1f, 0.0f, 0.25f, 0.75f, 0.1f, 0.71, 1.0},
        CleanupCase{"blacksHalf", 0.0f, 0.7f, 0.2f, 1.0f, 0.15f, 0.1f, 0.0f, 0.25f, 0.75f, 0.1f, 0.1, 0.5},
        CleanupCase{"blacksFull", 0.0f, 0.7f, 0.2f, 1.0f, 0.15f, 0.1f, 0.0f, 0.25f, 0.75f, 0.1f, 0.04, 1.0},
        CleanupCase{"blacksNone", 0.0f, 0.7f, 0.2f, 1.0f, 0.15f, 0.1f, 0.0f, 0.25f, 0.75f, 0.1f, 0.2, 0.0},
        CleanupCase{"blacksStep", 0.0f, 0.7f, 0.2f, 0.6f, 0.15f, 0.0f, 0.0f, 0.25f, 0.75f, 0.1f, 0.149, 0.6},
        CleanupCase{"rangeEdge", 0.0f, 0.7f, 0.2f, 0.0f, 0.15f, 0.1f, 1.0f, 0.25f, 0.75f, 0.1f, 0.3, 0.5},
        CleanupCase{"rangeCore", 0.0f, 0.7f, 0.2f, 0.0f, 0.15f, 0.1f, 0.4f, 0.75f, 0.25f, 0.1f, 0.5, 0.4},
        CleanupCase{"rangeOutside", 0.0f, 0.7f, 0.2f, 0.0f, 0.15f, 0.1f, 1.0f, 0.25f, 0.75f, 0.1f, 0.8, 0.0},
        // Shares combine like independent probabilities: 1 - (1 - R)(1 - W).
        CleanupCase{"rangeAndWhites", 0.5f, 0.3f, 0.2f, 0.0f, 0.15f, 0.1f, 0.5f, 0.25f, 0.75f, 0.1f, 0.5, 0.75},
        CleanupCase{"allThree", 0.5f, 0.0f, 0.1f, 0.5f, 0.9f, 0.1f, 0.5f, 0.0f, 1.0f, 0.1f, 0.5, 0.875}),
    [](const testing::TestParamInfo<CleanupCase>& info) { return std::string(info.param.name); });

TEST(GradePixelPreview, CleanupAloneShowsOnlyTheCleanupShare) {
    // No grade: dark pixels show grey, bright ones (Clean Whites full) as they are.
    Parameters p;
    p.inputSpace = varnel::Srgb;
    p.cleanWhites = 1.0f;
    p.showAffectedColors = true;
    const HueLayoutPlan plan = buildHueLayoutPlan(p);
    ASSERT_TRUE(plan.cleanupActive);
    ASSERT_FALSE(plan.gradeActive);
    const Float3 bright{1.0f, 0.9f, 0.8f};
    EXPECT_TRUE(sameBits(gradePixel(bright, p, plan), bright));
    const Float3 dark{0.3f, 0.1f, 0.05f};
    EXPECT_LT(chromaOf(oklabOf(gradePixel(dark, p, plan), p.inputSpace)), 2e-5);
}

}  // namespace
