// Isolated pixels: imaginary colours (a cone response at or below 0) are not
// graded, the grade fades in near that boundary without touching any colour
// of the Rec.2020 or ACES AP1 gamut, and in the two log encodings a graded
// or previewed channel never ends below 0 or its own input. Rows of real pixels that once
// came back as single-pixel spikes stay finite, bounded and continuous.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "GradeTestSupport.h"
#include "LogToePreviewCases.h"

namespace {

using namespace varnel::test;
using varnel::detail::logToeFloor;
using varnel::detail::realColourShare;

// A channel this far from the median of itself and its two neighbours is a spike.
constexpr float kSpikeDistance = 0.15f;

float channel(Float3 c, int i) { return i == 0 ? c.x : (i == 1 ? c.y : c.z); }

Float3 lmsOf(Float3 encoded, int kind) {
    return varnel::linearRec709ToLms(varnel::workingToLinearRec709(varnel::decodeToLinear(encoded, kind), kind));
}

bool hasNonPositiveResponse(Float3 lms) { return !(lms.x > 0.0f && lms.y > 0.0f && lms.z > 0.0f); }

float median3(float a, float b, float c) { return std::max(std::min(a, b), std::min(std::max(a, b), c)); }

// Grades a row of neighbouring pixels. Each output is finite; in the log
// kinds no channel in working linear lies below min(0, that channel of the
// decoded input); and no output channel is a spike among its neighbours.
std::vector<Float3> expectBoundedAndContinuous(const std::vector<Float3>& row, const Parameters& p) {
    const int kind = p.inputSpace;
    std::vector<Float3> out;
    for (const Float3& in : row) out.push_back(grade(in, p));
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE("pixel " + std::to_string(i));
        EXPECT_TRUE(varnel::isFinite(out[i]));
        if (varnel::isLogEncodedKind(kind)) {
            const Float3 decodedIn = varnel::decodeToLinear(row[i], kind);
            const Float3 decodedOut = varnel::decodeToLinear(out[i], kind);
            for (int c = 0; c < 3; ++c) {
                const float floor = std::min(0.0f, channel(decodedIn, c));
                EXPECT_GE(channel(decodedOut, c), floor - 1e-6f * std::fabs(floor)) << "channel " << c;
            }
        }
        if (i == 0 || i + 1 == row.size()) continue;
        for (int c = 0; c < 3; ++c) {
            const float m = median3(channel(out[i - 1], c), channel(out[i], c), channel(out[i + 1], c));
            EXPECT_LE(std::fabs(channel(out[i], c) - m), kSpikeDistance) << "channel " << c;
        }
    }
    return out;
}

// ---- Share of the grade from the cone responses ----

TEST(RealColourShare, NoneForAResponseAtOrBelowZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Float3 cases[] = {{3.823f, -0.04712f, 61.95f}, {0.0f, 1.0f, 1.0f},    {1.0f, -0.0f, 1.0f},
                            {1.0f, 1.0f, -1e-30f},       {-1.0f, -2.0f, -3.0f}, {nan, 1.0f, 1.0f}};
    for (const Float3& lms : cases) {
        EXPECT_EQ(realColourShare(lms), 0.0f) << lms.x << " " << lms.y << " " << lms.z;
    }
}

TEST(RealColourShare, FullForEveryColourOfRec2020AndAp1) {
    // The share is least at a primary of a gamut; mixes and scales of the
    // primaries, from near black to far above white, all get the full grade.
    const float levels[] = {0.0f, 0.001f, 0.1f, 0.5f, 1.0f, 30.0f};
    for (int kind : {varnel::LinearRec2020, varnel::AcesCg}) {
        for (float r : levels)
            for (float g : levels)
                for (float b : levels) {
                    if (r == 0.0f && g == 0.0f && b == 0.0f) continue;
                    const Float3 lms = lmsOf(Float3{r, g, b}, kind);
                    EXPECT_EQ(realColourShare(lms), 1.0f) << "kind " << kind << ": " << r << " " << g << " " << b;
                }
    }
}

TEST(RealColourShare, RisesSmoothlyFromTheBoundary) {
    // lms (t, 1, 1): the least response's share of the three is t / (t + 2).
    float previous = 0.0f;
    const float step = 0.0005f;
    for (float t = 0.0f; t < 0.1f; t += step) {
        const float share = realColourShare(Float3{t, 1.0f, 1.0f});
        SCOPED_TRACE(t);
        EXPECT_GE(share, previous);
        // smoothstep rises at most 1.5 per unit of its argument, here
        // (t / (t + 2)) / 0.02, which rises at most 1 / 0.04 per unit of t.
        EXPECT_LE(share - previous, 1.5f * step / 0.04f + 1e-6f);
        if (t / (t + 2.0f) >= 0.0201f) {
            EXPECT_EQ(share, 1.0f);
        }
        previous = share;
    }
    EXPECT_EQ(previous, 1.0f);
}

// ---- Imaginary colours in the grade ----

