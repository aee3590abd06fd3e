// The curve plot's geometry and samples: rectangles per layout and dpi, the
// plot mapping, the authored and processed curves, histogram bars and the
// hue-path panel.
#include <gtest/gtest.h>

#include <cmath>

#include "editors/CurvePlotSamples.h"
#include "editors/HuePathGeometry.h"
#include "engine/HueSwatch.h"

namespace varnel {
namespace {

// At 96 dpi the twist plot keeps margins of 62 left, 35 top, 26 right and 62 bottom. The rollback
// plot ends at 62 percent of the width less 15, with the hue panel starting 33 pixels later. At
// 144 dpi the margins grow by 1.5, so 52.5 rounds to 53 and 22.5 to 23.
TEST(CurvePlotRects, PerLayoutAndDpi) {
    const CurvePlotRects twist = curvePlotRects(false, 96, {0, 0, 940, 480});
    EXPECT_EQ(twist.plotRect.left, 62);
    EXPECT_EQ(twist.plotRect.top, 35);
    EXPECT_EQ(twist.plotRect.right, 914);
    EXPECT_EQ(twist.plotRect.bottom, 418);
    const CurvePlotRects rollback = curvePlotRects(true, 96, {0, 0, 940, 480});
    EXPECT_EQ(rollback.plotRect.right, 940 * 62 / 100 - 15);
    EXPECT_EQ(rollback.huePathRect.left, rollback.plotRect.right + 33);
    EXPECT_EQ(rollback.huePathRect.right, 914);
    EXPECT_EQ(rollback.huePathRect.bottom, 418);
    const CurvePlotRects large = curvePlotRects(true, 144, {0, 0, 1410, 720});
    EXPECT_EQ(large.plotRect.left, 93);
    EXPECT_EQ(large.plotRect.top, 53);  // 52.5 rounds up
    EXPECT_EQ(large.plotRect.right, 1410 * 62 / 100 - 23);
    EXPECT_EQ(large.plotRect.bottom, 720 - 93);
}

// On a 101-pixel plot, 0.5 lands on 50.5, which rounds away from zero to 51. The y axis grows
// upward, so 0 maps to the bottom edge.
TEST(PlotPixel, MapsWithHalvesAwayFromZero) {
    const PixelRect plot{10, 20, 111, 121};  // 101 x 101
    EXPECT_EQ(plotPixel(plot, 0.0f, 0.0f).x, 10);
    EXPECT_EQ(plotPixel(plot, 0.0f, 0.0f).y, 121);
    EXPECT_EQ(plotPixel(plot, 1.0f, 1.0f).x, 111);
    EXPECT_EQ(plotPixel(plot, 1.0f, 1.0f).y, 20);
    EXPECT_EQ(plotPixel(plot, 0.5f, 0.5f).x, 10 + 51);  // 50.5 rounds up
    EXPECT_EQ(plotPixel(plot, 0.5f, 0.5f).y, 121 - 51);
}

// The Start defaults to 0.43, so sample 40, which sits at 0.25 on the identity, lies below it. The
// processed curve must stay within 0 to 1 everywhere, and near that point it must follow the
// authored curve to within 0.05.
TEST(CurveSamples, RollbackCurveFollowsTheIdentityBelowTheStartAndTheProcessedCurveStaysInThePlot) {
    Parameters p;
    p.rollbackVariant = true;
    p.corvaEnabled = true;
    const RollbackCurveContext ctx = buildRollbackCurveContext(p, 45.0f);
    const CurveHeights authored = rollbackCurveHeights(ctx);
    EXPECT_NEAR(authored[0], 0.0f, 1e-6f);
    EXPECT_NEAR(authored[40], 0.25f, 1e-3f);             // below the start the curve is the identity
    EXPECT_LT(authored[150], curveSamplePosition(150));  // rolled back past the peak
    const CurveHeights processed = processedCurveHeights(ctx);
    for (float y : processed) {
        EXPECT_GE(y, 0.0f);
        EXPECT_LE(y, 1.0f);
    }
    EXPECT_NEAR(processed[40], authored[40], 0.05f);
}

// A twist of 400 degrees is clamped to the top edge, and a zero twist sits on the 0.5 midline.
// With no fan values, every fan height is 0.5.
TEST(CurveSamples, TwistCurveIsClampedToThePlotAndCentredOnNoChange) {
    Parameters p;
    p.twistLow = 400.0f;  // beyond +180 degrees
    p.twistHigh = 0.0f;
    CurveEditorState state(p, false, nullptr);
    const CurveHeights heights = twistFanCurveHeights(state);
    EXPECT_FLOAT_EQ(heights[0], 1.0f);  // along the top edge
    EXPECT_FLOAT_EQ(heights[160], 0.5f);
    state.editingFan = true;
    for (float y : twistFanCurveHeights(state)) EXPECT_FLOAT_EQ(y, 0.5f);  // no fan
}

// 640 pixels over 64 bars gives each bar 10 pixels. A full bin is 18 percent of the 400-pixel
// height, which is 72 pixels, and a half bin is 36. The last bar ends exactly on the right edge.
TEST(HistogramBar, SpansItsSixtyFourthAndTheTallestIsEighteenPercent) {
    const PixelRect plot{62, 35, 702, 435};  // 640 x 400
    const PixelRect first = histogramBar(plot, 0, 1.0f);
    EXPECT_EQ(first.left, 62);
    EXPECT_EQ(first.right, 72);
    EXPECT_EQ(first.bottom, 435);
    EXPECT_EQ(first.top, 435 - 72);
    const PixelRect last = histogramBar(plot, 63, 0.5f);
    EXPECT_EQ(last.right, 702);
    EXPECT_EQ(last.top, 435 - 36);
}

// The centre is the panel's midpoint with y truncated, so 226.5 becomes 226. The radius is the
// smaller half-extent, 157, less 12, giving 145. For a peak of 0.1 the chroma scale comes out as
// 0.112. Hue 0 points right and hue 90 points up, each at the full radius.
TEST(HuePath, FrameAndPolarPoints) {
    const HuePathFrame frame = huePathFrame({600, 35, 914, 418}, 96, 0.1f);
    EXPECT_EQ(frame.cx, 757);
    EXPECT_EQ(frame.cy, 226);
    EXPECT_EQ(frame.radius, std::min(418 - 226, 914 - 757) - 12);
    EXPECT_NEAR(frame.chromaScale, 0.112f, 1e-6f);
    const PixelPoint right = polarPoint(frame, frame.chromaScale, 0.0f);
    EXPECT_EQ(right.x, frame.cx + frame.radius);
    EXPECT_EQ(right.y, frame.cy);
    const PixelPoint up = polarPoint(frame, frame.chromaScale, 90.0f);  // counter-clockwise on screen
    EXPECT_EQ(up.x, frame.cx);
    EXPECT_EQ(up.y, frame.cy - frame.radius);
}

// With no hue turn, every authored point lies on the horizontal line through the centre, on its
// right side.
TEST(HuePath, WithoutHueTurnTheAuthoredPathLiesOnTheZeroRadius) {
    Parameters p;
    p.rollbackVariant = true;
    p.corvaCurl = 0.0f;
    const RollbackCurveContext ctx = buildRollbackCurveContext(p, 45.0f);
    const HuePathFrame frame = huePathFrame({600, 35, 914, 418}, 96, ctx.peakChroma);
    for (const PixelPoint& point : authoredHuePath(ctx, frame)) {
        EXPECT_EQ(point.y, frame.cy);
        EXPECT_GE(point.x, frame.cx);
    }
}

// A gain of 8 with a tiny chroma scale would place points far outside the panel, but the processed
// path is held within four radii of the centre on each axis.
TEST(HuePath, ProcessedPathStaysWithinFourRadii) {
    Parameters p;
    p.rollbackVariant = true;
    p.saturationGain = 8.0f;
    const RollbackCurveContext ctx = buildRollbackCurveContext(p, 200.0f);
    const HuePathFrame frame = huePathFrame({600, 35, 914, 418}, 96, 0.0001f);  // tiny scale: far outside
    for (const PixelPoint& point : processedHuePath(ctx, frame)) {
        EXPECT_LE(std::abs(point.x - frame.cx), 4 * frame.radius);
        EXPECT_LE(std::abs(point.y - frame.cy), 4 * frame.radius);
    }
}

// The inner marker needs the spiral and a curl beyond half a turn in either direction. 540 and
// -181 qualify and 120 does not, and without the spiral even 540 shows no marker.
TEST(HuePath, InnerMarkerOnlyForASpiralPastHalfATurn) {
    Parameters p;
    p.spiralMode = true;
    p.corvaCurl = 540.0f;
    EXPECT_TRUE(showsInnerMarker(p));
    p.corvaCurl = -181.0f;
    EXPECT_TRUE(showsInnerMarker(p));
    p.corvaCurl = 120.0f;
    EXPECT_FALSE(showsInnerMarker(p));
    p.spiralMode = false;
    p.corvaCurl = 540.0f;
    EXPECT_FALSE(showsInnerMarker(p));
}

// At 96 dpi a label is 54 by 18 pixels, centred on the point (700 - 27 = 673) and set 7 pixels
// above or below it, giving a top of 175 or 207. Boxes are shifted back inside the panel, and when
// the panel is smaller than the box, its right and bottom edges take precedence.
TEST(HuePath, MarkerLabelsStayInsideThePanel) {
    const PixelRect panel{600, 35, 914, 418};
    const PixelRect above = markerLabelBox(panel, 96, {700, 200}, true);
    EXPECT_EQ(above.left, 673);
    EXPECT_EQ(above.top, 175);
    EXPECT_EQ(above.right - above.left, 54);
    EXPECT_EQ(above.bottom - above.top, 18);
    const PixelRect below = markerLabelBox(panel, 96, {700, 200}, false);
    EXPECT_EQ(below.top, 207);
    const PixelRect corner = markerLabelBox(panel, 96, {913, 417}, false);
    EXPECT_EQ(corner.right, 914);
    EXPECT_EQ(corner.bottom, 418);
    const PixelRect topLeft = markerLabelBox(panel, 96, {600, 36}, true);
    EXPECT_EQ(topLeft.left, 600);
    EXPECT_EQ(topLeft.top, 35);
    const PixelRect narrow = markerLabelBox({0, 0, 20, 10}, 96, {10, 5}, false);  // right and bottom win
    EXPECT_EQ(narrow.right, 20);
    EXPECT_EQ(narrow.bottom, 10);
}

// ColorRef holds red in the low byte, green in the next byte and blue in the third, each being the
// swatch channel times 255, rounded.
TEST(HuePath, SwatchIsTheHuesDisplayColourAsAColorRef) {
    const Float3 c = hueSwatchColor(330.0f);
    const ColorRef ref = hueSwatchColorRef(330.0f);
    EXPECT_EQ(ref & 0xFFu, static_cast<ColorRef>(std::lround(c.x * 255.0f)) & 0xFFu);
    EXPECT_EQ((ref >> 8) & 0xFFu, static_cast<ColorRef>(std::lround(c.y * 255.0f)) & 0xFFu);
    EXPECT_EQ(ref >> 16, static_cast<ColorRef>(std::lround(c.z * 255.0f)) & 0xFFu);
}

}  // namespace
}  // namespace varnel
