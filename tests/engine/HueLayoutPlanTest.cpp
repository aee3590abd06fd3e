// The hue layout plan: targets of each layout, edge measures, limits and the
// pass-through flags.
#include "engine/HueLayoutPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

namespace varnel {
namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// A feather of width w rises a quarter turn over its width, so its slope is kHalfPi / w; the
// expected slopes below are built from this, e.g. (pi/2) / 10 = 0.157 for a 10-degree feather.
const double kHalfPi = 1.5707963267948966;

// Compares targets to expected hues in the order the builder added them; hues are written already
// wrapped into (-180, 180], so a target at 190 must be expected as -170.
void expectTargetHues(const HueLayoutPlan& plan, const std::vector<double>& hues) {
    // ASSERT rather than EXPECT: with a wrong count the loop would read targets that were never
    // filled or run past the expected list.
    ASSERT_EQ(plan.count, static_cast<int>(hues.size()));
    for (size_t i = 0; i < hues.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(plan.targets[i].hue, hues[i], 1e-4);
    }
}

TEST(HueLayoutPlanTest, RecordIsPlainDataForTheKernel) {
    // Trivial copyability lets the plan be built once and handed to the per-pixel kernel as plain
    // bytes; by the layout described below, 96 + 4 + 16 + 3 = 119 bytes, padded to 120 at
    // four-byte alignment.
    EXPECT_TRUE(std::is_trivially_copyable<HueLayoutPlan>::value);
    // Eight bands of three floats, a count, four floats and three switches.
    EXPECT_EQ(sizeof(HueLayoutPlan), 120u);
    // An unbuilt plan holds no targets and neutral measures: a norm and turn limit of 1 scale
    // nothing, and passThrough starts false.
    const HueLayoutPlan plan;
    EXPECT_EQ(plan.count, 0);
    EXPECT_EQ(plan.overlapNorm, 1.0f);
    EXPECT_EQ(plan.turnLimit, 1.0f);
    EXPECT_FALSE(plan.passThrough);
}

TEST(HueLayoutPlanTest, DefaultSettingsPassThroughWithoutTargets) {
    // With default settings nothing acts and no target is made, so the edge slope is 0, every
    // limit stays 1 and the plan is marked pass-through with both activity flags off.
    const HueLayoutPlan plan = buildHueLayoutPlan(Parameters());
    EXPECT_EQ(plan.count, 0);
    EXPECT_EQ(plan.maxEdgeSlope, 0.0f);
    EXPECT_EQ(plan.overlapNorm, 1.0f);
    EXPECT_EQ(plan.turnLimit, 1.0f);
    EXPECT_EQ(plan.spiralStrengthLimit, 1.0f);
    EXPECT_TRUE(plan.passThrough);
    EXPECT_FALSE(plan.cleanupActive);
    EXPECT_FALSE(plan.gradeActive);
}

TEST(HueLayoutPlanTest, HarmoniesAddTheirSpokesInOrder) {
    struct Case {
        const char* what;
        int layout;
        float centre, spread;
        std::vector<double> hues;
    };
    // Hues come anchor first, then the spokes, each wrapped. Analogous at 350 with spread 30 gives
    // 350, 290, 320, 380, 410, so -10, -70, -40, 20, 50. Spread 120 is held to 90, so 350 - 180 =
    // 170 and 350 + 180 = 530 both land on 170. Spread 0 and NaN become 0.1. Complementary 45 adds
    // 225, giving -135. Split complementary adds 225 - 18 and 225 + 18. Triad adds 165 and 285,
    // giving -75. Unknown layouts keep the anchor alone, and a NaN anchor makes both targets 0.
    const Case cases[] = {
        {"complementary", Complementary, 45.0f, 18.0f, {45, -135}},
        {"analogous around 350", Analogous, 350.0f, 30.0f, {-10, -70, -40, 20, 50}},
        {"analogous spread 120 acts as 90", Analogous, 350.0f, 120.0f, {-10, 170, -100, 80, 170}},
        {"analogous spread 0 acts as 0.1", Analogous, 0.0f, 0.0f, {0, -0.2, -0.1, 0.1, 0.2}},
        {"analogous NaN spread acts as 0.1", Analogous, 0.0f, kNaN, {0, -0.2, -0.1, 0.1, 0.2}},
        {"split complementary", SplitComplementary, 45.0f, 18.0f, {45, -153, -117}},
        {"triad", Triad, 45.0f, 18.0f, {45, 165, -75}},
        {"unknown layout: the anchor alone", 9, 200.0f, 18.0f, {-160}},
        {"negative layout: the anchor alone", -1, 10.0f, 18.0f, {10}},
        {"non-finite anchor", Complementary, kNaN, 18.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parameters p;
        p.hueLayout = c.layout;
        p.hueCenter = c.centre;
        p.harmonySpread = c.spread;
        expectTargetHues(buildHueLayoutPlan(p), c.hues);
    }
}

TEST(HueLayoutPlanTest, HarmonyWidthsAndFeathersAreClamped) {
    struct Case {
        float halfWidth, feather;
        double expectedHalfWidth, expectedFeatherWidth;
    };
    // The cases show the half width held to [0.1, 180] with NaN as 0.1, and the feather fraction
    // held to [0.01, 1] with NaN as 0.01. The feather width is the held half width times the held
    // fraction: half width 0 with 0.5 gives 0.1 × 0.5 = 0.05, and half width 20 with fraction 0
    // gives 20 × 0.01 = 0.2.
    const Case cases[] = {
        {14.0f, 0.65f, 14.0, 14.0 * 0.65}, {0.0f, 0.5f, 0.1, 0.05},
        {500.0f, 1.0f, 180.0, 180.0},      {kNaN, 1.0f, 0.1, 0.1},
        {20.0f, 0.0f, 20.0, 0.2},          {20.0f, 3.0f, 20.0, 20.0},
        {20.0f, kNaN, 20.0, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.halfWidth << " " << c.feather);
        Parameters p;
        p.hueLayout = Triad;
        p.harmonyHalfWidth = c.halfWidth;
        p.hueFeather = c.feather;
        const HueLayoutPlan plan = buildHueLayoutPlan(p);
        // Triad always yields three targets here; asserting the count keeps the loop within the
        // filled entries.
        ASSERT_EQ(plan.count, 3);
        for (int i = 0; i < plan.count; ++i) {
            EXPECT_NEAR(plan.targets[i].halfWidth, c.expectedHalfWidth, 1e-5);
            EXPECT_NEAR(plan.targets[i].featherWidth, c.expectedFeatherWidth, 1e-5);
        }
    }
}

TEST(HueLayoutPlanTest, NamedRangesTakeTheEnabledBandsInOrder) {
    Parameters p;
    p.hueLayout = NamedHueRanges;
    // All eight named bands are switched on, so their default centres return in array order, each
    // with half width 18 and feather 0.65 × 18 = 11.7.
    for (HueBand& band : p.namedHueRanges) band.enabled = true;
    HueLayoutPlan plan = buildHueLayoutPlan(p);
    expectTargetHues(plan, {29, 60, 110, 143, -165, -96, -60, -32});
    for (int i = 0; i < plan.count; ++i) {
        EXPECT_NEAR(plan.targets[i].halfWidth, 18.0, 1e-6);
        EXPECT_NEAR(plan.targets[i].featherWidth, 18.0 * 0.65, 1e-5);
    }
    // Red/Orange and Yellow/Green overlap by 5 and 3 degrees, inside both
    // feathers; no hue is covered three times.
    EXPECT_NEAR(plan.maxEdgeSlope, 2.0 * kHalfPi / (18.0 * 0.65), 1e-6);
    // overlapNorm is 1 over the largest number of bands covering one hue: two here, so 0.5,
    // compared exactly since 0.5 is representable.
    EXPECT_EQ(plan.overlapNorm, 0.5f);

    // Disabled bands are skipped without leaving a gap. A band with an infinite centre and zero
    // half width is kept but normalised to hue 0 and half width 0.1, so six targets remain.
    p.namedHueRanges[0].enabled = false;
    p.namedHueRanges[2].enabled = false;
    p.namedHueRanges[3].center = kInf;
    p.namedHueRanges[3].halfWidth = 0.0f;
    plan = buildHueLayoutPlan(p);
    expectTargetHues(plan, {60, 0, -165, -96, -60, -32});
    EXPECT_NEAR(plan.targets[1].halfWidth, 0.1, 1e-7);
}

TEST(HueLayoutPlanTest, AddHueTargetNormalisesItsBand) {
    struct Case {
        float hue, halfWidth, fraction;
        double hueOut, halfWidthOut, featherOut;
    };
    const Case cases[] = {
        {30.0f, 20.0f, 0.5f, 30, 20, 10},  {kNaN, 20.0f, 0.5f, 0, 20, 10},       {kInf, 20.0f, 0.5f, 0, 20, 10},
        {-kInf, 20.0f, 0.5f, 0, 20, 10},   {-180.0f, 0.0f, 1.0f, 180, 0.1, 0.1}, {400.0f, 500.0f, 0.25f, 40, 180, 45},
        {10.0f, kNaN, 1.0f, 10, 0.1, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hue << " " << c.halfWidth);
        // A fresh plan per case, so each add is the first and lands in targets[0].
        HueLayoutPlan plan;
        addHueTarget(plan, c.hue, c.halfWidth, c.fraction);
        ASSERT_EQ(plan.count, 1);
        EXPECT_NEAR(plan.targets[0].hue, c.hueOut, 1e-5);
        EXPECT_NEAR(plan.targets[0].halfWidth, c.halfWidthOut, 1e-6);
        EXPECT_NEAR(plan.targets[0].featherWidth, c.featherOut, 1e-6);
    }
}

TEST(HueLayoutPlanTest, AFullPlanIgnoresFurtherTargets) {
    HueLayoutPlan plan;
    // The plan has room for eight targets; adds nine to twelve (hues 80 to 110) are dropped
    // without changing the count or the first eight.
    for (int i = 0; i < 12; ++i) addHueTarget(plan, 10.0f * i, 5.0f, 0.5f);
    expectTargetHues(plan, {0, 10, 20, 30, 40, 50, 60, 70});
}

// measureTargetEdges is called directly on hand-added targets. Identical bands at 40 sum their
// feathers, 2 × 0.157 = 0.314, and cover each hue twice, giving a norm of 0.5. Bands at 170 and
// -170 meet only at the seam, so they neither add slopes nor count as overlapping.
TEST(HueLayoutPlanTest, EdgeMeasuresOfDisjointAndIdenticalTargets) {
    struct Case {
        const char* what;
        int count;
        float hues[2];
        double slope, overlapNorm;
    };
    // Half width 10 with feather fraction 1: the whole band is feather, of
    // slope (pi/2)/10 each.
    const Case cases[] = {
        {"none", 0, {0, 0}, 0.0, 1.0},
        {"disjoint", 2, {0, 90}, 0.15707964, 1.0},
        {"identical", 2, {40, 40}, 0.31415927, 0.5},
        {"touching across the seam", 2, {170, -170}, 0.15707964, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HueLayoutPlan plan;
        // Feather fraction 1, so each target's feather width equals its half width of 10.
        for (int i = 0; i < c.count; ++i) addHueTarget(plan, c.hues[i], 10.0f, 1.0f);
        measureTargetEdges(plan);
        EXPECT_NEAR(plan.maxEdgeSlope, c.slope, 1e-6);
        // Exact comparison is sound because the expected norms, 1 and 0.5, are exact in float.
        EXPECT_EQ(plan.overlapNorm, static_cast<float>(c.overlapNorm));
    }
}

// Largest summed feather slope and largest cover count, found by sampling
// the hue circle densely (offset so that no sample lands on a band edge).
struct SampledEdges {
    double maxSlope = 0.0;
    // Starts at 1 rather than 0 so a plan with no targets gives a norm of 1 / 1, matching the
    // builder, instead of dividing by zero.
    int maxOverlap = 1;
};

// Brute-force reference for the builder's edge measures, about 50,700 samples. At each hue it
// counts bands whose half width covers it and adds kHalfPi / featherWidth for each whose feather
// covers it, keeping the largest sum and count.
SampledEdges sampleEdges(const HueLayoutPlan& plan) {
    SampledEdges s;
    // The 0.00137 offset and 0.0071 step keep samples off the whole-degree band edges the cases
    // produce, where inclusion would hinge on rounding.
    for (double h = -180.0 + 0.00137; h < 180.0; h += 0.0071) {
        double slope = 0.0;
        int overlap = 0;
        for (int i = 0; i < plan.count; ++i) {
            const HueTarget& t = plan.targets[i];
            // remainder wraps the difference into [-180, 180], so fabs gives the distance round
            // the circle: h = 175 against hue -175 gives 350, then -10, then 10.
            double d = std::fabs(std::remainder(h - t.hue, 360.0));
            if (d <= t.halfWidth) {
                ++overlap;
                // The feather is the outer part of the band, from halfWidth - featherWidth out to
                // halfWidth.
                if (d >= t.halfWidth - t.featherWidth) slope += kHalfPi / t.featherWidth;
            }
        }
        s.maxSlope = std::max(s.maxSlope, slope);
        s.maxOverlap = std::max(s.maxOverlap, overlap);
    }
    return s;
}

// Harmonies with overlapping neighbours, five-deep stacks, bands across the seam and half-circle
// bands. The plan's slope must match the sweep to a relative 1e-5, and its norm must be 1 over the
// sampled count.
TEST(HueLayoutPlanTest, EdgeMeasuresMatchADenseSweepOfTheHueCircle) {
    struct Case {
        const char* what;
        int layout;
        float centre, halfWidth, spread, feather;
    };
    const Case cases[] = {
        {"analogous, neighbours overlap", Analogous, 45.0f, 14.0f, 18.0f, 0.65f},
        {"analogous, five deep", Analogous, 45.0f, 14.0f, 5.0f, 0.65f},
        {"analogous, narrow feathers", Analogous, -100.0f, 20.0f, 12.0f, 0.1f},
        {"triad, wide bands", Triad, 10.0f, 70.0f, 18.0f, 1.0f},
        {"split complementary across the seam", SplitComplementary, 0.0f, 30.0f, 18.0f, 0.5f},
        {"complementary, half circle each", Complementary, 90.0f, 90.0f, 18.0f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parameters p;
        p.hueLayout = c.layout;
        p.hueCenter = c.centre;
        p.harmonyHalfWidth = c.halfWidth;
        p.harmonySpread = c.spread;
        p.hueFeather = c.feather;
        const HueLayoutPlan plan = buildHueLayoutPlan(p);
        const SampledEdges expected = sampleEdges(plan);
        // The tolerance is relative because slopes differ widely: a 2-degree feather (20 × 0.1)
        // alone gives 0.785.
        EXPECT_NEAR(plan.maxEdgeSlope, expected.maxSlope, 1e-5 * expected.maxSlope);
        EXPECT_NEAR(plan.overlapNorm, 1.0 / expected.maxOverlap, 1e-7);
    }
}

// The cases show passThrough set when nothing would change a pixel and no preview is asked for. A
// mix of zero, below zero or NaN forces it, while gradeActive still reports an acting twist. Twist
// is ignored in Fan mode and fan in Twist mode, and nine-point curves ignore Low/High. Non-finite
// cleanup amounts are ignored. Named ranges with no band enabled drop twist and cleanup, yet gain
// still acts.
TEST(HueLayoutPlanTest, PassThroughAndActivityFlags) {
    struct Case {
        const char* what;
        void (*set)(Parameters&);
        bool passThrough, cleanupActive, gradeActive;
    };
    // clang-format off
    const Case cases[] = {
        {"defaults", [](Parameters&) {}, true, false, false},
        {"mix 0", [](Parameters& p) { p.mix = 0.0f; }, true, false, false},
        {"mix NaN", [](Parameters& p) { p.mix = kNaN; }, true, false, false},
        {"mix 0 with a twist", [](Parameters& p) { p.mix = 0.0f; p.twistLow = 10.0f; }, true, false, true},
        {"preview with mix 0", [](Parameters& p) { p.mix = 0.0f; p.showAffectedColors = true; }, false, false, false},
        {"preview at defaults", [](Parameters& p) { p.showAffectedColors = true; }, false, false, false},
        {"twist", [](Parameters& p) { p.twistLow = 10.0f; }, false, false, true},
        {"NaN twist counts as acting", [](Parameters& p) { p.twistHigh = kNaN; }, false, false, true},
        {"fan", [](Parameters& p) { p.fanHigh = -5.0f; }, false, false, true},
        {"twist in the Fan mode", [](Parameters& p) { p.mode = Fan; p.twistLow = 10.0f; }, true, false, false},
        {"fan in the Twist mode", [](Parameters& p) { p.mode = Twist; p.fanLow = 10.0f; }, true, false, false},
        {"gain", [](Parameters& p) { p.saturationGain = 1.5f; }, false, false, true},
        {"NaN gain", [](Parameters& p) { p.saturationGain = kNaN; }, false, false, true},
        {"change response without gain",
         [](Parameters& p) { p.response = AddedRemovedSaturation; p.twistLow = 10.0f; }, true, false, false},
        {"rollback", [](Parameters& p) { p.corvaEnabled = true; }, false, false, true},
        {"nine points ignore Low/High",
         [](Parameters& p) { p.curveMode = NinePoints; p.twistLow = 10.0f; }, true, false, false},
        {"nine-point twist", [](Parameters& p) { p.curveMode = NinePoints; p.twistPoints[3] = 5.0f; }, false, false, true},
        {"nine-point fan in the Twist mode",
         [](Parameters& p) { p.curveMode = NinePoints; p.mode = Twist; p.fanPoints[8] = 5.0f; }, true, false, false},
        {"clean whites", [](Parameters& p) { p.cleanWhites = 0.5f; }, false, true, false},
        {"clean blacks", [](Parameters& p) { p.cleanBlacks = 0.1f; }, false, true, false},
        {"range desaturation", [](Parameters& p) { p.rangeDesaturation = 0.1f; }, false, true, false},
        {"infinite clean whites is ignored", [](Parameters& p) { p.cleanWhites = kInf; }, true, false, false},
        {"NaN cleanup is ignored", [](Parameters& p) { p.cleanBlacks = kNaN; }, true, false, false},
        {"cleanup with mix 0", [](Parameters& p) { p.cleanWhites = 0.5f; p.mix = -1.0f; }, true, true, false},
        {"named ranges, none enabled",
         [](Parameters& p) { p.hueLayout = NamedHueRanges; p.twistLow = 30.0f; }, true, false, false},
        {"named ranges, none enabled, cleanup",
         [](Parameters& p) { p.hueLayout = NamedHueRanges; p.cleanWhites = 0.5f; }, true, false, false},
        {"named ranges, none enabled, gain",
         [](Parameters& p) { p.hueLayout = NamedHueRanges; p.saturationGain = 2.0f; }, false, false, true},
        {"named range with cleanup only",
         [](Parameters& p) { p.hueLayout = NamedHueRanges; p.namedHueRanges[1].enabled = true; p.cleanWhites = 0.5f; },
         false, true, false},
        {"harmony with twist", [](Parameters& p) { p.hueLayout = Triad; p.twistHigh = 20.0f; }, false, false, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parameters p;
        c.set(p);
        const HueLayoutPlan plan = buildHueLayoutPlan(p);
        EXPECT_EQ(plan.passThrough, c.passThrough);
        EXPECT_EQ(plan.cleanupActive, c.cleanupActive);
        EXPECT_EQ(plan.gradeActive, c.gradeActive);
    }
}

// With no targets (second argument false), twist and rollback leave the grade an identity. Only
// gain breaks it, and even 1.0000001f, just above 1, counts.
TEST(HueLayoutPlanTest, IdentityWithoutTargetsDependsOnTheGainOnly) {
    Parameters p;
    p.twistLow = 50.0f;
    p.corvaEnabled = true;
    EXPECT_TRUE(isIdentityGrade(p, false));
    EXPECT_FALSE(isIdentityGrade(p, true));
    p.saturationGain = 1.0000001f;
    EXPECT_FALSE(isIdentityGrade(p, false));
}

// The feather fraction is held to [0, 1], with NaN as 0. In spiral mode with hue order kept, it is
// also raised to at least one degree over the width. For width 25 that gives 1 / 25 = 0.04; for
// width 0.5, 1 / 0.5 = 2 is held to 1. Without hue order the floor is not applied.
TEST(HueLayoutPlanTest, ProtectionFeatherFraction) {
    Parameters spiral;
    spiral.spiralMode = true;
    Parameters spiralWithoutOrder = spiral;
    spiralWithoutOrder.preserveHueOrder = false;
    struct Case {
        const char* what;
        const Parameters* p;
        float width, feather;
        double expected;
    };
    const Parameters defaults;
    const Case cases[] = {
        {"as given", &defaults, 25.0f, 0.5f, 0.5},
        {"clamped above", &defaults, 25.0f, 1.5f, 1.0},
        {"clamped below", &defaults, 25.0f, -1.0f, 0.0},
        {"NaN", &defaults, 25.0f, kNaN, 0.0},
        {"spiral: at least one degree", &spiral, 25.0f, 0.0f, 0.04},
        {"spiral: a wider feather stays", &spiral, 25.0f, 0.5f, 0.5},
        {"spiral: narrow window", &spiral, 0.5f, 0.0f, 1.0},
        {"spiral without hue order", &spiralWithoutOrder, 25.0f, 0.0f, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(protectionFeatherFraction(c.width, c.feather, *c.p), c.expected, 1e-7);
    }
}

// Skin protection at its defaults (width 25, feather 0.5): g = 1.5 / 12.5.
const double kSkinSlope = 0.12;

// The expected values follow limit = 0.99 / max(0.99, edge + protection slope × turn), with the
// range's edge term held to 0.99. Skin with twist 100 gives 0.12 × 100 = 12, so 0.99 / 12 =
// 0.0825. Two protections double the slope. Twist 5 gives 0.6, below 0.99, so the limit is 1.
// Twist counts up to 180, curl up to 360 and fan up to 80 percent; without protection, or with a
// hard window, the limit is 1.
TEST(HueLayoutPlanTest, TurnLimit) {
    struct Case {
        const char* what;
        void (*set)(Parameters&);
        double expected;
    };
    // clang-format off
    const Case cases[] = {
        {"hue order off", [](Parameters& p) { p.preserveHueOrder = false; p.preserveSkinTones = true; p.twistLow = 100.0f; }, 1.0},
        {"no protection", [](Parameters& p) { p.twistLow = 100.0f; p.corvaEnabled = true; }, 1.0},
        {"skin, twist 100 on all hues", [](Parameters& p) { p.preserveSkinTones = true; p.twistLow = 100.0f; }, 0.0825},
        {"custom hue, twist 100", [](Parameters& p) { p.protectCustomHue = true; p.twistHigh = -100.0f; }, 0.0825},
        {"both protections",
         [](Parameters& p) { p.preserveSkinTones = true; p.protectCustomHue = true; p.twistLow = 100.0f; },
         0.99 / (2 * kSkinSlope * 100)},
        {"hard skin window has no slope",
         [](Parameters& p) { p.preserveSkinTones = true; p.skinToneFeather = 0.0f; p.twistLow = 100.0f; }, 1.0},
        {"twist beyond 180 counts as 180",
         [](Parameters& p) { p.preserveSkinTones = true; p.twistLow = 500.0f; }, 0.99 / (kSkinSlope * 180)},
        {"twist in the Fan mode does not count",
         [](Parameters& p) { p.preserveSkinTones = true; p.mode = Fan; p.twistLow = 100.0f; }, 1.0},
        {"small twist needs no limit",
         [](Parameters& p) { p.preserveSkinTones = true; p.twistLow = 5.0f; }, 0.99 / 0.99},
        {"selected range adds its edge",
         [](Parameters& p) { p.preserveSkinTones = true; p.hueRange = SelectedHueRange; p.twistLow = 100.0f; },
         0.99 / (0.99 + kSkinSlope * 100)},
        {"fan spreads over the widest range",
         [](Parameters& p) { p.preserveSkinTones = true; p.fanHigh = 50.0f; },
         0.99 / (0.5 + kSkinSlope * 0.9228364 * 60 * 0.5)},
        {"fan beyond 80 percent counts as 80",
         [](Parameters& p) { p.preserveSkinTones = true; p.fanHigh = -200.0f; p.hueWidth = 10.0f; },
         0.99 / (0.8 + kSkinSlope * 0.9228364 * 10 * 0.8)},
        {"fan in the Twist mode does not count",
         [](Parameters& p) { p.preserveSkinTones = true; p.mode = Twist; p.fanHigh = 50.0f; }, 1.0},
        {"rollback curl on all hues",
         [](Parameters& p) { p.preserveSkinTones = true; p.corvaEnabled = true; }, 0.99 / (kSkinSlope * 50)},
        {"rollback curl beyond 360 counts as 360",
         [](Parameters& p) { p.preserveSkinTones = true; p.corvaEnabled = true; p.corvaCurl = -1000.0f; },
         0.99 / (kSkinSlope * 360)},
        {"rollback limited to the range",
         [](Parameters& p) { p.preserveSkinTones = true; p.corvaEnabled = true; p.corvaTargetHue = true; p.corvaCurl = 10.0f; },
         // edge: 10 * pi / (2 * 60 * 0.65) = 0.403, below 0.99
         0.99 / (10 * 3.14159265 / (2 * 60 * 0.65) + kSkinSlope * 10)},
        {"nine points take the largest point",
         [](Parameters& p) { p.preserveSkinTones = true; p.curveMode = NinePoints; p.twistLow = 170.0f; p.twistPoints[5] = -120.0f; p.twistPoints[2] = 30.0f; },
         0.99 / (kSkinSlope * 120)},
        {"spiral mode widens a hard skin window",
         [](Parameters& p) { p.spiralMode = true; p.preserveSkinTones = true; p.skinToneFeather = 0.0f; p.twistLow = 100.0f; },
         0.99 / (1.5 * 100)},
        {"target layout uses the plan's edge slope",
         [](Parameters& p) { p.hueLayout = Complementary; p.preserveSkinTones = true; p.twistLow = 10.0f; },
         // 10 * (pi/2)/(14*0.65) = 1.73 is capped at 0.99
         0.99 / (0.99 + kSkinSlope * 10)},
        {"harmonies spread the fan over their spoke width",
         [](Parameters& p) { p.hueLayout = Triad; p.preserveSkinTones = true; p.fanHigh = 50.0f; },
         0.99 / (0.5 + kSkinSlope * 0.9228364 * 14 * 0.5)},
        {"named ranges use the widest enabled range",
         [](Parameters& p) {
             // Band 0 widened to 30 is the widest enabled band. Band 6 at 90 is wider but stays
             // disabled, so the fan spreads over 30.
             p.hueLayout = NamedHueRanges;
             p.namedHueRanges[0] = {true, 29.0f, 30.0f};
             p.namedHueRanges[5].enabled = true;
             p.namedHueRanges[6] = {false, 300.0f, 90.0f};
             p.preserveSkinTones = true;
             p.fanHigh = 50.0f;
         },
         0.99 / (0.5 + kSkinSlope * 0.9228364 * 30 * 0.5)},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parameters p;
        c.set(p);
        // Both the stored limit and a direct computeTurnLimit call are checked, so the builder
        // must store what computeTurnLimit gives for its own plan.
        const HueLayoutPlan plan = buildHueLayoutPlan(p);
        EXPECT_NEAR(plan.turnLimit, c.expected, 2e-6 * c.expected);
        EXPECT_NEAR(computeTurnLimit(p, plan), c.expected, 2e-6 * c.expected);
    }
}

TEST(HueLayoutPlanTest, TurnLimitScalesWithAGivenEdgeSlope) {
    Parameters p;
    p.hueLayout = Triad;
    p.preserveSkinTones = true;
    p.twistLow = 2.0f;
    HueLayoutPlan plan;
    // The plan's edge slope is set by hand to 0.1 so computeTurnLimit reads it directly. Twist 2
    // gives edge 0.2 plus protection 0.24, a sum of 0.44, below 0.99, so the limit is 1. Twist 20
    // gives edge 2.0, held to 0.99, plus protection 2.4.
    plan.maxEdgeSlope = 0.1f;
    // edge 2 * 0.1 = 0.2; protection 0.12 * 2 = 0.24
    EXPECT_NEAR(computeTurnLimit(p, plan), 0.99 / 0.99, 1e-7);
    p.twistLow = 20.0f;
    EXPECT_NEAR(computeTurnLimit(p, plan), 0.99 / (0.99 + 2.4), 1e-7);
}

// spiralStrengthLimit stays 1 outside spiral mode, without hue order, and for soft wide edges. It
// drops below 1 for steep edges: a range-limited rollback over a range of width 60 and feather
// 0.65 gives 2 / (90 / (60 × 0.65)) = 0.867.
TEST(HueLayoutPlanTest, SpiralStrengthLimit) {
    struct Case {
        const char* what;
        void (*set)(Parameters&);
        double expected;
    };
    // clang-format off
    const Case cases[] = {
        {"outside the spiral mode", [](Parameters& p) { p.hueLayout = Complementary; p.hueFeather = 0.01f; }, 1.0},
        {"spiral without hue order",
         [](Parameters& p) { p.spiralMode = true; p.preserveHueOrder = false; p.hueLayout = Complementary; p.hueFeather = 0.01f; }, 1.0},
        {"spiral, single range on all hues", [](Parameters& p) { p.spiralMode = true; }, 1.0},
        {"spiral, rollback limited to the range",
         [](Parameters& p) { p.spiralMode = true; p.corvaTargetHue = true; }, 2.0 / (90.0 / 60 / 0.65)},
        {"spiral, wide soft range needs no limit",
         [](Parameters& p) { p.spiralMode = true; p.corvaTargetHue = true; p.hueWidth = 180.0f; p.hueFeather = 1.0f; }, 1.0},
        {"spiral, complementary with slope (pi/2)/10",
         [](Parameters& p) { p.spiralMode = true; p.hueLayout = Complementary; p.harmonyHalfWidth = 10.0f; p.hueFeather = 1.0f; },
         2.0 / 9.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parameters p;
        c.set(p);
        // The limit is read from a freshly built plan and compared with an absolute tolerance of
        // 2e-6.
        EXPECT_NEAR(buildHueLayoutPlan(p).spiralStrengthLimit, c.expected, 2e-6);
    }
}

}  // namespace
}  // namespace varnel
