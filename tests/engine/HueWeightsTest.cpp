// Protection windows, the single-range match, the layout weight and pull, and
// the selection preview weight.
#include "engine/HueLayoutPlan.h"
#include "engine/HueProtection.h"
#include "engine/HueWeights.h"

#include "tests/engine/ShapingReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace varnel {
namespace {

using testingReference::smoothstepD;
using testingReference::smootherstepD;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const double kPi = 3.14159265358979323846;

TEST(HueProtectionTest, FactorAroundAProtectedHue) {
    struct Case {
        const char* what;
        float hue, centre, halfWidth, feather;
        double expected;
    };
    // With half width 25 and feather 0.5, the inner 12.5 degrees are core (factor 0) and the outer
    // 12.5 are feather, where the factor is smoothstep((distance - 12.5) / 12.5); from 25 degrees
    // on it is 1. Hue 65 is 20 away, giving smoothstep(0.6). A feather of 1, or anything above it,
    // makes the whole half width feather, so 57.5 (12.5 away) gives 0.5.
    const Case cases[] = {
        {"at the lower edge", 20.0f, 45.0f, 25.0f, 0.5f, 1.0},
        {"at the upper edge", 70.0f, 45.0f, 25.0f, 0.5f, 1.0},
        {"outside", 100.0f, 45.0f, 25.0f, 0.5f, 1.0},
        {"at the centre", 45.0f, 45.0f, 25.0f, 0.5f, 0.0},
        {"in the core", 52.0f, 45.0f, 25.0f, 0.5f, 0.0},
        {"in the feather", 65.0f, 45.0f, 25.0f, 0.5f, smoothstepD((20 - 12.5) / 12.5)},
        {"in the feather, below", 30.0f, 45.0f, 25.0f, 0.5f, smoothstepD((15 - 12.5) / 12.5)},
        {"hard window", 69.9f, 45.0f, 25.0f, 0.0f, 0.0},
        {"NaN feather is a hard window", 60.0f, 45.0f, 25.0f, kNaN, 0.0},
        {"full feather rises from the centre", 57.5f, 45.0f, 25.0f, 1.0f, 0.5},
        {"full feather at the centre", 45.0f, 45.0f, 25.0f, 1.0f, 0.0},
        {"feather above 1 acts as 1", 57.5f, 45.0f, 25.0f, 3.0f, 0.5},
        {"across the seam", -170.0f, 170.0f, 25.0f, 0.5f, smoothstepD((20 - 12.5) / 12.5)},
        {"across the seam, other way", 170.0f, -170.0f, 25.0f, 0.5f, smoothstepD((20 - 12.5) / 12.5)},
    };
    // Distances go round the circle: -170 and 170 are 20 degrees apart, like the in-feather case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(hueProtectionFactor(c.hue, c.centre, c.halfWidth, c.feather), c.expected, 1e-6);
    }
}

TEST(HueProtectionTest, SkinTonesAreCentredOn45WithAClampedWidth) {
    struct Case {
        float hue, width, fraction;
        double expected;
    };
    // The hue is measured from 45, the width is clamped to [1, 90] and the third value is the
    // feather fraction. With width 200, hue 125 (80 away) is still inside and 136 (91 away) is
    // out. With width 0, hue 46 already sits on the edge.
    const Case cases[] = {
        {65.0f, 25.0f, 0.5f, smoothstepD(0.6)},
        {45.0f, 25.0f, 0.5f, 0.0},
        {125.0f, 200.0f, 0.0f, 0.0},  // width 90: 80 degrees away is inside
        {136.0f, 200.0f, 0.0f, 1.0},
        {45.5f, 0.0f, 0.0f, 0.0},  // width 1
        {46.0f, 0.0f, 0.0f, 1.0},
        {-30.0f, 25.0f, 0.5f, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hue << " " << c.width);
        EXPECT_NEAR(skinToneFactor(c.hue, c.width, c.fraction), c.expected, 1e-6);
    }
}

