// The curve editor's handles: where the settings put them, and what placing
// one does to the settings, with every clamp and push between handles.
#include <gtest/gtest.h>

#include <cmath>

#include "editors/CurveEditorState.h"
#include "editors/CurvePoints.h"

namespace varnel {
namespace {

// Rollback settings with the operation enabled. The spiral and curl decide whether the inner turn
// gets its own handle.
Parameters rollbackSettings(bool spiral = false, float curl = 50.0f) {
    Parameters p;
    p.rollbackVariant = true;
    p.corvaEnabled = true;
    p.spiralMode = spiral;
    p.corvaCurl = curl;
    return p;
}

// With default settings the Start sits on the identity at 0.43 and moves only sideways, the Peak
// sits at 0.59, and the Rollback moves only vertically. A spiral curl of 120, of exactly 180 or of
// NaN drops the third handle, while a curl of 540 keeps it between the Peak and the right edge.
TEST(CurvePoints, RollbackLayoutHasStartPeakAndRollbackAndTheSpiralKeepsItsInnerTurnPastHalfATurn) {
    const CurveEditorState rollback(rollbackSettings(), true, nullptr);
    const CurvePointList list = buildCurvePoints(rollback);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.points[0].kind, Start);
    EXPECT_FLOAT_EQ(list.points[0].x, 0.43f);
    EXPECT_FLOAT_EQ(list.points[0].y, 0.43f);
    EXPECT_TRUE(list.points[0].xEditable);
    EXPECT_FALSE(list.points[0].yEditable);
    EXPECT_EQ(list.points[1].kind, Peak);
    EXPECT_FLOAT_EQ(list.points[1].x, 0.59f);
    EXPECT_GT(list.points[1].y, 0.0f);
    EXPECT_LT(list.points[1].y, 1.0f);
    EXPECT_EQ(list.points[2].kind, Rollback);
    EXPECT_FALSE(list.points[2].xEditable);
    EXPECT_TRUE(list.points[2].yEditable);
    EXPECT_FLOAT_EQ(list.points[2].x, 1.0f);  // without a spiral the inner turn is the right edge

