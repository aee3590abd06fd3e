// The curve editor's state record: the histogram it keeps, the undo history
// and the reference hue.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editors/CurveEditorState.h"

namespace varnel {
namespace {

// The state copies the given settings and edits the fan curve only when the mode is Fan alone, so
// TwistAndFan starts on the twist curve. It opens with no histogram, an empty status, the
// processed curve shown and 96 dpi.
TEST(CurveEditorState, StartsFromTheResolvedSettingsAndTheirMode) {
    Parameters resolved;
    resolved.mode = Fan;
    resolved.twistLow = 12.0f;
    const CurveEditorState state(resolved, false, nullptr);
    EXPECT_EQ(state.settings.twistLow, 12.0f);
    EXPECT_TRUE(state.editingFan);
    EXPECT_FALSE(state.rollbackLayout);
    EXPECT_FALSE(state.hasHistogram);
    EXPECT_TRUE(state.histogramStatus.empty());
    EXPECT_TRUE(state.showProcessed);
    EXPECT_EQ(state.dpi, 96);
    resolved.mode = TwistAndFan;
    EXPECT_FALSE(CurveEditorState(resolved, true, nullptr).editingFan);
}

// NaN, negative and infinite bins become zero, and the remaining finite bins are divided by the
// largest one, 2.0, so 0.5 becomes 0.25. The status text is kept even when no bin is above zero,
// and hasHistogram then stays false.
TEST(CurveEditorState, HistogramBinsAreCleanedAndScaledToALargestOfOne) {
    SourceHistogram source;
    source.bins[0] = std::numeric_limits<float>::quiet_NaN();
    source.bins[1] = -3.0f;
    source.bins[2] = std::numeric_limits<float>::infinity();
    source.bins[3] = 0.5f;
    source.bins[4] = 2.0f;
    source.status = L"Selected colors at opening; reopen to refresh";
    const CurveEditorState state(Parameters{}, true, &source);
    EXPECT_TRUE(state.hasHistogram);
    EXPECT_EQ(state.histogram[0], 0.0f);
    EXPECT_EQ(state.histogram[1], 0.0f);
    EXPECT_EQ(state.histogram[2], 0.0f);
    EXPECT_FLOAT_EQ(state.histogram[3], 0.25f);
    EXPECT_FLOAT_EQ(state.histogram[4], 1.0f);
    EXPECT_EQ(state.histogramStatus, source.status);

    SourceHistogram empty;
    empty.status = L"No selected source colors at opening";
    const CurveEditorState none(Parameters{}, true, &empty);
    EXPECT_FALSE(none.hasHistogram);
    EXPECT_EQ(none.histogramStatus, empty.status);
}

Parameters withTwistLow(float value) {
    Parameters p;
    p.twistLow = value;
    return p;
}

// Each loop pushes the current settings before raising twistLow, so the 65 pushes carry the values
// 0 to 64 and the cap of 64 drops the oldest one, 0. Undo then restores 64 and moves 65 to redo,
// and a push made after an undo empties redo.
TEST(CurveEditorState, UndoHistoryKeepsSixtyFourEntriesAndANewEditEmptiesRedo) {
    CurveEditorState state(withTwistLow(0.0f), false, nullptr);
    for (int i = 1; i <= 65; ++i) {
        state.pushUndo(state.settings);
        state.settings = withTwistLow(static_cast<float>(i));
    }
    ASSERT_EQ(state.undoStack.size(), 64u);
    EXPECT_EQ(state.undoStack.front().twistLow, 1.0f);  // the entry of 0 went first
    EXPECT_EQ(state.undoStack.back().twistLow, 64.0f);

    EXPECT_TRUE(state.stepUndoHistory(false));
    EXPECT_EQ(state.settings.twistLow, 64.0f);
    EXPECT_EQ(state.redoStack.size(), 1u);
    EXPECT_TRUE(state.stepUndoHistory(true));
    EXPECT_EQ(state.settings.twistLow, 65.0f);
    EXPECT_TRUE(state.stepUndoHistory(false));
    state.pushUndo(state.settings);
    EXPECT_TRUE(state.redoStack.empty());
    EXPECT_FALSE(state.stepUndoHistory(true));
}

// With both stacks empty, undo and redo return false and leave the settings as they were.
TEST(CurveEditorState, StepsWithNothingToStepToChangeNothing) {
    CurveEditorState state(withTwistLow(7.0f), false, nullptr);
    EXPECT_FALSE(state.stepUndoHistory(false));
    EXPECT_FALSE(state.stepUndoHistory(true));
    EXPECT_EQ(state.settings.twistLow, 7.0f);
    EXPECT_TRUE(state.undoStack.empty());
    EXPECT_TRUE(state.redoStack.empty());
}

// referenceHue returns hueCenter while previewHues is empty, and otherwise the entry at
// previewHueIndex.
TEST(CurveEditorState, ReferenceHueIsTheSelectedPreviewHueElseTheHueAngle) {
    Parameters p;
    p.hueCenter = 75.0f;
    CurveEditorState state(p, true, nullptr);
    EXPECT_EQ(state.referenceHue(), 75.0f);
    state.previewHues = {10.0f, -120.0f};
    state.previewHueIndex = 1;
    EXPECT_EQ(state.referenceHue(), -120.0f);
}

}  // namespace
}  // namespace varnel