TEST(HueProtectionTest, HaloAroundAProtection) {
    struct Case {
        const char* what;
        float hue, halfWidth, floor;
        double expected;
    };
    // A half width of 170 leaves only 10 of the halo's 45 degrees before the opposite hue, so the
    // rise is cut short to smootherstep(10/45).
    const double narrowReach = smootherstepD(10.0 / 45.0);  // width 170: 10 degrees of halo
    // Inside the protection and at its edge the halo is the floor. Beyond the edge it rises as
    // floor + (1 - floor) * smootherstep(distance past the edge / 45): 92.5 is 22.5 past 70,
    // giving 0.8 * smootherstep(0.5) + 0.2. For the wide case, 175 degrees away is half way
    // through its 10 degrees and expects half the cut-short rise.
    const Case cases[] = {
        {"inside: the floor", 50.0f, 25.0f, 0.2f, 0.2},
        {"at the protection edge", 70.0f, 25.0f, 0.2f, 0.2},
        {"half way out", 92.5f, 25.0f, 0.2f, 0.8 * smootherstepD(0.5) + 0.2},
        {"the full 45 degrees out", 115.0f, 25.0f, 0.2f, 1.0},
        {"beyond", 160.0f, 25.0f, 0.2f, 1.0},
        {"below the centre", -2.5f, 25.0f, 0.2f, 0.8 * smootherstepD(0.5) + 0.2},
        {"wide protection: half way", 45.0f + 175.0f, 170.0f, 0.2f, narrowReach * 0.8 * 0.5 + 0.2},
        {"wide protection: opposite hue", 45.0f + 180.0f, 170.0f, 0.2f, narrowReach * 0.8 + 0.2},
        {"floor 1", 100.0f, 25.0f, 1.0f, 1.0},
        {"floor 1, inside", 45.0f, 25.0f, 1.0f, 1.0},
        {"floor 1, wide", 225.0f, 170.0f, 1.0f, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(protectionHalo(c.hue, 45.0f, c.halfWidth, c.floor), c.expected, 1e-6);
    }
    // Even at the opposite hue the cut-short rise stays below 0.99.
    EXPECT_LT(narrowReach * 0.8 + 0.2, 0.99);  // a wide protection's halo never reaches 1
}

TEST(HueWeightsTest, SelectedRangeMatch) {
    struct Case {
        const char* what;
        float centre, width, feather, hue;
        double delta, halfWidth, featherWidth, weight;
    };
    // Delta is the hue minus the centre, wrapped into [-180, 180]: 10 - 350 gives 20, and a centre
    // of 765 acts as 45. The half width is the width clamped to [0.1, 180], and the feather width
    // is the feather times the half width (0.6 for a zero feather here). The weight is 1 in the
    // core (21 for 60 and 0.65), then 0.5 cos(pi (|delta| - core) / featherWidth) + 0.5 out to the
    // edge, and 0 beyond it.
    const Case cases[] = {
        {"across the seam", 350.0f, 60.0f, 0.65f, 10.0f, 20, 60, 39, 1.0},
        {"in the feather", 350.0f, 60.0f, 0.65f, 30.0f, 40, 60, 39, 0.5 * std::cos(kPi * (40 - 21) / 39.0) + 0.5},
        {"exactly at the edge", 45.0f, 60.0f, 0.65f, 105.0f, 60, 60, 39, 0.0},
        {"exactly at the lower edge", 45.0f, 60.0f, 0.65f, -15.0f, -60, 60, 39, 0.0},
        {"outside", 45.0f, 60.0f, 0.65f, -100.0f, -145, 60, 39, 0.0},
        {"full feather, half way", 45.0f, 60.0f, 1.0f, 75.0f, 30, 60, 60, 0.5},
        {"centre beyond one turn", 765.0f, 60.0f, 0.65f, 45.0f, 0, 60, 39, 1.0},
        {"negative centre", -190.0f, 30.0f, 0.5f, -170.0f, 20, 30, 15, 0.5 * std::cos(kPi * 5 / 15.0) + 0.5},
        {"zero width", 45.0f, 0.0f, 0.65f, 45.0f, 0, 0.1, 0.065, 1.0},
        {"zero width, 0.1 away", 45.0f, 0.0f, 0.65f, 45.1f, 0.1, 0.1, 0.065, 0.0},
        {"zero feather", 45.0f, 60.0f, 0.0f, 104.0f, 59, 60, 0.6, 1.0},
        {"width above 180", 0.0f, 400.0f, 0.5f, 180.0f, 180, 180, 90, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parameters p;
        p.hueCenter = c.centre;
        p.hueWidth = c.width;
        p.hueFeather = c.feather;
        const HueRangeMatch m = matchSelectedHueRange(c.hue, p);
        EXPECT_NEAR(m.delta, c.delta, 1e-4);
        EXPECT_NEAR(m.halfWidth, c.halfWidth, 1e-5);
        EXPECT_NEAR(m.featherWidth, c.featherWidth, 1e-5);
        EXPECT_NEAR(m.weight, c.weight, 1e-5);
    }
}

// The pull of one target on a hue d degrees from its centre, half width w.
double pullD(double d, double w) {
    // r is d as a fraction of the half width, so the pull is 0 at the centre and at the edge and
    // carries the sign of d.
    const double r = d / w;
    return d * (1 - r * r) * (1 - r * r);
}
// 0 in the core, rising toward 1 at the edge.
double edgeFactorD(double d, double w, double f) {
    // x counts how far past the core (w - f) the hue lies, in feather widths, giving 0 in the
    // core, 0.5 half way through the feather and 1 at the edge.
    const double x = std::max(0.0, (std::fabs(d) - (w - f)) / f);
    return 0.5 - 0.5 * std::cos(kPi * x);
}

TEST(HueWeightsTest, LayoutWeightOfOneTarget) {
    HueLayoutPlan plan;
    addHueTarget(plan, 30.0f, 20.0f, 0.5f);  // core 10, feather 10
    measureTargetEdges(plan);
    struct Case {
        const char* what;
        float hue;
        double weight, pull;
    };
    // The weight is 1 - edgeFactor. Hue 45 is 15 from 30, half way through the 10-degree feather,
    // so it gets 0.5, as 15 does below. At the edge (50) the weight and the pull both fall to 0.
    const Case cases[] = {
        {"centre", 30.0f, 1.0, 0.0},
        {"core", 35.0f, 1.0, pullD(5, 20)},
        {"core, below", 25.0f, 1.0, pullD(-5, 20)},
        {"feather", 45.0f, 1.0 - edgeFactorD(15, 20, 10), pullD(15, 20)},
        {"feather, below", 15.0f, 0.5, pullD(-15, 20)},
        {"edge", 50.0f, 0.0, 0.0},
        {"outside", -100.0f, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TargetWeight w = hueLayoutWeight(c.hue, plan);
        EXPECT_NEAR(w.weight, c.weight, 1e-6);
        EXPECT_NEAR(w.pull, c.pull, 1e-5);
    }
}

TEST(HueWeightsTest, EmptyPlanTargetsNothing) {
    const HueLayoutPlan plan;
    for (float hue : {-180.0f, 0.0f, 45.0f, 179.0f}) {
        const TargetWeight w = hueLayoutWeight(hue, plan);
        EXPECT_EQ(w.weight, 0.0f);
        EXPECT_EQ(w.pull, 0.0f);
    }
}

TEST(HueWeightsTest, OverlappingFeathersCombineLikeIndependentProbabilities) {
    HueLayoutPlan plan;
    addHueTarget(plan, 0.0f, 20.0f, 1.0f);
    addHueTarget(plan, 20.0f, 20.0f, 1.0f);
    measureTargetEdges(plan);
    // With the two feathers overlapping, the norm is 0.5, and the pull expectations below scale
    // the summed pulls by it.
    ASSERT_EQ(plan.overlapNorm, 0.5f);

    // Half way between the centres each factor is 0.5 and the pulls cancel.
    TargetWeight w = hueLayoutWeight(10.0f, plan);
    EXPECT_NEAR(w.weight, 0.75, 1e-6);
    EXPECT_NEAR(w.pull, 0.0, 1e-5);

    w = hueLayoutWeight(5.0f, plan);
    // Weights combine as 1 minus the product of the targets' edge factors. The full feathers leave
    // no core, so both factors are nonzero at hue 5.
    EXPECT_NEAR(w.weight, 1.0 - edgeFactorD(5, 20, 20) * edgeFactorD(-15, 20, 20), 1e-6);
    EXPECT_NEAR(w.pull, 0.5 * (pullD(5, 20) + pullD(-15, 20)), 1e-5);
}

TEST(HueWeightsTest, TargetAcrossTheSeam) {
    HueLayoutPlan plan;
    addHueTarget(plan, 175.0f, 20.0f, 0.5f);
    measureTargetEdges(plan);
    // -175 lies 10 degrees past 175 across the seam, at the edge of the 10-degree core, so the
    // weight is 1 and the pull is that of distance 10.
    const TargetWeight w = hueLayoutWeight(-175.0f, plan);
    EXPECT_NEAR(w.weight, 1.0, 1e-6);
    EXPECT_NEAR(w.pull, pullD(10, 20), 1e-5);
}

TEST(HueWeightsTest, ACorruptCountReadsOnlyTheEightTargets) {
    Parameters p;
    p.hueLayout = NamedHueRanges;
    for (HueBand& band : p.namedHueRanges) band.enabled = true;
    HueLayoutPlan plan = buildHueLayoutPlan(p);
    const TargetWeight expected = hueLayoutWeight(50.0f, plan);
    // With all named ranges enabled the plan holds eight targets. An oversized count must read no
    // further than those, and a negative one reads none.
    plan.count = 1000;
    const TargetWeight w = hueLayoutWeight(50.0f, plan);
    EXPECT_EQ(w.weight, expected.weight);
    EXPECT_EQ(w.pull, expected.pull);
    plan.count = -3;
    EXPECT_EQ(hueLayoutWeight(50.0f, plan).weight, 0.0f);
}

TEST(HueWeightsTest, AffectedColorWeight) {
    struct Case {
        const char* what;
        void (*set)(Parameters&);
        float hue;
        double expected;
    };
    // Default range: centre 45, half width 60, feather 39 (core 21).
    const double rangeAt75 = 0.5 * std::cos(kPi * (30 - 21) / 39.0) + 0.5;
    // clang-format off
    const Case cases[] = {
        {"gain acts on every hue", [](Parameters& p) { p.saturationGain = 2.0f; p.hueRange = SelectedHueRange; }, -135.0f, 1.0},
        {"NaN gain acts on every hue", [](Parameters& p) { p.saturationGain = kNaN; p.hueLayout = Triad; }, -10.0f, 1.0},
        {"rollback builds ignore the gain",
         [](Parameters& p) { p.rollbackVariant = true; p.saturationGain = 2.0f; p.corvaEnabled = true; p.corvaTargetHue = true; },
         -135.0f, 0.0},
        {"twist on all hues", [](Parameters&) {}, -135.0f, 1.0},
        {"twist on the selected range", [](Parameters& p) { p.hueRange = SelectedHueRange; }, 75.0f, rangeAt75},
        {"fan only: the range", [](Parameters& p) { p.mode = Fan; }, -135.0f, 0.0},
        {"fan only: range core", [](Parameters& p) { p.mode = Fan; }, 45.0f, 1.0},
        {"rollback on all hues", [](Parameters& p) { p.mode = Fan; p.corvaEnabled = true; }, -135.0f, 1.0},
        {"rollback in the range", [](Parameters& p) { p.mode = Fan; p.corvaEnabled = true; p.corvaTargetHue = true; }, 75.0f, rangeAt75},
        {"rollback build, twist settings are not its own",
         [](Parameters& p) { p.rollbackVariant = true; p.corvaEnabled = true; p.corvaTargetHue = true; }, 75.0f, rangeAt75},
        {"named ranges, none enabled", [](Parameters& p) { p.hueLayout = NamedHueRanges; }, 29.0f, 0.0},
        {"named range core", [](Parameters& p) { p.hueLayout = NamedHueRanges; p.namedHueRanges[0].enabled = true; }, 29.0f, 1.0},
        {"named range feather",
         [](Parameters& p) { p.hueLayout = NamedHueRanges; p.namedHueRanges[0].enabled = true; p.hueFeather = 1.0f; },
         38.0f, 1.0 - edgeFactorD(9, 18, 18)},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parameters p;
        // Each case starts from default Parameters and applies its setter before the plan is
        // built, so the plan matches the settings.
        c.set(p);
        const HueLayoutPlan plan = buildHueLayoutPlan(p);
        // A saturation gain, even a NaN one, weights every hue 1 unless rollbackVariant is set, in
        // which case the case expects 0. A selected range gives the raised-cosine weight, and Fan
        // mode alone falls back to the default range. The first named range has its core at 29;
        // with feather 1, hue 38 is 9 from its centre at half width and feather 18.
        EXPECT_NEAR(affectedColorWeight(c.hue, p, plan), c.expected, 1e-5);
    }
}

}  // namespace
}  // namespace varnel
