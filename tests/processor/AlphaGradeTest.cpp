// gradeRgba: one source pixel graded with its alpha convention, the rule the
// CPU rows and the GPU kernel share.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/AlphaGrade.h"
#include "tests/processor/ProbeHarness.h"

namespace varnel::test {
namespace {

using varnel::Float3;
using varnel::Parameters;
using varnel::Rgba;

bool sameBits(const Rgba& a, const Rgba& b) { return std::memcmp(&a, &b, sizeof(Rgba)) == 0; }
bool sameBits(const Float3& a, const Float3& b) { return std::memcmp(&a, &b, sizeof(Float3)) == 0; }

Parameters twistSettings() { return buildSettings()[0].settings; }

// A colour the twist changes in every channel.
const Float3 kColour{0.6f, 0.3f, 0.2f};

// The value as the compiler cannot know it. It would otherwise fold the
// grade of a constant colour at build time, with powers rounded otherwise
// than the C library's on some platforms, and compare that with a grade run
// at run time.
template <class T>
T atRunTime(T value) {
    asm volatile("" : : "g"(&value) : "memory");
    return value;
}

Float3 grade(Float3 c, const Parameters& p) {
    return varnel::gradePixel(atRunTime(c), p, varnel::buildHueLayoutPlan(p));
}

Rgba gradeRgba(Rgba c, const Parameters& p, bool premultiplied) {
    return varnel::gradeRgba(atRunTime(c), p, varnel::buildHueLayoutPlan(p), premultiplied);
}

class AlphaGradeTest : public testing::Test {
protected:
    void SetUp() override {
        const Float3 g = grade(kColour, settings_);
        ASSERT_TRUE(g.x != kColour.x && g.y != kColour.y && g.z != kColour.z) << "the twist must act on the colour";
    }
    Parameters settings_ = twistSettings();
};

TEST_F(AlphaGradeTest, StraightPixelsGradeTheirColourAndKeepAnyAlpha) {
    const Float3 g = grade(kColour, settings_);
    for (float alpha : {1.0f, 0.5f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const Rgba out = gradeRgba(Rgba{kColour.x, kColour.y, kColour.z, alpha}, settings_, false);
        const Rgba expected{g.x, g.y, g.z, alpha};
        EXPECT_TRUE(sameBits(out, expected)) << "alpha " << alpha;
    }
}

TEST_F(AlphaGradeTest, PremultipliedWithAlphaOneIsGradedAsStraight) {
    const Rgba in{kColour.x, kColour.y, kColour.z, 1.0f};
    EXPECT_TRUE(sameBits(gradeRgba(in, settings_, true), gradeRgba(in, settings_, false)));
}

TEST_F(AlphaGradeTest, PremultipliedColourIsGradedUnpremultipliedAndPremultipliedAgain) {
    const float a = 0.25f;  // a power of two: c * a / a is exactly c
    const Rgba in{kColour.x * a, kColour.y * a, kColour.z * a, a};
    const Float3 g = grade(kColour, settings_);
    const Rgba expected{g.x * a, g.y * a, g.z * a, a};
    EXPECT_TRUE(sameBits(gradeRgba(in, settings_, true), expected));
}

TEST_F(AlphaGradeTest, PremultipliedPixelsThatCannotBeUnpremultipliedKeepTheirValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float floor = 1e-12f;  // single precision 9.99999996e-13
    for (float alpha : {0.0f, -0.0f, floor, std::nextafter(floor, 0.0f), -0.5f, nan, inf, -inf}) {
        const Rgba in{0.2f, 0.1f, 0.05f, alpha};
        EXPECT_TRUE(sameBits(gradeRgba(in, settings_, true), in)) << "alpha " << alpha;
    }
}

TEST_F(AlphaGradeTest, AlphaJustAboveTheFloorIsGraded) {
    const float a = std::nextafter(1e-12f, 1.0f);
    const Rgba in{kColour.x * a, kColour.y * a, kColour.z * a, a};
    const Float3 g = grade(Float3{in.r / a, in.g / a, in.b / a}, settings_);
    const Rgba expected{g.x * a, g.y * a, g.z * a, a};
    const Rgba out = gradeRgba(in, settings_, true);
    EXPECT_TRUE(sameBits(out, expected));
    EXPECT_FALSE(sameBits(out, in));
}

TEST_F(AlphaGradeTest, UnchangedColourKeepsThePremultipliedBitsRatherThanTheRoundTrip) {
    Parameters passThrough = settings_;
    passThrough.mix = 0.0f;
    const float a = 0.3f;
    // A red whose division by a and multiplication back does not round-trip.
    float red = 0.1f;
    while ((red / a) * a == red) red = std::nextafter(red, 1.0f);
    const Rgba in{red, 0.05f, 0.02f, a};
    const Float3 quotient{in.r / a, in.g / a, in.b / a};
    ASSERT_TRUE(sameBits(grade(quotient, passThrough), quotient)) << "mix 0 must leave the colour unchanged";
    EXPECT_TRUE(sameBits(gradeRgba(in, passThrough, true), in));
}

TEST_F(AlphaGradeTest, NonFiniteColourKeepsItsValues) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Rgba& in : {Rgba{nan, 0.1f, 0.1f, 0.5f}, Rgba{0.1f, inf, 0.1f, 0.5f}, Rgba{0.1f, 0.1f, -inf, 0.5f}}) {
        EXPECT_TRUE(sameBits(gradeRgba(in, settings_, true), in));
    }
}

TEST_F(AlphaGradeTest, GradedColourThatOverflowsWhenPremultipliedKeepsTheSource) {
    // Alpha above 1 is no premultiplied alpha a host should send, but it must
    // not turn a finite pixel into an infinite one.
    // The twist lifts the blue code of this cyan above 1.
    const float a = 3.4e38f;
    const Rgba in{0.1f * a, 0.9f * a, 1.0f * a, a};
    const Float3 g = grade(Float3{in.r / a, in.g / a, in.b / a}, settings_);
    ASSERT_TRUE(std::isinf(g.x * a) || std::isinf(g.y * a) || std::isinf(g.z * a))
        << "the graded colour must overflow when multiplied by " << a;
    EXPECT_TRUE(sameBits(gradeRgba(in, settings_, true), in));
}

}  // namespace
}  // namespace varnel::test
