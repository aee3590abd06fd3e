/*
 * Tests the spiral curve, which maps a chroma at one lightness and hue to a chroma ratio and a hue
 * turn, and its helpers turnEase and rollbackSpan. Start, peak and span chromas come from the
 * reference chroma at lightness 0.6 and hue 200 through the curveTest helpers, and most cases
 * place a chroma as a multiple of those. Some tests check behaviour: identity below the start,
 * continuity at the peak, a byte-identical match with rollbackCurve, sweep sign and clamped
 * settings. Others rebuild a formula step by step in single precision and demand exact equality,
 * so any reordering of float operations in the engine breaks them.
 */
#include "engine/SpiralCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/ReferenceChroma.h"
#include "engine/RollbackCurve.h"
#include "engine/Shaping.h"
#include "tests/engine/CurveTestSupport.h"

namespace varnel {
namespace {

// earlyTurnAsWritten and outputChroma read these constants directly, so every call they are
// compared with must pass the same lightness and hue.
constexpr float kLightness = 0.6f;
constexpr float kHue = 200.0f;

using curveTest::Chromas;
using curveTest::spiralBuildSettings;

// The chromas are derived from the reference chroma with the settings' onset and crest, so
// changing either setting moves the start and the peak.
Chromas chromasOf(const Parameters& p, float lightness, float hue) {
    return curveTest::chromasFor(referenceChromaAt(lightness, hue, p), p.corvaOnset, p.corvaCrest);
}

// The product is taken in double so that comparisons against peakOutput measure the output chroma
// itself, not the ratio.
double outputChroma(float chroma, const Parameters& p) {
    return static_cast<double>(spiralCurve(chroma, kLightness, kHue, p).chromaRatio) * chroma;
}

TEST(TurnEase, IsSmoothstepWithoutTheSoftStart) {
    Parameters p;
    p.smoothCorvaTurn = false;
    // Without the soft start the match is exact, even outside [0, 1], where both ends clamp.
    for (float x = -0.5f; x <= 1.5f; x += 0.05f) EXPECT_EQ(turnEase(x, p), smoothstep(x)) << x;
}

// The soft start follows smootherstep up to 0.2 and is exactly smoothstep from 0.5 on; the
// monotonic sweep over [0, 1] covers the handover in between.
TEST(TurnEase, SoftStartHandsOverToSmoothstepByTheMiddle) {
    Parameters p;
    for (float x = 0.0f; x <= 0.2f; x += 0.02f) EXPECT_FLOAT_EQ(turnEase(x, p), smootherstep(x)) << x;
    for (float x = 0.5f; x <= 1.0f; x += 0.05f) EXPECT_EQ(turnEase(x, p), smoothstep(x)) << x;
    float previous = 0.0f;
    for (float x = 0.0f; x <= 1.0f; x += 0.01f) {
        EXPECT_GE(turnEase(x, p), previous) << x;
        previous = turnEase(x, p);
    }
}

TEST(RollbackSpan, IsTheSpanOverTightnessWithoutTheSoftFloor) {
    Parameters p = spiralBuildSettings();
    p.smoothCorvaTurn = false;
    // The expected 0.04 / 2 is the span over the build's Tightness of 2; a Tightness of 0 is
    // raised to 0.1, so 0.04 becomes 0.4.
    EXPECT_EQ(rollbackSpan(0.04f, kLightness, p), 0.04f / 2.0f);
    p.corvaReturn = 0.0f;  // at least 0.1
    EXPECT_EQ(rollbackSpan(0.04f, kLightness, p), 0.04f / 0.1f);
}

TEST(RollbackSpan, SoftFloorGrowsWithTheSweep) {
    Parameters p = spiralBuildSettings();
    // A sweep of 0 makes both terms of the floor d zero, so d = 0, the knee width is 0 and the
    // plain span / Tightness is kept.
    p.corvaCurl = 0.0f;  // no sweep, no floor
    EXPECT_EQ(rollbackSpan(0.01f, kLightness, p), 0.01f / 2.0f);
    // The sweep is capped at 180 here. For span 0.001, s = 0.0005, and the floor is max(min(0.001,
    // 0.18), 0.35 x 0.0016) = 0.001; s lies below the knee, so the result is exactly d, and it can
    // never exceed d + d/8.
    p.corvaCurl = 900.0f;
    // A short span is raised to about the floor d, never below it.
    const float span = 0.001f;
    const double sOverTight = span / 2.0;
    // These are the odds start/(1 - start) and peak/(1 - peak) for the build's onset 0.2 and crest
    // 0.4.
    const double s = 0.2 / 0.8, pk = 0.4 / 0.6;
    const double peakChroma = span * pk / (pk - s);
    const double floor = std::fmax(std::fmin(2 * sOverTight, kLightness * 180.0 / 600.0), 0.35 * peakChroma);
    EXPECT_GE(rollbackSpan(span, kLightness, p), floor * (1 - 1e-6));
    EXPECT_LE(rollbackSpan(span, kLightness, p), floor * 1.125 * (1 + 1e-6));
    // The floor grows with the peak chroma too (0.35 u at a sweep of 180 or
    // more), so only a span that is long against its peak is kept as it is.
    p.corvaReturn = 1.0f;
    // Span 10 with Tightness 1: s = 10, the floor is max(min(20, 0.18), 0.35 x 16) = 5.6 and the
    // knee reaches only 6.3, so 10 comes back unchanged.
    EXPECT_EQ(rollbackSpan(10.0f, kLightness, p), 10.0f);
    // With Tightness 2, s = 5 lies inside the knee: k = (5 - 5.6 + 0.7) / 1.4 ≈ 0.071 gives 0.7 x
    // 0.0051 + 5.6 ≈ 5.604, within 1% of the floor.
    p.corvaReturn = 2.0f;
    const double peakFloor = 0.35 * 10.0 * pk / (pk - s);
    EXPECT_GE(rollbackSpan(10.0f, kLightness, p), peakFloor * (1 - 1e-6));
    EXPECT_LE(rollbackSpan(10.0f, kLightness, p), peakFloor * 1.01);
}

// The turn span with its soft floor, step by step in single precision, the
// knee's square taken as one factor: S = e x clamp(...)^2 + d.
float rollbackSpanAsWritten(float span, float lightness, const Parameters& p) {
    // Tightness is held to [0.1, 8], so neither a zero nor a huge setting can blow up or collapse
    // the span.
    float s = span / std::fmin(std::fmax(p.corvaReturn, 0.1f), 8.0f);
    // Only the first 180 degrees of sweep raise the floor; larger sweeps give the same d.
    const float t = std::fmin(std::fabs(p.corvaCurl), 180.0f);
    const float lf = std::fmax(lightness, std::fmax(0.00001f, p.lightnessFloor));
    // The onset is kept below 0.998 and the crest at least 0.001 above it, capped at 0.999. This
    // keeps both 1 - x denominators and the difference of odds positive.
    const float start = std::fmin(std::fmax(p.corvaOnset, 0.0f), 0.998f);
    const float peak = std::fmin(std::fmax(p.corvaCrest, start + 0.001f), 0.999f);
    // u is the span scaled by odds(peak) / (odds(peak) - odds(start)): 0.001 x 0.667 / 0.417 =
    // 0.0016 for the build's settings.
    const float u = span * (peak / (1.0f - peak)) / (peak / (1.0f - peak) - start / (1.0f - start));
    const float d = std::fmax(std::fmin(2.0f * s, lf * t / 600.0f), 0.35f * u * t / 180.0f);
    const float e = 0.125f * d;
    // The knee runs from d - e to d + e. At s = d + e, k = 1 gives s itself, and at or below d -
    // e, k = 0 gives d, so the span is bent smoothly onto its floor without a jump.
    if (e > 0.0f && e + d > s) {
        const float k = std::fmin(std::fmax((s - d + e) / (2.0f * e), 0.0f), 1.0f);
        s = e * (k * k) + d;
    }
    return s;
}

TEST(RollbackSpan, SoftFloorKneeFollowsTheFormulaInSinglePrecision) {
    // Spans and Tightness around the floor d, so that S = A / Tightness
    // falls inside its knee for a part of them.
    Parameters p = spiralBuildSettings();
    // The float steps accumulate rounding, but each value is fed to both sides, so exact equality
    // still holds.
    for (float tightness = 1.2f; tightness <= 2.4f; tightness += 0.01f) {
        for (float sweep : {10.0f, 60.0f, 900.0f}) {
            p.corvaReturn = tightness;
            p.corvaCurl = sweep;
            for (float span = 0.005f; span < 0.6f; span *= 1.05f) {
                EXPECT_EQ(rollbackSpan(span, kLightness, p), rollbackSpanAsWritten(span, kLightness, p))
                    << "tightness " << tightness << " sweep " << sweep << " span " << span;
            }
        }
    }
}

TEST(SpiralCurve, LeavesColoursBelowTheStartAlone) {
    const Parameters p = spiralBuildSettings();
    const Chromas at = chromasOf(p, kLightness, kHue);
    for (double k : {0.0, 0.5, 0.999}) {
        // Below the start chroma the ratio must be exactly 1 and the turn exactly 0, not merely
        // close.
        const RollbackSample s = spiralCurve(static_cast<float>(k * at.start), kLightness, kHue, p);
        EXPECT_EQ(s.chromaRatio, 1.0f);
        EXPECT_EQ(s.hueTurn, 0.0f);
    }
}

TEST(SpiralCurve, RollbackCurveHandsOverToItInTheSpiralMode) {
    const Parameters p = spiralBuildSettings();
    const Chromas at = chromasOf(p, kLightness, kHue);
    for (double k : {0.5, 1.2, 3.0, 9.0}) {
        const float c = static_cast<float>(k * at.peak);
        const RollbackSample a = rollbackCurve(c, kLightness, kHue, p);
        const RollbackSample b = spiralCurve(c, kLightness, kHue, p);
        // memcmp also tells apart -0 from +0 and differing NaN bits, which EXPECT_EQ on the fields
        // would not.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    }
}

TEST(SpiralCurve, JoinsTheRisingPartAtThePeak) {
    const Parameters p = spiralBuildSettings();
    const Chromas at = chromasOf(p, kLightness, kHue);
    const float u = static_cast<float>(at.peak);
    // The largest float just under the peak and the peak itself must give the same output chroma
    // and nearly the same turn, so there is no jump where the rising part ends.
    const RollbackSample below = spiralCurve(std::nextafter(u, 0.0f), kLightness, kHue, p);
    const RollbackSample atPeak = spiralCurve(u, kLightness, kHue, p);
    EXPECT_NEAR(atPeak.chromaRatio * u, at.peakOutput(), 1e-5 * at.peakOutput());
    EXPECT_NEAR(below.chromaRatio * u, at.peakOutput(), 1e-5 * at.peakOutput());
    EXPECT_NEAR(below.hueTurn, atPeak.hueTurn, 1e-3f);
}

TEST(SpiralCurve, InnerTurnKeepsOneMinusTheReturnDepth) {
    // With a sweep of 360 the turn reaches 180 degrees halfway through the
    // turn span past the peak: turnEase(0.5) = 0.5.
    for (float depth : {0.75f, 0.5f, 0.3f}) {
        for (bool smooth : {true, false}) {
            Parameters p = spiralBuildSettings();
            p.corvaCurl = 360.0f;
            p.corvaFold = depth;
            p.smoothCorvaTurn = smooth;
            const Chromas at = chromasOf(p, kLightness, kHue);
            const float turnSpan = rollbackSpan(static_cast<float>(at.span()), kLightness, p);
            // Here past = turnSpan, so the ease input past / (past + turnSpan) is 0.5 and a sweep
            // of 360 turns exactly 180 degrees, the inner turn.
            const float c = static_cast<float>(at.peak + turnSpan);
            EXPECT_NEAR(outputChroma(c, p), (1.0 - depth) * at.peakOutput(), 1e-4 * at.peakOutput())
                << "depth " << depth << " smooth " << smooth;
        }
    }
}

TEST(SpiralCurve, WindsOutwardAgainPastTheInnerTurn) {
    Parameters p = spiralBuildSettings();
    p.corvaCurl = 1080.0f;
    const Chromas at = chromasOf(p, kLightness, kHue);
    double smallest = 1e9, last = 0;
    for (int i = 0; i <= 400; ++i) {
        // The chroma is sampled in 5% steps from the peak to 21 times the peak, so the loop passes
        // the inner turn and the later windings.
        const float c = static_cast<float>(at.peak * (1.0 + 0.05 * i));
        last = outputChroma(c, p);
        smallest = std::fmin(smallest, last);
    }
    // The inner minimum is expected at a quarter of the peak output, and by the last sample the
    // curve has grown back to more than 1.6 times that minimum.
    EXPECT_NEAR(smallest, 0.25 * at.peakOutput(), 0.02 * at.peakOutput());
    // Three turns on, the spiral has wound out toward its displaced centre.
    EXPECT_GT(last, 1.6 * smallest);
    EXPECT_LT(last, at.peakOutput());
}

TEST(SpiralCurve, WithoutReturnDepthNothingHappensPastThePeak) {
    for (float sweep : {900.0f, -400.0f, 60.0f}) {
        Parameters p = spiralBuildSettings();
        p.corvaFold = 0.0f;
        p.corvaCurl = sweep;
        const Chromas at = chromasOf(p, kLightness, kHue);
        // No early turn either.
        EXPECT_EQ(spiralCurve(static_cast<float>(0.9 * at.peak), kLightness, kHue, p).hueTurn, 0.0f);
        for (double k : {1.0, 1.5, 4.0, 40.0}) {
            const float c = static_cast<float>(k * at.peak);
            const RollbackSample s = spiralCurve(c, kLightness, kHue, p);
            EXPECT_NEAR(s.chromaRatio * c, at.peakOutput(), 1e-5 * at.peakOutput()) << "sweep " << sweep;
            EXPECT_NEAR(s.hueTurn, 0.0f, 1e-4f) << "sweep " << sweep;
        }
    }
}

TEST(SpiralCurve, SettingsOutsideTheirRangeActAsTheirLimits) {
    struct Case {
        const char* what;
        float fold;
        float curl;
        float equivalentFold;
        float equivalentCurl;
    };
    // A return depth above 0.95 acts as 0.95, and the sweep is held to plus or minus 1080.
    const Case cases[] = {
        {"return depth 1", 1.0f, 900.0f, 0.95f, 900.0f},
        {"sweep 1500", 0.75f, 1500.0f, 0.75f, 1080.0f},
        {"sweep -2000", 0.75f, -2000.0f, 0.75f, -1080.0f},
    };
    for (const Case& c : cases) {
        Parameters changed = spiralBuildSettings(), equivalent = spiralBuildSettings();
        changed.corvaFold = c.fold;
        changed.corvaCurl = c.curl;
        equivalent.corvaFold = c.equivalentFold;
        equivalent.corvaCurl = c.equivalentCurl;
        const Chromas at = chromasOf(changed, kLightness, kHue);
        for (double k : {0.9, 1.0, 1.3, 2.0, 6.0}) {
            const float chroma = static_cast<float>(k * at.peak);
            const RollbackSample a = spiralCurve(chroma, kLightness, kHue, changed);
            const RollbackSample b = spiralCurve(chroma, kLightness, kHue, equivalent);
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << c.what << " at chroma " << chroma;
        }
    }
    // A sweep of 500 is kept in the spiral (the rollback stops at 360).
    Parameters five = spiralBuildSettings(), three = spiralBuildSettings();
    five.corvaCurl = 500.0f;
    three.corvaCurl = 360.0f;
    const float c = static_cast<float>(2.0 * chromasOf(five, kLightness, kHue).peak);
    EXPECT_NE(spiralCurve(c, kLightness, kHue, five).hueTurn, spiralCurve(c, kLightness, kHue, three).hueTurn);
}

TEST(SpiralCurve, NegativeSweepTurnsTheOtherWay) {
    Parameters forward = spiralBuildSettings(), backward = spiralBuildSettings();
    backward.corvaCurl = -forward.corvaCurl;
    const Chromas at = chromasOf(forward, kLightness, kHue);
    for (double k : {0.95, 1.0, 1.4, 3.0, 12.0}) {
        const float c = static_cast<float>(k * at.peak);
        const RollbackSample a = spiralCurve(c, kLightness, kHue, forward);
        const RollbackSample b = spiralCurve(c, kLightness, kHue, backward);
        // Negating the sweep must leave the ratio bit-identical and give the exact negated turn.
        EXPECT_EQ(a.chromaRatio, b.chromaRatio);
        EXPECT_EQ(a.hueTurn, -b.hueTurn);
    }
}

TEST(SpiralCurve, EarlyTurnNeedsTheSoftTurn) {
    Parameters p = spiralBuildSettings();
    const Chromas at = chromasOf(p, kLightness, kHue);
    const float beforePeak = static_cast<float>(at.peak - 0.05 * at.span());
    const float early = spiralCurve(beforePeak, kLightness, kHue, p).hueTurn;
    EXPECT_GT(early, 0.0f);
    // 180 x 0.044444446 is 8, so the early turn is bounded by 8 degrees.
    EXPECT_LE(early, 8.0f);
    p.smoothCorvaTurn = false;
    EXPECT_EQ(spiralCurve(beforePeak, kLightness, kHue, p).hueTurn, 0.0f);
}

// The early turn of a colour just below the peak, step by step in single
// precision, the knee's square taken as one factor: I = Lmax - M x clamp(...)^2.
float earlyTurnAsWritten(float chroma, const Parameters& p) {
    const float reference = referenceChromaAt(kLightness, kHue, p);
    const curveTest::FloatChromas at = curveTest::floatChromasFor(reference, p.corvaOnset, p.corvaCrest);
    const float span = at.peak - at.start;
    const float turnSpan = rollbackSpan(span, kLightness, p);
    // The early turn starts lead before the peak and eases over reach, which ends 0.15 turn spans
    // past the peak.
    const float lead = std::fmin(0.4f * span, 0.6f * turnSpan);
    const float reach = 0.15f * turnSpan + lead;
    const float sweep = std::fmin(std::fmax(p.corvaCurl, -1080.0f), 1080.0f);
    // The base turn is at most 8 degrees, scaled by the return depth over 0.75, held to [0, 1].
    float turn = std::fmin(std::fabs(sweep), 180.0f) * 0.044444446f *
                 std::fmin(std::fmax(p.corvaFold / 0.75f, 0.0f), 1.0f);
    // The limit is the reach's share of the mean of peak and start, in degrees (57.295776 converts
    // from radians), divided by 1.875.
    const float limit = 2.0f * reach / std::fmax(0.000001f, 0.5f * (at.peak + at.start)) * 57.295776f / 1.875f;
    const float knee = 0.125f * limit;
    // A turn past limit - knee bends toward the limit: at limit - knee, k = 1 keeps it, and from
    // limit + knee on, k = 0 gives exactly the limit.
    if (knee > 0.0f && turn > limit - knee) {
        const float k = std::fmin(std::fmax((limit - turn + knee) / (2.0f * knee), 0.0f), 1.0f);
        turn = limit - knee * (k * k);
    }
    // The sign is applied after the knee, so the knee acts on the magnitude only.
    if (sweep < 0.0f) turn = -turn;
    return smootherstep((chroma - (at.peak - lead)) / reach) * turn;
}

TEST(SpiralCurve, EarlyTurnKneeFollowsTheFormulaInSinglePrecision) {
    // A Peak close to the Start keeps the turn's reach G short against the
    // peak chroma, so the limit Lmax of the early turn (3 to 9 degrees here)
    // meets the early turn I of some Return Depth and its knee acts.
    Parameters p = spiralBuildSettings();
    // Gaps of 0.002 to 0.03 keep the peak close to the start, and stepping the depth in 0.0005
    // steps lets some of them cross the knee.
    for (float onset : {0.2f, 0.5f, 0.8f, 0.9f}) {
        for (float gap : {0.002f, 0.01f, 0.03f}) {
            p.corvaOnset = onset;
            p.corvaCrest = onset + gap;
            const float reference = referenceChromaAt(kLightness, kHue, p);
            const float peak = curveTest::floatChromasFor(reference, p.corvaOnset, p.corvaCrest).peak;
            for (float fold = 0.0f; fold <= 0.75f; fold += 0.0005f) {
                p.corvaFold = fold;
                const float chroma = peak * 0.999f;
                EXPECT_EQ(spiralCurve(chroma, kLightness, kHue, p).hueTurn, earlyTurnAsWritten(chroma, p))
                    << "onset " << onset << " gap " << gap << " fold " << fold;
            }
        }
    }
}

TEST(SpiralCurve, SpiralPastThePeakFollowsTheFormulaInSinglePrecision) {
    // Without the soft turn: no early turn, the plain smoothstep as the ease
    // and A / Tightness as the span, so only the spiral itself is compared.
    // J^2 is one factor of rho.
    Parameters p = spiralBuildSettings();
    p.smoothCorvaTurn = false;
    // This constant and the others below must match the engine's single-precision values bit for
    // bit, since the results are compared exactly.
    const float b = 0.30634895f;
    for (float fold = 0.0f; fold <= 1.0f; fold += 0.0005f) {
        p.corvaFold = fold;
        const float reference = referenceChromaAt(kLightness, kHue, p);
        const curveTest::FloatChromas at = curveTest::floatChromasFor(reference, p.corvaOnset, p.corvaCrest);
        const float span = at.peak - at.start;
        const float turnSpan = span / p.corvaReturn;
        // The depth is capped at 0.95 before j = 1 - depth is held to [0.05, 1], which gives the
        // rule that a depth of 1 acts as 0.95.
        const float j = std::fmin(std::fmax(1.0f - std::fmin(std::fmax(fold, 0.0f), 0.95f), 0.05f), 1.0f);
        const float rho = (std::sqrt(1.0938497f - 0.09384968f * (j * j)) - j) / 1.0938497f;
        const float q = std::exp(0.9624236f);
        const float c13 = -rho / (q + 1.0f);
        const float c11 = -q * c13;
        // These are fractions of the turn span past the peak; at share 1 the ease input is 0.5, so
        // smoothstep gives 0.5 and theta is 450 degrees.
        for (float share : {0.2f, 1.0f, 3.7f}) {
            const float chroma = at.peak + share * turnSpan;
            const float past = chroma - at.peak;
            // The 900 is the build's sweep, unchanged by this test, converted to radians.
            const float theta = 900.0f * 0.017453292f * smoothstep(past / (past + turnSpan));
            const float e = std::exp(-b * theta);
            const float x = c11 * e * (std::cos(theta) + b * std::sin(theta)) + j - c13;
            const float y = c11 * e * (std::sin(theta) - b * std::cos(theta)) + b * c13;
            const float xs = (rho + j) * x - b * rho * y;
            const float ys = (rho + j) * y + b * rho * x;
            const RollbackSample sample = spiralCurve(chroma, kLightness, kHue, p);
            // The ratio is the distance of (xs, ys) scaled by the mid-chroma 0.5 x span + start,
            // then divided by the input chroma.
            EXPECT_EQ(sample.chromaRatio, std::hypot(xs, ys) * (0.5f * span + at.start) / chroma)
                << "fold " << fold << " share " << share;
            // The hue turn is the angle of the same point, converted to degrees.
            EXPECT_EQ(sample.hueTurn, std::atan2(ys, xs) * 57.295776f) << "fold " << fold << " share " << share;
        }
    }
}

}  // namespace
}  // namespace varnel
