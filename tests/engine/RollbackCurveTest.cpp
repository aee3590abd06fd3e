#include "engine/RollbackCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/BoundaryLookup.h"
#include "engine/ReferenceChroma.h"
#include "engine/Shaping.h"
#include "tests/engine/CurveTestSupport.h"

namespace varnel {
namespace {

constexpr float kLightness = 0.5f;
constexpr float kHue = 40.0f;

Parameters rollbackSettings() {
    Parameters p;
    p.corvaEnabled = true;
    return p;
}

using curveTest::Chromas;

// With the Chroma / Lightness basis the reference is lightness times
// saturationScale.
Chromas lightnessBasisChromas(float lightness, double onset, double crest, double scale = 0.2) {
    return curveTest::chromasFor(lightness * scale, onset, crest);
}

bool sameSample(const RollbackSample& a, const RollbackSample& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ReferenceChroma, LightnessBasisIsTheChromaOfHalfSaturation) {
    Parameters p;
    EXPECT_NEAR(referenceChromaAt(0.5f, kHue, p), 0.5f * 0.2f, 1e-7f);
    // Below lightnessFloor (0.035) the floor counts.
    EXPECT_NEAR(referenceChromaAt(0.01f, kHue, p), 0.035f * 0.2f, 1e-8f);
    p.saturationSensitivity = 2.0f;
    EXPECT_NEAR(referenceChromaAt(0.5f, kHue, p), 0.5f * 0.2f / 2.0f, 1e-7f);
    p.saturationSensitivity = 10.0f;  // at most 5
    EXPECT_NEAR(referenceChromaAt(0.5f, kHue, p), 0.5f * 0.2f / 5.0f, 1e-7f);
}

TEST(ReferenceChroma, HueRelativeBasisIsHalfTheRec709Boundary) {
    Parameters p;
    p.corvaSaturation = HueRelativeRec709;
    EXPECT_NEAR(referenceChromaAt(0.5f, 264.0f, p), 0.5f * 0.692965f * 0.5f, 1e-7f);
    // The spin boundary only with both the spiral mode and the soft turn.
    p.spiralMode = true;
    EXPECT_NEAR(referenceChromaAt(0.5f, 264.0f, p), 0.5f * detail::spinBoundaryCOverL(264.0f) * 0.5f, 1e-7f);
    EXPECT_LT(referenceChromaAt(0.5f, 264.0f, p), 0.5f * 0.35f * 0.5f);
    p.smoothCorvaTurn = false;
    EXPECT_NEAR(referenceChromaAt(0.5f, 264.0f, p), 0.5f * 0.692965f * 0.5f, 1e-7f);
}

TEST(RollbackCurve, LeavesColoursAloneWhenOffOrBelowTheStart) {
    const Chromas at = lightnessBasisChromas(kLightness, 0.43, 0.59);
    struct Case {
        bool enabled;
        bool spiral;
        float chroma;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float start = static_cast<float>(at.start);
    const Case cases[] = {
        {false, false, 0.3f}, {false, true, 0.3f},         {true, false, start * 0.999f}, {true, false, 0.0f},
        {true, false, -0.1f}, {true, false, nan},          {true, true, start * 0.999f},  {true, true, 0.0f},
        {true, true, nan},    {true, false, 0.5f * start},
    };
    for (const Case& c : cases) {
        Parameters p = rollbackSettings();
        p.corvaEnabled = c.enabled;
        p.spiralMode = c.spiral;
        const RollbackSample s = rollbackCurve(c.chroma, kLightness, kHue, p);
        EXPECT_EQ(s.chromaRatio, 1.0f) << "chroma " << c.chroma;
        EXPECT_EQ(s.hueTurn, 0.0f) << "chroma " << c.chroma;
    }
}

TEST(RollbackCurve, ReachesThePeakOutputFromBothSides) {
    const Parameters p = rollbackSettings();
    const Chromas at = lightnessBasisChromas(kLightness, 0.43, 0.59);
    const float u = static_cast<float>(at.peak);
    for (float c : {u, std::nextafter(u, 0.0f)}) {
        const RollbackSample s = rollbackCurve(c, kLightness, kHue, p);
        EXPECT_NEAR(s.chromaRatio * c, at.peakOutput(), 1e-6 * at.peakOutput()) << "chroma " << c;
    }
}

TEST(RollbackCurve, RisesFromTheIdentityAtTheStart) {
    const Parameters p = rollbackSettings();
    const Chromas at = lightnessBasisChromas(kLightness, 0.43, 0.59);
    // The ease leaves the identity with zero slope and stays below it.
    const float justAbove = static_cast<float>(at.start + 0.01 * at.span());
    EXPECT_NEAR(rollbackCurve(justAbove, kLightness, kHue, p).chromaRatio, 1.0f, 1e-5f);
    double previous = at.start;
    for (int i = 1; i <= 20; ++i) {
        const float c = static_cast<float>(at.start + at.span() * i / 20.0);
        const double out = rollbackCurve(c, kLightness, kHue, p).chromaRatio * c;
        EXPECT_LE(out, c * (1 + 1e-6));
        EXPECT_GE(out, previous * (1 - 1e-6));
        previous = out;
    }
}

TEST(RollbackCurve, WithoutRollbackTheOutputLevelsOffAtThePeak) {
    Parameters p = rollbackSettings();
    p.corvaFold = 0.0f;
    const Chromas at = lightnessBasisChromas(kLightness, 0.43, 0.59);
    for (double k : {1.0, 1.5, 3.0, 100.0}) {
        const float c = static_cast<float>(k * at.peak);
        EXPECT_NEAR(rollbackCurve(c, kLightness, kHue, p).chromaRatio * c, at.peakOutput(), 1e-6 * at.peakOutput())
            << "chroma " << c;
    }
}

TEST(RollbackCurve, RollsBackByUpToItsFraction) {
    const Chromas at = lightnessBasisChromas(kLightness, 0.43, 0.59);
    struct Case {
        float fold;
        double kept;
    };
    const Case cases[] = {{0.55f, 0.45}, {0.95f, 0.05}, {2.0f, 0.05}, {-1.0f, 1.0}};
    const float far = static_cast<float>(1e5 * at.peak);
    for (const Case& c : cases) {
        Parameters p = rollbackSettings();
        p.corvaFold = c.fold;
        const double out = rollbackCurve(far, kLightness, kHue, p).chromaRatio * far;
        EXPECT_NEAR(out, c.kept * at.peakOutput(), 1e-3 * at.peakOutput()) << "fold " << c.fold;
    }
}

TEST(RollbackCurve, HueTurnsTowardHueTurnAsChromaRises) {
    for (float curl : {50.0f, -120.0f, 360.0f}) {
        Parameters p = rollbackSettings();
        p.corvaCurl = curl;
        const Chromas at = lightnessBasisChromas(kLightness, 0.43, 0.59);
        float previous = 0.0f;
        for (int i = 1; i <= 40; ++i) {
            const float c = static_cast<float>(at.start + at.span() * 0.25 * i);
            const float turn = rollbackCurve(c, kLightness, kHue, p).hueTurn;
            EXPECT_GE(turn * curl, previous * curl) << "curl " << curl;
            EXPECT_LE(std::fabs(turn), std::fabs(curl));
            previous = turn;
        }
        const float far = static_cast<float>(1e6 * at.peak);
        EXPECT_NEAR(rollbackCurve(far, kLightness, kHue, p).hueTurn, curl, 1e-3f * std::fabs(curl));
    }
}

TEST(RollbackCurve, TurnIsHalfDoneOneTurnSpanPastTheStart) {
    // Without the soft floor the turn span is A / Tightness; with a large turn
    // over a short span it is floored at |T| x 0.6328125 / 600 x L.
    struct Case {
        bool smooth;
        float crest;
        float curl;
        float tightness;
    };
    const Case cases[] = {{false, 0.59f, 50.0f, 1.0f}, {false, 0.59f, -200.0f, 2.0f}, {true, 0.44f, 360.0f, 1.0f}};
    for (const Case& c : cases) {
        Parameters p = rollbackSettings();
        p.smoothCorvaTurn = c.smooth;
        p.corvaCrest = c.crest;
        p.corvaCurl = c.curl;
        p.corvaReturn = c.tightness;
        const Chromas at = lightnessBasisChromas(kLightness, 0.43, c.crest);
        const double turnSpan = c.smooth ? std::fabs(c.curl) * 0.6328125 / 600.0 * kLightness : at.span() / c.tightness;
        const float chroma = static_cast<float>(at.start + turnSpan);
        EXPECT_NEAR(rollbackCurve(chroma, kLightness, kHue, p).hueTurn, 0.5f * c.curl, 1e-3f * std::fabs(c.curl))
            << "curl " << c.curl;
    }
}

TEST(RollbackCurve, SoftTurnFloorKneeFollowsTheFormulaInSinglePrecision) {
    // Turns of 100 to 160 degrees put the floor D = |T| x 0.6328125 / 600 x L
    // next to the span A0 = A (Tightness 1), inside the knee of the floor.
    Parameters p = rollbackSettings();
    const float reference = referenceChromaAt(kLightness, kHue, p);
    const curveTest::FloatChromas at = curveTest::floatChromasFor(reference, p.corvaOnset, p.corvaCrest);
    const float a0 = at.peak - at.start;
    for (float curl = 100.0f; curl <= 160.0f; curl += 0.5f) {
        p.corvaCurl = curl;
        const float d = curl * 0.6328125f / 600.0f * kLightness;
        const float e = 0.125f * d;
        float a1 = a0;
        if (e + d > a0) {
            const float k = std::fmin(std::fmax((a0 - d + e) / (2.0f * e), 0.0f), 1.0f);
            a1 = e * (k * k) + d;
        }
        for (float share : {0.1f, 0.37f, 0.8f, 2.5f}) {
            const float chroma = at.start + share * a0;
            const float v = chroma - at.start;
            EXPECT_EQ(rollbackCurve(chroma, kLightness, kHue, p).hueTurn, smoothstep(v / (a1 + v)) * curl)
                << "curl " << curl << " share " << share;
        }
    }
}

TEST(RollbackCurve, SettingsOutsideTheirRangeActAsTheirLimits) {
    struct Case {
        const char* what;
        void (*change)(Parameters&);
        void (*equivalent)(Parameters&);
    };
    const Case cases[] = {
        {"peak below start", [](Parameters& p) { p.corvaCrest = 0.2f; },
         [](Parameters& p) { p.corvaCrest = p.corvaOnset + 0.001f; }},
        {"start 1", [](Parameters& p) { p.corvaOnset = 1.0f; }, [](Parameters& p) { p.corvaOnset = 0.998f; }},
        {"start below 0", [](Parameters& p) { p.corvaOnset = -0.5f; }, [](Parameters& p) { p.corvaOnset = 0.0f; }},
        {"peak 1", [](Parameters& p) { p.corvaCrest = 1.0f; }, [](Parameters& p) { p.corvaCrest = 0.999f; }},
        {"tightness 0", [](Parameters& p) { p.corvaReturn = 0.0f; }, [](Parameters& p) { p.corvaReturn = 0.1f; }},
        {"tightness 20", [](Parameters& p) { p.corvaReturn = 20.0f; }, [](Parameters& p) { p.corvaReturn = 8.0f; }},
        {"turn 500", [](Parameters& p) { p.corvaCurl = 500.0f; }, [](Parameters& p) { p.corvaCurl = 360.0f; }},
        {"turn -500", [](Parameters& p) { p.corvaCurl = -500.0f; }, [](Parameters& p) { p.corvaCurl = -360.0f; }},
        {"rollback 2", [](Parameters& p) { p.corvaFold = 2.0f; }, [](Parameters& p) { p.corvaFold = 0.95f; }},
        {"NaN start", [](Parameters& p) { p.corvaOnset = std::numeric_limits<float>::quiet_NaN(); },
         [](Parameters& p) { p.corvaOnset = 0.0f; }},
    };
    const Chromas at = lightnessBasisChromas(kLightness, 0.43, 0.59);
    for (const Case& c : cases) {
        Parameters changed = rollbackSettings(), equivalent = rollbackSettings();
        c.change(changed);
        c.equivalent(equivalent);
        for (double k : {0.1, 0.6, 0.9, 1.0, 1.2, 2.0, 8.0, 50.0}) {
            const float chroma = static_cast<float>(k * at.peak);
            EXPECT_TRUE(sameSample(rollbackCurve(chroma, kLightness, kHue, changed),
                                   rollbackCurve(chroma, kLightness, kHue, equivalent)))
                << c.what << " at chroma " << chroma;
        }
    }
}

TEST(RollbackCurve, HueRelativeBasisScalesWithTheBoundary) {
    Parameters p = rollbackSettings();
    p.corvaSaturation = HueRelativeRec709;
    // At the blue primary the boundary is 0.692965 C/L: the start chroma is
    // s / (1 - s) x half that boundary chroma.
    const double reference = kLightness * 0.5 * 0.692965;
    const double start = 0.43 / 0.57 * reference;
    EXPECT_EQ(rollbackCurve(static_cast<float>(start * 0.999), kLightness, 264.0f, p).chromaRatio, 1.0f);
    EXPECT_LT(rollbackCurve(static_cast<float>(start * 1.5), kLightness, 264.0f, p).chromaRatio, 1.0f);
}

}  // namespace
}  // namespace varnel
