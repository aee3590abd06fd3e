// The curve editor's fields and buttons as state operations: what typed text
// is accepted, the clamps of each field, the curve type, Enable and the
// preview hues.
#include <gtest/gtest.h>

#include <cmath>

#include "editors/CurveControlIds.h"
#include "editors/CurveFields.h"

namespace varnel {
namespace {

// One typed text, whether parseFieldNumber accepts it, and the value expected when it does.
struct ParseCase {
    const wchar_t* text;
    bool accepted;
    float value;
};

// Leading blanks, trailing spaces, a sign and an exponent are accepted. A trailing percent sign or
// tab, an empty or blank text, inf, nan and 1e39 (which overflows a float) are refused. A refused
// text leaves the output at its -999 marker.
TEST(ParseFieldNumber, AcceptsAFiniteNumberFollowedOnlyByBlanks) {
    const ParseCase cases[] = {
        {L"12.5", true, 12.5f},  {L"12.5   ", true, 12.5f}, {L"  -3", true, -3.0f},   {L"+7e1", true, 70.0f},
        {L"12.5%", false, 0.0f}, {L"abc", false, 0.0f},     {L"", false, 0.0f},       {L"inf", false, 0.0f},
        {L"1e39", false, 0.0f},  {L"nan", false, 0.0f},     {L"12.5\t", false, 0.0f}, {L" ", false, 0.0f},
    };
    for (const ParseCase& c : cases) {
        float value = -999.0f;
        EXPECT_EQ(parseFieldNumber(c.text, value), c.accepted) << static_cast<const void*>(c.text);
        EXPECT_EQ(value, c.accepted ? c.value : -999.0f);
    }
}

// One typed value for one field, plus a member pointer to the Parameters field that must hold the
// clamped result.
struct CommitCase {
    const char* name;
    bool rollback, spiral;
    int field;
    float typed;
    float Parameters::*target;
    float expected;
};

// Percent fields store fractions, so 30 becomes 0.3. The amount stops at 0.95 and a hue turn at
// 360 unless the spiral is on, in which case -2000 stops at -1080; tightness stays within 0.1 to
// 8. Each commit pushes exactly one undo entry holding the value from before the edit.
TEST(CommitFieldValue, EachFieldKeepsItsRange) {
    const CommitCase cases[] = {
        {"amount 120 stops at 95 %", true, false, kAmountFieldId, 120.0f, &Parameters::corvaFold, 0.95f},
        {"amount -5 stops at 0", true, false, kAmountFieldId, -5.0f, &Parameters::corvaFold, 0.0f},
        {"hue turn 500 stops at 360", true, false, kHueTurnFieldId, 500.0f, &Parameters::corvaCurl, 360.0f},
        {"sweep 500 stays", true, true, kHueTurnFieldId, 500.0f, &Parameters::corvaCurl, 500.0f},
        {"sweep -2000 stops at -1080", true, true, kHueTurnFieldId, -2000.0f, &Parameters::corvaCurl, -1080.0f},
        {"tightness 0 rises to 0.1", true, false, kTightnessFieldId, 0.0f, &Parameters::corvaReturn, 0.1f},
        {"tightness 9 stops at 8", true, false, kTightnessFieldId, 9.0f, &Parameters::corvaReturn, 8.0f},
        {"position of the start in percent", true, false, kPositionFieldId, 30.0f, &Parameters::corvaOnset, 0.3f},
        {"twist of the low handle in degrees", false, false, kAmountFieldId, 45.0f, &Parameters::twistLow, 45.0f},
        {"low position in percent", false, false, kPositionFieldId, 20.0f, &Parameters::lowAnchor, 0.2f},
    };
    for (const CommitCase& c : cases) {
        Parameters p;
        p.spiralMode = c.spiral;
        CurveEditorState state(p, c.rollback, nullptr);
        EXPECT_TRUE(commitFieldValue(state, c.field, c.typed)) << c.name;
        EXPECT_NEAR(state.settings.*c.target, c.expected, 1e-5f) << c.name;
        ASSERT_EQ(state.undoStack.size(), 1u) << c.name;
        EXPECT_EQ(state.undoStack[0].*c.target, p.*c.target) << c.name;
    }
}

// A commit that would not change the stored value, or that names an unknown field id, returns
// false and records no undo entry.
TEST(CommitFieldValue, TheValueAlreadyShownAddsNoUndoEntry) {
    Parameters p;
    p.corvaReturn = 2.0f;
    CurveEditorState state(p, true, nullptr);
    EXPECT_FALSE(commitFieldValue(state, kTightnessFieldId, 2.0f));
    EXPECT_FALSE(commitFieldValue(state, kAmountFieldId, 55.0f));  // the default rollback, 55 %
    EXPECT_FALSE(commitFieldValue(state, 999, 1.0f));
    EXPECT_TRUE(state.undoStack.empty());
}

// In Fan mode with the high handle selected, the amount field writes fanHigh as -20 and leaves
// twistHigh at zero.
TEST(CommitFieldValue, FanAmountIsPercentOfTheFanCurve) {
    Parameters p;
    p.mode = Fan;
    CurveEditorState state(p, false, nullptr);
    state.selectedPoint = 2;
    EXPECT_TRUE(commitFieldValue(state, kAmountFieldId, -20.0f));
    EXPECT_NEAR(state.settings.fanHigh, -20.0f, 1e-4f);
    EXPECT_EQ(state.settings.twistHigh, 0.0f);
}

// Choosing the curve type that is already set changes nothing. Enabling the fan from Twist mode
// switches to TwistAndFan and records undo, while enabling an operation that is already active
// returns false.
TEST(CurveTypeAndEnable, ChangeOnlyWhatDiffersAndRecordUndo) {
    Parameters p;
    p.mode = Twist;
    CurveEditorState state(p, false, nullptr);
    EXPECT_FALSE(setCurveType(state, LowAndHigh));
    EXPECT_TRUE(state.undoStack.empty());
    EXPECT_TRUE(setCurveType(state, NinePoints));
    EXPECT_EQ(state.settings.curveMode, NinePoints);
    EXPECT_EQ(state.undoStack.size(), 1u);

    EXPECT_TRUE(isEditedOperationActive(state));
    EXPECT_FALSE(enableEditedOperation(state));
    state.editingFan = true;
    EXPECT_FALSE(isEditedOperationActive(state));
    EXPECT_TRUE(enableEditedOperation(state));
    EXPECT_EQ(state.settings.mode, TwistAndFan);
    EXPECT_TRUE(isEditedOperationActive(state));
    EXPECT_EQ(state.undoStack.size(), 2u);
    EXPECT_TRUE(isEditedOperationActive(CurveEditorState(p, true, nullptr)));  // the rollback layout always is
}

// Triad targets start at the hue angle and are spaced 120 degrees apart, reported within -180 to
// 180. Named ranges with none enabled, and a single range, both fall back to hueCenter.
// selectPreviewHue refuses an index outside previewHues and keeps the previous selection.
TEST(PreviewHues, PlanTargetsOrTheHueAngle) {
    Parameters p;
    p.hueCenter = 0.0f;
    p.hueLayout = Triad;
    const std::vector<float> triad = previewHueList(p);
    ASSERT_EQ(triad.size(), 3u);
    EXPECT_NEAR(triad[0], 0.0f, 1e-4f);
    EXPECT_NEAR(triad[1], 120.0f, 1e-4f);
    EXPECT_NEAR(triad[2], -120.0f, 1e-4f);  // listed as 240.0 degrees

    p.hueLayout = NamedHueRanges;
    p.hueCenter = 33.0f;
    const std::vector<float> none = previewHueList(p);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0], 33.0f);
    p.namedHueRanges[5].enabled = true;
    EXPECT_NEAR(previewHueList(p).at(0), -96.0f, 1e-4f);  // Blue, 264 degrees
    p.hueLayout = SingleHueRange;
    EXPECT_EQ(previewHueList(p), std::vector<float>{33.0f});

    CurveEditorState state(p, true, nullptr);
    state.previewHues = {10.0f, 20.0f};
    EXPECT_TRUE(selectPreviewHue(state, 1));
    EXPECT_FALSE(selectPreviewHue(state, 2));
    EXPECT_FALSE(selectPreviewHue(state, -1));
    EXPECT_EQ(state.previewHueIndex, 1);
}

}  // namespace
}  // namespace varnel
