#include "engine/RollbackCurveContext.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/CurveTestSupport.h"

namespace varnel {
namespace {

constexpr float kHue = 120.0f;

Parameters spiralSettings(float sweep) {
    Parameters p = curveTest::spiralBuildSettings();
    p.corvaEnabled = false;  // the context turns it on
    p.corvaCurl = sweep;
    return p;
}

TEST(RollbackCurveContext, CopiesTheSettingsWithTheCurveOnAndThePreviewOff) {
    Parameters p;
    p.corvaEnabled = false;
    p.showAffectedColors = true;
    p.hueLayout = NamedHueRanges;
    p.namedHueRanges[1].enabled = true;
    p.namedHueRanges[4].enabled = true;
    const RollbackCurveContext ctx = buildRollbackCurveContext(p, kHue);
    EXPECT_TRUE(ctx.settings.corvaEnabled);
    EXPECT_FALSE(ctx.settings.showAffectedColors);
    EXPECT_EQ(ctx.settings.hueLayout, NamedHueRanges);
    EXPECT_EQ(ctx.previewHue, kHue);
    EXPECT_EQ(ctx.plan.count, 2);
    EXPECT_EQ(ctx.referenceChroma, referenceChromaAt(0.64f, kHue, ctx.settings));
    // Lightness basis: 0.64 x saturationScale.
    EXPECT_NEAR(ctx.referenceChroma, 0.64f * 0.2f, 1e-7f);
}

TEST(RollbackCurveContext, StartAndPeakAreKeptInsideThePlot) {
    struct Case {
        float onset;
        float crest;
        float start;
        float peak;
    };
    const Case cases[] = {
        {0.43f, 0.59f, 0.43f, 0.59f},         {0.97f, 0.99f, 0.95f, 0.98f}, {-0.1f, 0.5f, 0.0f, 0.5f},
        {0.43f, 0.2f, 0.43f, 0.43f + 0.001f}, {0.97f, 0.96f, 0.95f, 0.96f}, {0.5f, 0.5f, 0.5f, 0.5f + 0.001f},
    };
    for (const Case& c : cases) {
        Parameters p;
        p.corvaOnset = c.onset;
        p.corvaCrest = c.crest;
        const RollbackCurveContext ctx = buildRollbackCurveContext(p, kHue);
        EXPECT_EQ(ctx.start, c.start) << "onset " << c.onset << " crest " << c.crest;
        EXPECT_EQ(ctx.peak, c.peak) << "onset " << c.onset << " crest " << c.crest;
    }
}

TEST(RollbackCurveContext, PeakChromaIsTheRollbacksPeakOutput) {
    Parameters p;
    const RollbackCurveContext ctx = buildRollbackCurveContext(p, kHue);
    // Lightness basis at the editor's lightness 0.64.
    EXPECT_NEAR(ctx.peakChroma, curveTest::chromasFor(0.64 * 0.2, 0.43, 0.59).peakOutput(), 1e-6);
}

TEST(InnerTurnPosition, IsTheRightEdgeWithoutAnInnerTurn) {
    Parameters rollback;
    rollback.corvaCurl = 300.0f;
    EXPECT_EQ(innerTurnPosition(buildRollbackCurveContext(rollback, kHue)), 1.0f);
    for (float sweep : {180.0f, -180.0f, 100.0f, 0.0f}) {
        EXPECT_EQ(innerTurnPosition(buildRollbackCurveContext(spiralSettings(sweep), kHue)), 1.0f) << sweep;
    }
}

TEST(InnerTurnPosition, MarksWhereTheSweepReachesHalfATurn) {
    // At the marked saturation the spiral has turned 180 degrees: its output
    // chroma is the chroma kept at the inner turn, 25 % of the peak output.
    for (float sweep : {360.0f, 900.0f, -900.0f, 1080.0f}) {
        const RollbackCurveContext ctx = buildRollbackCurveContext(spiralSettings(sweep), kHue);
        const float position = innerTurnPosition(ctx);
        ASSERT_GT(position, ctx.peak) << sweep;
        ASSERT_LT(position, 1.0f) << sweep;
        const float chroma = position * ctx.referenceChroma / (1.0f - position);
        const RollbackSample s = rollbackCurve(chroma, 0.64f, kHue, ctx.settings);
        const double peakOutput = curveTest::chromasFor(ctx.referenceChroma, 0.2, 0.4).peakOutput();
        EXPECT_NEAR(s.chromaRatio * chroma, 0.25 * peakOutput, 1e-3 * peakOutput) << sweep;
    }
}

TEST(InnerTurnPosition, SweepBeyondTheSpiralsLimitActsAsTheLimit) {
    // The spiral stops at 1080 degrees; the handle stays where its curve turns.
    const float at1080 = innerTurnPosition(buildRollbackCurveContext(spiralSettings(1080.0f), kHue));
    EXPECT_EQ(innerTurnPosition(buildRollbackCurveContext(spiralSettings(1500.0f), kHue)), at1080);
    EXPECT_EQ(innerTurnPosition(buildRollbackCurveContext(spiralSettings(-4000.0f), kHue)), at1080);
}

}  // namespace
}  // namespace varnel
