// Easing functions, the NaN-safe clamp and hue wrapping.
#include "engine/Clamp.h"
#include "engine/Finite.h"
#include "engine/HueMath.h"
#include "engine/Shaping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace varnel {
namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

struct UnaryCase {
    float x;
    double expected;
};

TEST(ShapingTest, SmoothstepIsACubicEaseClampedToTheUnitInterval) {
    const UnaryCase cases[] = {
        {-1.0f, 0.0}, {0.0f, 0.0}, {0.25f, 0.0625 * 2.5}, {0.5f, 0.5},  {0.75f, 0.5625 * 1.5},
        {1.0f, 1.0},  {2.0f, 1.0}, {kNaN, 0.0},           {-kInf, 0.0}, {kInf, 1.0},
    };
    for (const UnaryCase& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(smoothstep(c.x), c.expected, 1e-7);
    }
}

TEST(ShapingTest, SmootherstepIsAQuinticEaseClampedToTheUnitInterval) {
    // 6a^5 - 15a^4 + 10a^3
    auto quintic = [](double a) { return 6 * std::pow(a, 5) - 15 * std::pow(a, 4) + 10 * a * a * a; };
    const UnaryCase cases[] = {
        {-0.5f, 0.0}, {0.0f, 0.0}, {0.25f, quintic(0.25)}, {0.5f, 0.5}, {0.9f, quintic(0.9)}, {1.0f, 1.0},
        {3.0f, 1.0},  {kNaN, 0.0},
    };
    for (const UnaryCase& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(smootherstep(c.x), c.expected, 1e-6);
    }
}

TEST(ShapingTest, SmoothRampStartsAtTheEdgeAndSpansTheWidth) {
    struct Case {
        const char* what;
        float x, edge, width;
        double expected;
    };
    const Case cases[] = {
        {"below the edge", 0.05f, 0.1f, 0.1f, 0.0},
        {"half way", 0.15f, 0.1f, 0.1f, 0.5},
        {"past the width", 0.3f, 0.1f, 0.1f, 1.0},
        {"negative edge counts as 0", 0.05f, -0.5f, 0.1f, 0.5},
        {"NaN edge counts as 0", 0.05f, kNaN, 0.1f, 0.5},
        {"zero width is a step: at the edge", 0.1f, 0.1f, 0.0f, 0.0},
        {"zero width is a step: just above", 0.1001f, 0.1f, 0.0f, 1.0},
        {"negative width is a step too", 0.1001f, 0.1f, -1.0f, 1.0},
        {"NaN width is a step", 0.2f, 0.1f, kNaN, 1.0},
        {"NaN value", kNaN, 0.1f, 0.1f, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(smoothRamp(c.x, c.edge, c.width), c.expected, 1e-6);
    }
}

TEST(ShapingTest, ClampSendsNaNToTheLowerBound) {
    EXPECT_EQ(clampf(kNaN, 0.1f, 180.0f), 0.1f);
    EXPECT_EQ(clampf(-5.0f, 0.1f, 180.0f), 0.1f);
    EXPECT_EQ(clampf(500.0f, 0.1f, 180.0f), 180.0f);
    EXPECT_EQ(clampf(42.0f, 0.1f, 180.0f), 42.0f);
    EXPECT_EQ(clampf(kInf, 0.0f, 1.0f), 1.0f);
}

TEST(ShapingTest, FiniteMeansWithinTheFloatRange) {
    EXPECT_TRUE(isFinite(0.0f));
    EXPECT_TRUE(isFinite(-3.4028235e38f));
    EXPECT_TRUE(isFinite(std::numeric_limits<float>::denorm_min()));
    EXPECT_FALSE(isFinite(kNaN));
    EXPECT_FALSE(isFinite(kInf));
    EXPECT_FALSE(isFinite(-kInf));
}

TEST(HueMathTest, WrapHue180ReducesAnyAngleIntoTheHalfOpenTurn) {
    const UnaryCase cases[] = {
        {0.0f, 0.0},      {179.0f, 179.0},  {180.0f, 180.0}, {-180.0f, 180.0}, {-179.5f, -179.5},
        {190.0f, -170.0}, {-190.0f, 170.0}, {359.0f, -1.0},  {361.0f, 1.0},    {540.0f, 180.0},
        {-540.0f, 180.0}, {720.0f, 0.0},    {-725.0f, -5.0}, {1e9f, -80.0},  // 1e9 = 2777777 * 360 + 280
    };
    for (const UnaryCase& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(wrapHue180(c.x), c.expected, 1e-4);
    }
    EXPECT_TRUE(std::isnan(wrapHue180(kNaN)));
}

TEST(HueMathTest, WrapHueOnceTakesOneStepOnly) {
    EXPECT_EQ(wrapHueOnce(-180.0f), 180.0f);
    EXPECT_EQ(wrapHueOnce(180.0f), 180.0f);
    EXPECT_EQ(wrapHueOnce(180.5f), -179.5f);
    EXPECT_EQ(wrapHueOnce(-340.0f), 20.0f);
    EXPECT_EQ(wrapHueOnce(10.0f), 10.0f);
    // Not reduced further: inputs are differences of hues within one turn.
    EXPECT_EQ(wrapHueOnce(600.0f), 240.0f);
}

}  // namespace
}  // namespace varnel
