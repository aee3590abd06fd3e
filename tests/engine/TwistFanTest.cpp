// Saturation measure, Low/High and nine-point curves, and the monotone cubic
// pieces they are built from.
#include "engine/MonotoneCubic.h"
#include "engine/NinePointCurve.h"
#include "engine/SaturationMeasure.h"
#include "engine/TwistFan.h"

#include "tests/engine/ShapingReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace varnel {
namespace {

using testingReference::smoothstepD;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Sensitivity is held to 1..5 before dividing: 2 gives 0.2 / 2 = 0.1, 10 acts as 5 and gives 0.04,
// and 0.5 or -3 act as 1. NaN and both infinities also divide by 1.
TEST(SaturationMeasureTest, SensitivityDividesWithinOneToFive) {
    struct Case {
        float sensitivity;
        double expected;  // for the value 0.2
    };
    const Case cases[] = {
        {1.0f, 0.2}, {0.5f, 0.2}, {-3.0f, 0.2}, {2.0f, 0.1}, {10.0f, 0.04}, {kNaN, 0.2}, {kInf, 0.2}, {-kInf, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensitivity);
        Parameters p;
        p.saturationSensitivity = c.sensitivity;
        EXPECT_NEAR(divideBySensitivity(0.2f, p), c.expected, 1e-7);
    }
}

TEST(SaturationMeasureTest, ChromaAgainstALightnessReference) {
    struct Case {
        const char* what;
        float chroma, lightness, sensitivity, scale, floor;
        double expected;
    };
    // Saturation is chroma / (chroma + reference), where the reference is scale / sensitivity
    // times the lightness, raised to the floor. For example, 0.1 against 0.2 * 0.5 = 0.1 gives
    // 0.5, and 0.3 gives 0.3 / 0.4 = 0.75. Lightness 0.01, -1 or NaN uses the floor 0.035: 0.007 /
    // (0.007 + 0.007) = 0.5. The zero-floor and zero-scale rows expect 1e-5 in place of the zero.
    const Case cases[] = {
        {"no chroma", 0.0f, 0.5f, 1.0f, 0.2f, 0.035f, 0.0},
        {"negative chroma", -0.1f, 0.5f, 1.0f, 0.2f, 0.035f, 0.0},
        {"NaN chroma", kNaN, 0.5f, 1.0f, 0.2f, 0.035f, 0.0},
        {"chroma equal to the reference", 0.1f, 0.5f, 1.0f, 0.2f, 0.035f, 0.5},
        {"sensitivity below 1 acts as 1", 0.1f, 0.5f, 0.5f, 0.2f, 0.035f, 0.5},
        {"sensitivity 10 acts as 5", 0.1f, 0.5f, 10.0f, 0.2f, 0.035f, 0.1 / (0.1 + 0.04 * 0.5)},
        {"three times the reference", 0.3f, 0.5f, 1.0f, 0.2f, 0.035f, 0.75},
        {"dark colour: the floor", 0.007f, 0.01f, 1.0f, 0.2f, 0.035f, 0.5},
        {"negative lightness: the floor", 0.007f, -1.0f, 1.0f, 0.2f, 0.035f, 0.5},
        {"NaN lightness: the floor", 0.007f, kNaN, 1.0f, 0.2f, 0.035f, 0.5},
        {"zero floor", 0.00002f, 0.0f, 1.0f, 0.2f, 0.0f, 0.00002 / (0.00002 + 0.2 * 0.00001)},
        {"zero scale", 0.00001f, 1.0f, 1.0f, 0.0f, 0.035f, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parameters p;
        p.saturationSensitivity = c.sensitivity;
        p.saturationScale = c.scale;
        p.lightnessFloor = c.floor;
        EXPECT_NEAR(saturationFromChroma(c.chroma, c.lightness, p), c.expected, 1e-6);
    }
}

// Twist and fan get different amounts and signs on each side, so reading the wrong side or
// swapping twist with fan changes the expected number.
Parameters lowHighSettings() {
    Parameters p;  // pivot 0.48, anchors 0.14 and 0.76
    p.twistLow = -30.0f;
    p.twistHigh = 40.0f;
    p.fanLow = -10.0f;
    p.fanHigh = 20.0f;
    return p;
}

struct AmountCase {
    const char* what;
    void (*set)(Parameters&);
    float s, s2;
    // The expected fraction of the chosen side's twist and fan amounts, e.g. 0.5 half way from the
    // pivot to an anchor.
    double strength;  // share of the side's amounts
    bool lowSide;
};

void checkLowHigh(const AmountCase& c) {
    SCOPED_TRACE(c.what);
    Parameters p = lowHighSettings();
    // Each case's setter edits the shared settings before the amounts are computed.
    c.set(p);
    const TwistFanAmounts a = twistFanAmounts(c.s, c.s2, p);
    // Fan mode expects no twist and Twist mode expects no fan; otherwise the side's amount times
    // strength. The half-way high case gives 40 * 0.5 = 20 twist and 20 * 0.5 = 10 fan.
    const double twist = p.mode == Fan ? 0.0 : (c.lowSide ? p.twistLow : p.twistHigh) * c.strength;
    const double fan = p.mode == Twist ? 0.0 : (c.lowSide ? p.fanLow : p.fanHigh) * c.strength;
    EXPECT_NEAR(a.twist, twist, 1e-4);
    EXPECT_NEAR(a.fan, fan, 1e-4);
}

// No-op setter for cases that keep lowHighSettings as they are.
void keep(Parameters&) {}

// Strength is a smoothstep of how far s has gone from the pivot toward its anchor. High side:
// (0.62 - 0.48) / (0.76 - 0.48) = 0.5. Low side: (0.48 - 0.31) / (0.48 - 0.14) = 0.5. A shape k
// bends that fraction f to f / (k(1 - f) + f), with k held to 0.05..20 and NaN read as 0.05. The
// pivot itself counts as high side with strength 0.
TEST(TwistFanTest, LowHighAgainstInputSaturation) {
    // clang-format off
    const AmountCase cases[] = {
        {"at the pivot: high side, nothing", keep, 0.48f, 0.48f, 0.0, false},
        {"at the high anchor", keep, 0.76f, 0.76f, 1.0, false},
        {"beyond the high anchor", keep, 0.95f, 0.95f, 1.0, false},
        {"half way up", keep, 0.62f, 0.62f, 0.5, false},
        {"quarter way up", keep, 0.55f, 0.55f, smoothstepD(0.07 / 0.28), false},
        {"at the low anchor", keep, 0.14f, 0.14f, 1.0, true},
        {"no saturation", keep, 0.0f, 0.0f, 1.0, true},
        {"half way down", keep, 0.31f, 0.31f, 0.5, true},
        {"s2 is not read", keep, 0.31f, 0.9f, 0.5, true},
        {"NaN saturation: nothing", keep, kNaN, kNaN, 0.0, false},
        {"high shape 3 delays the rise", [](Parameters& p) { p.highShape = 3.0f; }, 0.62f, 0.62f,
         smoothstepD(0.5 / (3 * 0.5 + 0.5)), false},
        {"low shape 0.01 acts as 0.05", [](Parameters& p) { p.lowShape = 0.01f; }, 0.31f, 0.31f,
         smoothstepD(0.5 / (0.05 * 0.5 + 0.5)), true},
        {"shape 100 acts as 20", [](Parameters& p) { p.highShape = 100.0f; }, 0.62f, 0.62f,
         smoothstepD(0.5 / (20 * 0.5 + 0.5)), false},
        {"NaN shape acts as 0.05", [](Parameters& p) { p.highShape = kNaN; }, 0.62f, 0.62f,
         smoothstepD(0.5 / (0.05 * 0.5 + 0.5)), false},
        {"low anchor above the pivot is clamped below it",
         [](Parameters& p) { p.pivot = 0.5f; p.lowAnchor = 0.7f; }, 0.3f, 0.3f, 1.0, true},
        {"high anchor below the pivot is clamped above it",
         [](Parameters& p) { p.pivot = 0.5f; p.highAnchor = 0.2f; }, 0.6f, 0.6f, 1.0, false},
        {"pivot clamped to 0.999: 1 is on the high side", [](Parameters& p) { p.pivot = 1.5f; }, 1.0f, 1.0f,
         1.0, false},
        {"NaN pivot acts as 0.001", [](Parameters& p) { p.pivot = kNaN; }, 0.0005f, 0.0005f, 0.5, true},
        {"Fan mode has no twist", [](Parameters& p) { p.mode = Fan; }, 0.62f, 0.62f, 0.5, false},
        {"Twist mode has no fan", [](Parameters& p) { p.mode = Twist; }, 0.31f, 0.31f, 0.5, true},
        {"unknown curve type reads Low/High", [](Parameters& p) { p.curveMode = 7; }, 0.76f, 0.76f, 1.0, false},
    };
    // clang-format on
    for (const AmountCase& c : cases) checkLowHigh(c);
}

TEST(TwistFanTest, LowHighAgainstTheChangeOfSaturation) {
    // With this response the side comes from the sign of s2 - s and the strength from its size
    // over the change range. These rows imply a default range of 0.2: 0.4 to 0.5 is half, and 0.2
    // to 0.6 is over one range, so it is full.
    auto change = [](Parameters& p) { p.response = AddedRemovedSaturation; };
    // clang-format off
    const AmountCase cases[] = {
        {"no change: nothing", change, 0.4f, 0.4f, 0.0, false},
        {"added half a change range", change, 0.4f, 0.5f, 0.5, false},
        {"removed half a change range", change, 0.4f, 0.3f, 0.5, true},
        {"added two change ranges", change, 0.2f, 0.6f, 1.0, false},
        {"removed a full change range", change, 0.6f, 0.4f, 1.0, true},
        {"zero change range: any change is full",
         [](Parameters& p) { p.response = AddedRemovedSaturation; p.changeRange = 0.0f; }, 0.4f, 0.4001f, 1.0, false},
        {"the pivot does not matter",
         [](Parameters& p) { p.response = AddedRemovedSaturation; p.pivot = 0.9f; }, 0.1f, 0.2f, 0.5, false},
    };
    // clang-format on
    for (const AmountCase& c : cases) checkLowHigh(c);
}

// Curves at zero give their zero, sign and all, at every saturation; the
// grade then skips measuring it. Sides of opposite zeros keep each side's.
TEST(TwistFanTest, ZeroCurvesGiveTheirZeroAtEverySaturation) {
    // Named so the table rows show which zeros carry a sign.
    const float kMinusZero = -0.0f;
    struct Case {
        const char* what;
        std::int32_t mode;
        float low;  // twist and fan sides alike
        float high;
        // Expected result of twistFanAmountsAreConstant for these settings.
        bool constant;
        float saturation;
        float expected;  // twist and fan alike, compared bit for bit
    };
    // The pivot is 0.5: 0.2 reads the low side, 0.8 the high side.
    const Case cases[] = {
        {"zeros", TwistAndFan, 0.0f, 0.0f, true, 0.8f, 0.0f},
        {"minus zeros", TwistAndFan, kMinusZero, kMinusZero, true, 0.8f, kMinusZero},
        {"minus zeros, NaN measure", TwistAndFan, kMinusZero, kMinusZero, true, kNaN, kMinusZero},
        {"minus zeros, infinite measure", TwistAndFan, kMinusZero, kMinusZero, true, kInf, kMinusZero},
        {"opposite zeros, low side", TwistAndFan, 0.0f, kMinusZero, false, 0.2f, 0.0f},
        {"opposite zeros, high side", TwistAndFan, 0.0f, kMinusZero, false, 0.8f, kMinusZero},
        {"one side turns", TwistAndFan, 0.0f, 30.0f, false, 0.2f, 0.0f},
    };
    // Twist and fan share each side's value here. The settings count as constant only when both
    // sides are the same zero; opposite zeros or a non-zero side are not constant, yet each side
    // still returns its own zero.
    for (const Case& c : cases) {
        Parameters p;
        p.mode = c.mode;
        p.twistLow = p.fanLow = c.low;
        p.twistHigh = p.fanHigh = c.high;
        EXPECT_EQ(twistFanAmountsAreConstant(p), c.constant) << c.what;
        const TwistFanAmounts a = twistFanAmounts(c.saturation, c.saturation, p);
        // signbit checks the sign of zero, which the EXPECT_EQ below cannot see because 0.0 ==
        // -0.0.
        EXPECT_EQ(std::signbit(a.twist), std::signbit(c.expected)) << c.what;
        EXPECT_EQ(std::signbit(a.fan), std::signbit(c.expected)) << c.what;
        EXPECT_EQ(a.twist, c.expected) << c.what;
        EXPECT_EQ(a.fan, c.expected) << c.what;
    }

    // Only the curves in use count, and the nine-point curves never do.
    Parameters p;
    // A non-zero twist with only fan in use still counts as constant and yields no twist.
    p.twistLow = 10.0f;
    p.mode = Fan;
    EXPECT_TRUE(twistFanAmountsAreConstant(p));
    EXPECT_EQ(twistFanAmounts(0.2f, 0.2f, p).twist, 0.0f);
    p.mode = Twist;
    EXPECT_FALSE(twistFanAmountsAreConstant(p));
    // Back to defaults, where every Low/High amount is zero, so only the nine-point mode makes the
    // result false.
    p = Parameters{};
    p.curveMode = NinePoints;
    EXPECT_FALSE(twistFanAmountsAreConstant(p));
}

TEST(TwistFanTest, NinePointAmounts) {
    Parameters p;
    p.curveMode = NinePoints;
    p.interpolation = Linear;
    for (int i = 0; i < kCurvePointCount; ++i) {
        // Point i holds 10i for twist and -5i for fan, so position p in 0..1 reads 80p and -40p on
        // straight runs.
        p.twistPoints[i] = 10.0f * i;
        p.fanPoints[i] = -5.0f * i;
    }
    p.twistPoints[4] = 30.0f;  // the middle point, also read as is here
    // Input response reads position s: 0.5 lands on the middle point, giving the stored 30 and fan
    // -20; 1.0 lands on the last point, giving 80.
    TwistFanAmounts a = twistFanAmounts(0.5f, 0.5f, p);
    EXPECT_NEAR(a.twist, 30.0, 1e-5);
    EXPECT_NEAR(a.fan, -20.0, 1e-5);
    a = twistFanAmounts(1.0f, 1.0f, p);
    EXPECT_NEAR(a.twist, 80.0, 1e-5);

    // Change response: the middle point means no change and reads 0.
    p.response = AddedRemovedSaturation;
    a = twistFanAmounts(0.4f, 0.4f, p);
    // Exactly zero, with no interpolation error, even though the stored middle is 30.
    EXPECT_EQ(a.twist, 0.0f);
    EXPECT_EQ(a.fan, 0.0f);
    // A change of half a change range is position 0.75: point 6.
    a = twistFanAmounts(0.4f, 0.5f, p);
    // The change of 0.1 over twice the range 0.2 adds 0.25 to the middle 0.5. Position 0.75 times
    // 8 segments is point 6: twist 60, fan -30.
    EXPECT_NEAR(a.twist, 60.0, 1e-4);
    EXPECT_NEAR(a.fan, -30.0, 1e-4);
    // Changes beyond one change range read the end points.
    a = twistFanAmounts(0.2f, 0.9f, p);
    // A rise of 0.7 would put the position at 2.25, which is held to 1 and reads the last point; a
    // fall of 0.7 is held to 0 and reads point 0.
    EXPECT_NEAR(a.twist, 80.0, 1e-5);
    a = twistFanAmounts(0.9f, 0.2f, p);
    EXPECT_NEAR(a.twist, 0.0, 1e-5);

    p.mode = Fan;
    // The mode also zeroes the unused amount for nine-point curves.
    EXPECT_EQ(twistFanAmounts(0.4f, 0.5f, p).twist, 0.0f);
    p.mode = Twist;
    EXPECT_EQ(twistFanAmounts(0.4f, 0.5f, p).fan, 0.0f);
}

TEST(NinePointCurveTest, LinearSegments) {
    const float points[kCurvePointCount] = {0, 10, 20, 30, 40, 50, 60, 70, 200};
    struct Case {
        const char* what;
        float x;
        bool centreZero;
        double expected;
    };
    // Position x * 8 gives the segment and the fraction within it: 0.5625 * 8 = 4.5, half way
    // between 40 and 50, so 45. With centre zero, the middle point is read as 0, so 4.5 gives 25
    // and 3.5 gives (30 + 0) / 2 = 15.
    const Case cases[] = {
        {"first point", 0.0f, false, 0},
        {"between points 4 and 5", 0.5625f, false, 45},
        {"last point", 1.0f, false, 200},
        {"just below 1 stays in the last segment", 0.999f, false, 70 + 130 * (0.999 * 8 - 7)},
        {"below 0 reads the first point", -1.0f, false, 0},
        {"above 1 reads the last point", 2.0f, false, 200},
        {"NaN reads the first point", kNaN, false, 0},
        {"centre zero: the middle reads 0", 0.5f, true, 0},
        {"centre zero: between the middle and point 5", 0.5625f, true, 25},
        {"centre zero: between points 3 and the middle", 0.4375f, true, 15},
        {"centre zero: other points as stored", 0.25f, true, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(ninePointCurve(points, c.x, Linear, c.centreZero), c.expected, 2e-4);
    }
}

TEST(NinePointCurveTest, SmoothCurveNeverOvershootsAPoint) {
    const float points[kCurvePointCount] = {0, 10, 10, 0, 0, -5, 20, 20, 3};
    // Segment 1 is flat; segment 0 has tangents 10 (end) and 0 (flat neighbour).
    EXPECT_NEAR(ninePointCurve(points, 0.1875f, Smooth, false), 10.0, 1e-5);
    // At t = 0.5 the Hermite form gives 0 + 10 * 0.5 for the rise, plus 0.25 * (0.5 * 10 - 0.5 *
    // 0) for the tangents, so 6.25.
    EXPECT_NEAR(ninePointCurve(points, 0.0625f, Smooth, false), 10 * 0.5 + 0.25 * 0.5 * 10, 1e-5);
    // Segment 2 falls from a flat top to a flat bottom: a plain smoothstep.
    EXPECT_NEAR(ninePointCurve(points, 0.3125f, Smooth, false), 5.0, 1e-5);
    for (int k = 0; k <= 8000; ++k) {
        const float x = k / 8000.0f;
        // The segment index for x; the min keeps x = 1 in segment 7 rather than past the last
        // point.
        const int i = std::min(7, static_cast<int>(x * 8));
        const float v = ninePointCurve(points, x, Smooth, false);
        SCOPED_TRACE(x);
        // ASSERT stops at the first failing sample instead of reporting thousands.
        ASSERT_GE(v, std::min(points[i], points[i + 1]));
        ASSERT_LE(v, std::max(points[i], points[i + 1]));
    }
}

TEST(NinePointCurveTest, SmoothCurveOfMonotoneDataIsMonotoneAndMeetsEveryPoint) {
    const float rising[kCurvePointCount] = {0, 1, 4, 9, 16, 25, 36, 49, 64};
    // Flat runs next to jumps check that a flat neighbour holds the curve level instead of letting
    // it dip or overshoot.
    const float step[kCurvePointCount] = {-40, -40, -40, -39, 100, 100, 101, 150, 150};
    for (const float* points : {rising, step}) {
        float previous = -std::numeric_limits<float>::infinity();
        for (int k = 0; k <= 8000; ++k) {
            const float x = k / 8000.0f;
            const float v = ninePointCurve(points, x, Smooth, false);
            ASSERT_GE(v, previous) << x;
            previous = v;
            if (k % 1000 == 0) {
                // Every 1000th sample is at a multiple of 1/8, which is exactly point k / 1000.
                ASSERT_NEAR(v, points[k / 1000], 1e-4) << x;
            }
        }
    }
}

TEST(NinePointCurveTest, SmoothCurveOfEvenlySpacedDataIsLinear) {
    // Equal secants give tangents equal to the secant: the cubic is a line.
    const float points[kCurvePointCount] = {-40, -30, -20, -10, 0, 10, 20, 30, 40};
    for (float x : {0.03f, 0.2f, 0.49f, 0.77f, 0.97f}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(ninePointCurve(points, x, Smooth, false), -40 + 80 * x, 1e-4);
        // Any interpolation value other than Linear is smooth.
        EXPECT_NEAR(ninePointCurve(points, x, 5, false), -40 + 80 * x, 1e-4);
    }
}

TEST(NinePointCurveTest, SmoothCentreZeroUsesZeroForTheMiddleTangents) {
    // Stored middle 30 is read as 0: segment 3 runs 10 -> 0 and segment 4
    // 0 -> 10, a local minimum with a flat tangent at the middle.
    const float points[kCurvePointCount] = {20, 20, 20, 10, 30, 10, 20, 20, 20};
    // The middle reads exactly 0 although 30 is stored there.
    EXPECT_NEAR(ninePointCurve(points, 0.5f, Smooth, true), 0.0, 1e-6);
    // Segment 4 at t = 0.5: tangent 0 at the minimum, 10 (harmonic mean of
    // 10 and 10) at point 5.
    EXPECT_NEAR(ninePointCurve(points, 0.5625f, Smooth, true), 5.0 - 0.25 * 0.5 * 10, 1e-5);
    // Segment 2 (20 -> 10) with its right neighbour 0: tangent at point 3 is
    // the harmonic mean of -10 and -10.
    const double m1 = -10.0;
    const double t = 0.5;
    // Points 20, 20, 20 to the left give a flat start tangent. With m1 = -10 the value is 20 - 5 +
    // 0.25 * (0 + 5) = 16.25.
    const double expected = 20 + (-10) * (3 - 2 * t) * t * t + t * (1 - t) * ((1 - t) * 0 - t * m1);
    EXPECT_NEAR(ninePointCurve(points, 0.3125f, Smooth, true), expected, 1e-5);
}

TEST(MonotoneCubicTest, HermiteSegment) {
    struct Case {
        const char* what;
        float p0, p1, m0, m1, t;
        double expected;
    };
    // The result is held between p0 and p1. In the lower-end row, 1 - 0.5 + 0.25 * (0.5 * 10) =
    // 1.75 is cut to 1; in the undershoot row, 1 - 0.5 + 0.25 * (-5) = -0.75 is cut to 0. With
    // flat tangents, (3 - 0.5) * 0.0625 = 0.15625.
    const Case cases[] = {
        {"start", 2, 7, 3, -1, 0, 2},
        {"end", 2, 7, 3, -1, 1, 7},
        {"flat tangents: a smoothstep", 0, 10, 0, 0, 0.25f, 10 * 0.15625},
        {"tangents equal to the secant: a line", 1, 3, 2, 2, 0.3f, 1.6},
        {"overshoot is clamped to the upper end", 0, 1, 10, 0, 0.5f, 1},
        {"overshoot is clamped to the lower end", 1, 0, 10, 0, 0.5f, 1},
        {"undershoot is clamped", 1, 0, 0, 10, 0.5f, 0},
        {"falling with flat tangents", 10, 0, 0, 0, 0.5f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(hermiteSegment(c.p0, c.p1, c.m0, c.m1, c.t), c.expected, 1e-5);
    }
}

TEST(MonotoneCubicTest, HermiteSegmentSquaresTBeforeScalingTheRise) {
    // v = p0 + (p1 - p0)(3 - 2t) t^2 + t(1 - t)((1 - t) m0 - t m1) in single
    // precision, t^2 being one factor; tangents that keep v inside the ends.
    const float p0 = 0.3f, p1 = 2.7f, m0 = 1.1f, m1 = 3.3f;
    for (int i = 0; i <= 256; ++i) {
        const float t = static_cast<float>(i) / 256.0f;
        // The same formula in float, grouped as the comment above states, so EXPECT_EQ can demand
        // identical bits. Because p0 < p1 here, fmax then fmin gives the clamp into [p0, p1].
        const float v = p0 + (p1 - p0) * (3.0f - 2.0f * t) * (t * t) + t * (1.0f - t) * ((1.0f - t) * m0 - t * m1);
        EXPECT_EQ(hermiteSegment(p0, p1, m0, m1, t), std::fmin(std::fmax(v, p0), p1)) << "t " << t;
    }
}

TEST(MonotoneCubicTest, TangentIsTheHarmonicMeanOfSecantsOfOneSign) {
    struct Case {
        float left, right;
        double expected;
    };
    // The harmonic mean 2ab / (a + b): 1 and 3 give 6 / 4 = 1.5. Secants of opposite sign, a zero
    // secant or a NaN secant give tangent 0.
    const Case cases[] = {
        {1, 3, 1.5}, {-1, -3, -1.5}, {2, 2, 2}, {1, -1, 0}, {0, 5, 0}, {5, 0, 0}, {kNaN, 1, 0}, {1, kNaN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.right);
        EXPECT_NEAR(monotoneTangent(c.left, c.right), c.expected, 1e-6);
    }
}

}  // namespace
}  // namespace varnel