TEST(GradePixelImaginary, IsNotGradedButStillCleaned) {
    // A Linear Rec.709 colour of L 0.5, C 0.8 at hue 31 has a negative cone
    // response.
    Parameters p;
    p.inputSpace = varnel::LinearRec709;
    p.saturationGain = 8.0f;
    p.twistLow = p.twistHigh = 60.0f;
    fullStrengthCurve(p);
    const Float3 in = pixelFromOklch(0.5f, 0.8f, 31.0, p.inputSpace);
    ASSERT_TRUE(hasNonPositiveResponse(lmsOf(in, p.inputSpace)));
    EXPECT_TRUE(sameBits(grade(in, p), in));
    // The rollback build's defaults leave it alone too.
    Parameters rollback = rollbackBuild();
    rollback.inputSpace = varnel::LinearRec709;
    EXPECT_TRUE(sameBits(grade(in, rollback), in));
    // Full Clean Blacks at every brightness: the grey of its luminance.
    p.cleanBlacks = 1.0f;
    p.cleanBlacksEnd = 1.0f;
    p.cleanBlacksFeather = 0.00001f;
    const Float3 out = grade(in, p);
    EXPECT_EQ(out.x, out.y);
    EXPECT_EQ(out.y, out.z);
    EXPECT_NEAR(out.x, referenceLuminance(in), 1e-5);
}

TEST(GradePixelImaginary, ChartRowAcrossTheRollbackSpike) {
    // Nine neighbours of one row of the renderer's chart read as DaVinci
    // Intermediate; the fourth had come back with green at -21.98 under the
    // rollback build's defaults. The first four have a negative m response
    // and come back as they are; the grade fades in over the next ones.
    const std::vector<Float3> row = {
        {0.826502442f, 0.519100606f, 0.976128995f}, {0.828484595f, 0.518329859f, 0.974225938f},
        {0.830458105f, 0.517561793f, 0.972311437f}, {0.832422793f, 0.516796649f, 0.970385969f},
        {0.834378958f, 0.516034126f, 0.968449175f}, {0.836325884f, 0.515274882f, 0.966501415f},
        {0.838263929f, 0.514518738f, 0.964542329f}, {0.840193748f, 0.513765156f, 0.962572634f},
        {0.842114508f, 0.513014853f, 0.960591733f}};
    const Parameters p = rollbackBuild();
    ASSERT_EQ(p.inputSpace, varnel::DaVinciWideGamutIntermediate);
    const std::vector<Float3> out = expectBoundedAndContinuous(row, p);
    int untouched = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (!hasNonPositiveResponse(lmsOf(row[i], p.inputSpace))) continue;
        EXPECT_TRUE(sameBits(out[i], row[i])) << "pixel " << i;
        ++untouched;
    }
    EXPECT_EQ(untouched, 4);
    EXPECT_FALSE(sameBits(out.back(), row.back())) << "the real end of the row is graded";
}

// ---- The floor of the log toe ----

TEST(LogToeFloor, HoldsAChannelAtZeroOrItsOwnNegativeInput) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float graded, input, expected;
    } cases[] = {{0.5f, 0.2f, 0.5f},       {-0.1f, 0.3f, 0.0f},  {-0.1f, -0.05f, -0.05f},
                 {-0.01f, -0.05f, -0.01f}, {-25.0f, 0.0f, 0.0f}, {3.0f, -1.0f, 3.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(logToeFloor(c.graded, c.input), c.expected) << c.graded << " " << c.input;
    }
    // Values at or above the floor keep their bits, -0 included; NaN passes.
    EXPECT_TRUE(std::signbit(logToeFloor(-0.0f, 0.3f)));
    EXPECT_TRUE(std::isnan(logToeFloor(nan, 0.3f)));
}

TEST(GradePixelLogToe, TwistedBrightOrangeStaysAtTheEncodedZero) {
    // A bright orange of a photograph in DaVinci Intermediate (decoded about
    // 20 x reference white) gets a twist of 28.5 and a fan of 19 degrees from
    // twistHigh 30 and fanHigh 20; turned out of the working gamut, its blue
    // came back as a code of -19.99. Its neighbours here are the same colour
    // at lower saturation, mixed toward the grey of its codes.
    Parameters p;
    p.twistHigh = 30.0f;
    p.fanHigh = 20.0f;
    ASSERT_EQ(p.inputSpace, varnel::DaVinciWideGamutIntermediate);
    const Float3 orange{0.91373f, 0.58824f, 0.42745f};
    const float grey = (orange.x + orange.y + orange.z) / 3.0f;
    std::vector<Float3> row;
    for (float f = 0.5f; f < 1.0f; f += 0.05f)
        row.push_back({grey + f * (orange.x - grey), grey + f * (orange.y - grey), grey + f * (orange.z - grey)});
    row.push_back(orange);
    const std::vector<Float3> out = expectBoundedAndContinuous(row, p);
    EXPECT_EQ(out.back().z, 0.0f);
    EXPECT_GT(out.front().z, 0.3f) << "the least saturated neighbour stays inside the gamut";
}

