// Weight of a brightness inside the "Reduce Saturation in Range" range.
#include "engine/BrightnessRangeWeight.h"

#include "tests/engine/ShapingReference.h"

#include <gtest/gtest.h>

#include <limits>

namespace varnel {
namespace {

using testingReference::smoothstepD;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(BrightnessRangeWeightTest, WeightAcrossTheRange) {
    struct Case {
        const char* what;
        float low, high, feather, brightness;
        double expected;
    };
    const Case cases[] = {
        {"below the range", 0.25f, 0.75f, 0.1f, 0.2f, 0.0},
        {"at the dark edge", 0.25f, 0.75f, 0.1f, 0.25f, 0.0},
        {"quarter into the dark fade", 0.25f, 0.75f, 0.1f, 0.275f, smoothstepD(0.25)},
        {"half way up the dark fade", 0.25f, 0.75f, 0.1f, 0.30f, 0.5},
        {"one feather in", 0.25f, 0.75f, 0.1f, 0.35f, 1.0},
        {"middle", 0.25f, 0.75f, 0.1f, 0.5f, 1.0},
        {"one feather from the bright edge", 0.25f, 0.75f, 0.1f, 0.65f, 1.0},
        {"half way down the bright fade", 0.25f, 0.75f, 0.1f, 0.70f, 0.5},
        {"at the bright edge", 0.25f, 0.75f, 0.1f, 0.75f, 0.0},
        {"above the range", 0.25f, 0.75f, 0.1f, 0.9f, 0.0},
        {"edges in reverse order", 0.75f, 0.25f, 0.1f, 0.30f, 0.5},
        {"edges in reverse order, middle", 0.75f, 0.25f, 0.1f, 0.5f, 1.0},
        {"feather 0.4 is cut to half the range", 0.25f, 0.75f, 0.4f, 0.375f, 0.5},
        {"cut feather meets in the middle", 0.25f, 0.75f, 0.4f, 0.5f, 1.0},
        {"equal edges: nothing at the edge", 0.5f, 0.5f, 0.1f, 0.5f, 0.0},
        {"equal edges: nothing beside", 0.5f, 0.5f, 0.1f, 0.45f, 0.0},
        {"zero feather is a step", 0.25f, 0.75f, 0.0f, 0.26f, 1.0},
        {"NaN feather is a step", 0.25f, 0.75f, kNaN, 0.74f, 1.0},
        {"edges clamped to 0..1: at 0", -0.5f, 1.5f, 0.1f, 0.0f, 0.0},
        {"edges clamped to 0..1: near 0", -0.5f, 1.5f, 0.1f, 0.05f, 0.5},
        {"edges clamped to 0..1: at 1", -0.5f, 1.5f, 0.1f, 1.0f, 0.0},
        {"NaN brightness", 0.25f, 0.75f, 0.1f, kNaN, 0.0},
        {"NaN edge leaves an empty range", kNaN, 0.75f, 0.1f, 0.5f, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Parameters p;
        p.rangeDesaturationLow = c.low;
        p.rangeDesaturationHigh = c.high;
        p.rangeDesaturationFeather = c.feather;
        EXPECT_NEAR(brightnessRangeWeight(c.brightness, p), c.expected, 1e-5);
    }
}

TEST(BrightnessRangeWeightTest, StaysWithinZeroAndOne) {
    Parameters p;
    p.rangeDesaturationLow = 0.3f;
    p.rangeDesaturationHigh = 0.4f;
    p.rangeDesaturationFeather = 1.0f;
    for (int i = -10; i <= 110; ++i) {
        const float w = brightnessRangeWeight(i / 100.0f, p);
        ASSERT_GE(w, 0.0f);
        ASSERT_LE(w, 1.0f);
    }
    // The two fades meet at the centre, where the weight reaches 1.
    EXPECT_NEAR(brightnessRangeWeight(0.35f, p), 1.0, 1e-5);
}

}  // namespace
}  // namespace varnel