    EXPECT_EQ(buildCurvePoints(CurveEditorState(rollbackSettings(true, 120.0f), true, nullptr)).count, 2);
    EXPECT_EQ(buildCurvePoints(CurveEditorState(rollbackSettings(true, 180.0f), true, nullptr)).count, 2);
    EXPECT_EQ(buildCurvePoints(CurveEditorState(rollbackSettings(true, NAN), true, nullptr)).count, 2);
    const CurvePointList spiral = buildCurvePoints(CurveEditorState(rollbackSettings(true, 540.0f), true, nullptr));
    ASSERT_EQ(spiral.count, 3);
    EXPECT_LT(spiral.points[2].x, 1.0f);
    EXPECT_GT(spiral.points[2].x, spiral.points[1].x);
}

// Twist heights map -180 to 180 degrees onto the plot, so 90 gives 0.5 + 90 / 360 = 0.75 and -400
// is clamped to 0. The pivot handle's height is fixed. Under AddedRemovedSaturation the three
// handles are pinned at x 0, 0.5 and 1 and move only vertically.
TEST(CurvePoints, LowAndHighFollowTheAnchorsAndTheAddedRemovedResponseFixesTheirPositions) {
    Parameters p;
    p.twistLow = 90.0f;
    p.twistHigh = -400.0f;  // beyond the plot: clamped to the bottom
    p.fanLow = 40.0f;
    CurveEditorState state(p, false, nullptr);
    CurvePointList list = buildCurvePoints(state);
    ASSERT_EQ(list.count, 3);
    EXPECT_FLOAT_EQ(list.points[0].x, 0.14f);
    EXPECT_FLOAT_EQ(list.points[0].y, 0.75f);
    EXPECT_FLOAT_EQ(list.points[1].x, 0.48f);
    EXPECT_FALSE(list.points[1].yEditable);
    EXPECT_FLOAT_EQ(list.points[2].x, 0.76f);
    EXPECT_FLOAT_EQ(list.points[2].y, 0.0f);
    state.editingFan = true;
    EXPECT_FLOAT_EQ(buildCurvePoints(state).points[0].y, 0.75f);  // 40 % of 80

    state.settings.response = AddedRemovedSaturation;
    list = buildCurvePoints(state);
    EXPECT_FLOAT_EQ(list.points[0].x, 0.0f);
    EXPECT_FALSE(list.points[0].xEditable);
    EXPECT_TRUE(list.points[0].yEditable);
    EXPECT_FLOAT_EQ(list.points[1].x, 0.5f);
    EXPECT_FALSE(list.points[1].xEditable);
    EXPECT_FLOAT_EQ(list.points[2].x, 1.0f);
    EXPECT_FALSE(list.points[2].xEditable);
}

// The nine handles sit at i / 8, so handle 3 is at 0.375, and a twist of 180 degrees reaches the
// top. Under AddedRemovedSaturation the middle handle is shown at 0.5 despite its stored twist of
// 50, and any move of it is refused.
TEST(CurvePoints, NinePointsMoveOnlyVerticallyAndTheMiddleOneIsFixedForTheChangeResponse) {
    Parameters p;
    p.curveMode = NinePoints;
    p.twistPoints[3] = 180.0f;
    CurveEditorState state(p, false, nullptr);
    CurvePointList list = buildCurvePoints(state);
    ASSERT_EQ(list.count, 9);
    EXPECT_FLOAT_EQ(list.points[3].x, 0.375f);
    EXPECT_FLOAT_EQ(list.points[3].y, 1.0f);
    EXPECT_EQ(list.points[8].index, 8);
    EXPECT_FALSE(list.points[4].xEditable);
    EXPECT_TRUE(list.points[4].yEditable);
    state.settings.response = AddedRemovedSaturation;
    state.settings.twistPoints[4] = 50.0f;
    list = buildCurvePoints(state);
    EXPECT_FLOAT_EQ(list.points[4].y, 0.5f);
    EXPECT_FALSE(list.points[4].yEditable);
    Parameters moved = state.settings;
    EXPECT_FALSE(applyPointMove(moved, state, list.points[4], 0.5f, 0.9f));
}

// One placement of a handle and the fields it must leave.
struct MoveCase {
    const char* name;
    bool rollback;
    int point;
    float x, y;
    // Member pointer to the one setting that each case checks.
    float Parameters::*field;
    float expected;
};

TEST(ApplyPointMove, ClampsAndPushesNeighbouringSettings) {
    const MoveCase cases[] = {
        {"start past the peak pushes the peak", true, 0, 0.7f, 0.0f, &Parameters::corvaCrest, 0.701f},
        {"start beyond 0.95 stops there", true, 0, 1.2f, 0.0f, &Parameters::corvaOnset, 0.95f},
        {"peak below the start pulls the start", true, 1, 0.2f, 0.0f, &Parameters::corvaOnset, 0.199f},
        {"peak stays at most 0.98", true, 1, 1.5f, 0.0f, &Parameters::corvaCrest, 0.98f},
        {"peak stays at least 0.01", true, 1, -1.0f, 0.0f, &Parameters::corvaCrest, 0.01f},
        {"rollback at the top is none", true, 2, 1.0f, 1.0f, &Parameters::corvaFold, 0.0f},
        {"rollback at the bottom stops at 0.95", true, 2, 1.0f, 0.0f, &Parameters::corvaFold, 0.95f},
        {"zero adjustment pulls the low anchor", false, 1, 0.05f, 0.5f, &Parameters::lowAnchor, 0.049f},
        {"zero adjustment pushes the high anchor", false, 1, 0.9f, 0.5f, &Parameters::highAnchor, 0.901f},
        {"low stays below the pivot", false, 0, 0.7f, 0.5f, &Parameters::lowAnchor, 0.479f},
        {"low amount from its height", false, 0, 0.14f, 0.75f, &Parameters::twistLow, 90.0f},
        {"high stays above the pivot", false, 2, 0.1f, 0.5f, &Parameters::highAnchor, 0.481f},
        {"high amount clamped to the plot", false, 2, 0.76f, 3.0f, &Parameters::twistHigh, 180.0f},
    };
    for (const MoveCase& c : cases) {
        Parameters start = rollbackSettings();
        if (!c.rollback) start = Parameters{};
        const CurveEditorState state(start, c.rollback, nullptr);
        const CurvePoint point = buildCurvePoints(state).points[c.point];
        Parameters candidate = state.settings;
        EXPECT_TRUE(applyPointMove(candidate, state, point, c.x, c.y)) << c.name;
        EXPECT_NEAR(candidate.*c.field, c.expected, 1e-5f) << c.name;
    }
}

// Only the editable axis is read. Changing just the Start's height or the Rollback's position, or
// placing a handle where it already is, returns false and leaves the candidate as it was.
TEST(ApplyPointMove, AMoveAlongAFixedAxisOrToTheSamePlaceChangesNothing) {
    const CurveEditorState state(rollbackSettings(), true, nullptr);
    const CurvePointList list = buildCurvePoints(state);
    Parameters candidate = state.settings;
    EXPECT_FALSE(applyPointMove(candidate, state, list.points[0], list.points[0].x, 0.9f));  // Start: x only
    EXPECT_FALSE(applyPointMove(candidate, state, list.points[2], 0.3f, list.points[2].y));  // Rollback: y only
    EXPECT_FALSE(applyPointMove(candidate, state, list.points[1], list.points[1].x, list.points[1].y));
    EXPECT_EQ(candidate.corvaOnset, state.settings.corvaOnset);
    EXPECT_EQ(candidate.corvaFold, state.settings.corvaFold);
}

// Fan heights span -80 to 80, so a height of 0.25 maps to (0.25 - 0.5) * 160 = -40. The twist
// value at the same index stays zero.
TEST(ApplyPointMove, FanHandlesWriteTheFanCurve) {
    Parameters p;
    p.curveMode = NinePoints;
    CurveEditorState state(p, false, nullptr);
    state.editingFan = true;
    Parameters candidate = state.settings;
    EXPECT_TRUE(applyPointMove(candidate, state, buildCurvePoints(state).points[6], 0.75f, 0.25f));
    EXPECT_FLOAT_EQ(candidate.fanPoints[6], -40.0f);
    EXPECT_EQ(candidate.twistPoints[6], 0.0f);
}

// A NaN onset and an infinite crest still yield all three handles. Moving the Start writes a
// finite 0.3, and the infinite crest, which is already above it, is not pushed.
TEST(ApplyPointMove, NonFiniteSettingsAreEditedWithoutHarm) {
    Parameters p = rollbackSettings();
    p.corvaOnset = NAN;
    p.corvaCrest = INFINITY;
    const CurveEditorState state(p, true, nullptr);
    const CurvePointList list = buildCurvePoints(state);
    ASSERT_EQ(list.count, 3);
    Parameters candidate = state.settings;
    EXPECT_TRUE(applyPointMove(candidate, state, list.points[0], 0.3f, 0.3f));
    EXPECT_FLOAT_EQ(candidate.corvaOnset, 0.3f);
    EXPECT_EQ(candidate.corvaCrest, INFINITY);  // already above the start: untouched
}

}  // namespace
}  // namespace varnel