TEST(GradePixelLogToe, AcesCctRowTurnedOutOfAp1) {
    // A row of the chart read as ACEScct, twistHigh 40: the turn takes blue
    // below 0 in AP1 over the first pixels, which came back far below the
    // encoded zero (-7.06 to -1.63). Graded as ACEScg from the same linear
    // values, the result is the same except that the channels below their
    // floor are held there.
    const std::vector<Float3> row = {
        {0.92526722f, 0.833729386f, 0.65568769f},   {0.924410284f, 0.83411938f, 0.655595779f},
        {0.923549891f, 0.834509552f, 0.655511379f}, {0.922685862f, 0.834899783f, 0.655434549f},
        {0.921817422f, 0.835290432f, 0.655365407f}, {0.920946062f, 0.83568114f, 0.655303836f},
        {0.920070648f, 0.836071849f, 0.655249774f}, {0.919191658f, 0.836462796f, 0.655203581f}};
    Parameters p;
    p.inputSpace = varnel::AcesCct;
    p.twistHigh = 40.0f;
    Parameters linear = p;
    linear.inputSpace = varnel::AcesCg;
    const std::vector<Float3> out = expectBoundedAndContinuous(row, p);
    int held = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Float3 decoded = varnel::decodeToLinear(row[i], varnel::AcesCct);
        const Float3 free = grade(decoded, linear);
        const Float3 got = varnel::decodeToLinear(out[i], varnel::AcesCct);
        for (int c = 0; c < 3; ++c) {
            const float floor = std::min(0.0f, channel(decoded, c));
            held += channel(free, c) < floor;
            const float expected = std::max(channel(free, c), floor);
            EXPECT_NEAR(channel(got, c), expected, 1e-5f * std::fabs(expected) + 1e-7f)
                << "pixel " << i << " channel " << c;
        }
    }
    EXPECT_EQ(held, 4);
}

// ---- The floor of the log toe in the selection preview ----

TEST(GradePixelLogToe, PreviewOfAnImaginaryColourIsHeldAtTheFloor) {
    // Not graded, the colour previews as the grey of its Oklab lightness,
    // which is negative: far below black until it is held, channel by
    // channel, at min(0, its decoded input) in working linear.
    for (const ImaginaryPreviewCase& c : kImaginaryPreviewCases) {
        SCOPED_TRACE(c.name);
        const Float3 lab = oklabOf(c.pixel, c.kind);
        ASSERT_TRUE(hasNonPositiveResponse(lmsOf(c.pixel, c.kind)));
        ASSERT_LT(lab.x, 0.0f);
        const Float3 grey = varnel::oklabToWorkingLinear(Float3{lab.x, 0.0f, 0.0f}, c.kind);
        const Float3 decoded = varnel::decodeToLinear(c.pixel, c.kind);
        float held[3];
        int heldChannels = 0;
        for (int i = 0; i < 3; ++i) {
            const float floor = std::min(0.0f, channel(decoded, i));
            held[i] = std::max(channel(grey, i), floor);
            heldChannels += channel(grey, i) < floor;
        }
        EXPECT_EQ(heldChannels, c.heldChannels);
        const Float3 expected = varnel::encodeFromLinear(Float3{held[0], held[1], held[2]}, c.kind);
        for (varnel::EffectBuild build :
             {varnel::EffectBuild::HueTwist, varnel::EffectBuild::Rollback, varnel::EffectBuild::Spiral}) {
            const Float3 out = grade(c.pixel, previewOfBuild(build, c.kind));
            EXPECT_TRUE(sameBits(out, expected))
                << "build " << static_cast<int>(build) << ": " << out.x << " " << out.y << " " << out.z;
        }
    }
    // The DaVinci pixel of the first case comes out at the encoded zero.
    const Float3 out = grade(kImaginaryPreviewCases[0].pixel,
                             previewOfBuild(varnel::EffectBuild::HueTwist, varnel::DaVinciWideGamutIntermediate));
    EXPECT_TRUE(sameBits(out, Float3{0.0f, 0.0f, 0.0f}));
}

TEST(GradePixelLogToe, OrdinaryPreviewKeepsEveryBit) {
    // Colours in and beyond the feather of a hue range keep their lightness
    // and hue with the chroma scaled by the range's weight, bit for bit, also
    // where a channel lies below 0 but above its own input.
    int belowZero = 0;
    for (const OrdinaryPreviewCase& c : kOrdinaryPreviewCases) {
        SCOPED_TRACE(c.name);
        const Parameters p = redRangePreview(c.kind);
        const Float3 in = ordinaryPreviewPixel(c);
        const Float3 lab = oklabOf(in, c.kind);
        const float weight =
            varnel::affectedColorWeight(varnel::detail::hueDegrees(lab.y, lab.z), p, varnel::buildHueLayoutPlan(p));
        ASSERT_LT(weight, 1.0f);
        const Float3 scaled = varnel::oklabToWorkingLinear(Float3{lab.x, lab.y * weight, lab.z * weight}, c.kind);
        EXPECT_TRUE(sameBits(grade(in, p), varnel::encodeFromLinear(scaled, c.kind)));
        for (int i = 0; i < 3; ++i) belowZero += channel(scaled, i) < 0.0f;
    }
    EXPECT_EQ(belowZero, 3) << "green and blue of the first AP1 red, blue of the second";
}

}  // namespace
