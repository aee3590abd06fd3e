// Editing the curve with the mouse and the keys: the hit test, absolute
// drags with one undo entry, and the key rules.
#include <gtest/gtest.h>

#include "editors/CurveEditing.h"

namespace varnel {
namespace {

// The plot is 500 pixels wide, so 50 pixels across it are 0.1 of the curve's range, which is the
// scale the drag tests use.
const PixelRect kPlot{62, 35, 562, 435};  // 500 x 400

// With the spiral on and a curl of 120, only the Start and Peak handles remain, which is what the
// selection-key test needs.
Parameters rollbackSettings(bool spiral = false, float curl = 50.0f) {
    Parameters p;
    p.rollbackVariant = true;
    p.spiralMode = spiral;
    p.corvaCurl = curl;
    return p;
}

// Takes the handle from the state's own handle list and maps it through plotPixel, so each test
// aims at the pixel where the editor draws that handle.
PixelPoint pixelOf(const CurveEditorState& state, int index) {
    const CurvePoint& p = buildCurvePoints(state).points[index];
    return plotPixel(kPlot, p.x, p.y);
}

// The hit area is a circle, not a square. An offset of (9, 8) is 81 + 64 = 145 squared pixels,
// just over 12 squared, so it misses although both parts are under 12. At 144 dpi the radius
// becomes 12 * 144 / 96 = 18.
TEST(HitCurvePoint, WithinTwelvePixelsAtNinetySixDpiScaledWithTheDpi) {
    CurveEditorState state(Parameters{}, false, nullptr);
    const PixelPoint high = pixelOf(state, 2);
    EXPECT_EQ(hitCurvePoint(state, kPlot, high.x + 12, high.y), 2);
    EXPECT_EQ(hitCurvePoint(state, kPlot, high.x, high.y - 13), -1);
    EXPECT_EQ(hitCurvePoint(state, kPlot, high.x + 9, high.y + 8), -1);  // 145 > 144
    state.dpi = 144;                                                     // 18 pixels
    EXPECT_EQ(hitCurvePoint(state, kPlot, high.x + 18, high.y), 2);
    EXPECT_EQ(hitCurvePoint(state, kPlot, high.x + 19, high.y), -1);
}

TEST(HitCurvePoint, TheFirstOfHandlesAtOnePixelWins) {
    Parameters p;
    p.lowAnchor = 0.479f;  // one thousandth left of the pivot: the same pixel
    const CurveEditorState state(p, false, nullptr);
    // 0.001 of a 500-pixel plot is half a pixel. These asserts confirm that the tie really exists
    // before the test checks which handle wins it.
    ASSERT_EQ(pixelOf(state, 0).x, pixelOf(state, 1).x);
    ASSERT_EQ(pixelOf(state, 0).y, pixelOf(state, 1).y);
    const PixelPoint at = pixelOf(state, 1);
    EXPECT_EQ(hitCurvePoint(state, kPlot, at.x, at.y), 0);
}

// Each drag position is measured from the pointer where the drag began, not from the last move. So
// +100 pixels gives 0.43 + 0.2 = 0.63, which passes the Peak at 0.59 and pushes it to 0.631. The
// undo entry holds the settings from before the drag and is written only by endCurveDrag.
TEST(CurveDrag, IsAbsoluteFromTheStartAndLeavesOneUndoEntry) {
    CurveEditorState state(rollbackSettings(), true, nullptr);
    const PixelPoint start = pixelOf(state, 0);
    ASSERT_TRUE(beginCurveDrag(state, 0, start.x, start.y));
    EXPECT_TRUE(state.dragging);
    EXPECT_TRUE(dragCurvePoint(state, kPlot, start.x + 50, start.y));  // +0.1
    EXPECT_NEAR(state.settings.corvaOnset, 0.53f, 1e-5f);
    EXPECT_TRUE(dragCurvePoint(state, kPlot, start.x + 100, start.y - 30));  // y is fixed for Start
    EXPECT_NEAR(state.settings.corvaOnset, 0.63f, 1e-5f);
    EXPECT_NEAR(state.settings.corvaCrest, 0.631f, 1e-5f);
    EXPECT_TRUE(state.undoStack.empty());  // nothing while the drag runs
    EXPECT_TRUE(endCurveDrag(state));
    ASSERT_EQ(state.undoStack.size(), 1u);
    EXPECT_FLOAT_EQ(state.undoStack[0].corvaOnset, 0.43f);
    EXPECT_FLOAT_EQ(state.undoStack[0].corvaCrest, 0.59f);
    EXPECT_FALSE(state.dragging);
}

// Returning to the start pixel restores the exact starting values and clears dragChanged. A
// further move there then reports nothing, and ending the drag records no undo.
TEST(CurveDrag, BackToItsStartRestoresTheSettingsAndAddsNoUndo) {
    CurveEditorState state(Parameters{}, false, nullptr);
    const Parameters before = state.settings;
    const PixelPoint low = pixelOf(state, 0);
    ASSERT_TRUE(beginCurveDrag(state, 0, low.x, low.y));
    EXPECT_TRUE(dragCurvePoint(state, kPlot, low.x + 20, low.y - 40));
    EXPECT_NE(state.settings.twistLow, before.twistLow);
    EXPECT_TRUE(dragCurvePoint(state, kPlot, low.x, low.y));
    EXPECT_FALSE(state.dragChanged);
    EXPECT_EQ(state.settings.twistLow, before.twistLow);
    EXPECT_EQ(state.settings.lowAnchor, before.lowAnchor);
    EXPECT_FALSE(dragCurvePoint(state, kPlot, low.x, low.y));  // nothing more to restore
    EXPECT_FALSE(endCurveDrag(state));
    EXPECT_TRUE(state.undoStack.empty());
}

// beginCurveDrag takes a handle index rather than hit-testing, so the coordinates need not touch
// the handle. A handle that cannot move is selected, but no drag starts.
TEST(CurveDrag, AHandleThatCannotMoveIsOnlySelected) {
    Parameters p;
    p.response = AddedRemovedSaturation;
    CurveEditorState state(p, false, nullptr);
    EXPECT_FALSE(beginCurveDrag(state, 1, 10, 10));  // zero adjustment: fixed here
    EXPECT_EQ(state.selectedPoint, 1);
    EXPECT_FALSE(state.dragging);
    EXPECT_FALSE(dragCurvePoint(state, kPlot, 200, 10));
}

// The third argument is Ctrl and the fourth is Shift. Ctrl+Left and Ctrl+Right move the selection
// and wrap between the two handles, and no selection key records undo.
TEST(CurveKeys, SelectionKeysWrapAndEndSelectsTheLastHandle) {
    CurveEditorState state(rollbackSettings(true, 120.0f), true, nullptr);  // two handles
    CurveKeyResult r = handleCurveKey(state, kKeyEnd, false, false);
    EXPECT_TRUE(r.handled && r.refresh);
    EXPECT_EQ(state.selectedPoint, 1);  // the Peak
    handleCurveKey(state, kKeyHome, false, false);
    EXPECT_EQ(state.selectedPoint, 0);
    handleCurveKey(state, kKeyLeft, true, false);
    EXPECT_EQ(state.selectedPoint, 1);
    handleCurveKey(state, kKeyRight, true, false);
    EXPECT_EQ(state.selectedPoint, 0);
    EXPECT_TRUE(state.undoStack.empty());
}

// A plain arrow steps 0.005 (0.43 to 0.435) and Shift steps 0.025 (0.435 to 0.41). Each step that
// changes a value pushes one undo entry. Up on the Start, whose height is fixed, is consumed with
// no refresh and no entry.
TEST(CurveKeys, ArrowsStepTheSelectedHandleWithOneUndoEntryPerChangingStep) {
    CurveEditorState state(rollbackSettings(), true, nullptr);
    EXPECT_TRUE(handleCurveKey(state, kKeyRight, false, false).refresh);
    EXPECT_NEAR(state.settings.corvaOnset, 0.435f, 1e-6f);
    EXPECT_TRUE(handleCurveKey(state, kKeyLeft, false, true).refresh);  // Shift: 0.025
    EXPECT_NEAR(state.settings.corvaOnset, 0.41f, 1e-6f);
    EXPECT_EQ(state.undoStack.size(), 2u);
    const CurveKeyResult up = handleCurveKey(state, kKeyUp, false, true);  // Start does not move up
    EXPECT_TRUE(up.handled);
    EXPECT_FALSE(up.refresh);
    EXPECT_EQ(state.undoStack.size(), 2u);

    state.selectedPoint = 2;  // Rollback: up lowers the amount
    const float fold = state.settings.corvaFold;
    EXPECT_TRUE(handleCurveKey(state, kKeyUp, true, true).refresh);  // Ctrl+Up moves as well
    EXPECT_LT(state.settings.corvaFold, fold);
}

// Ctrl+Z undoes the single arrow step back to 0.43, and both Ctrl+Shift+Z and Ctrl+Y redo it. A
// redo with nothing left is still handled but asks for no refresh.
TEST(CurveKeys, UndoRedoEnterAndUnhandledKeys) {
    CurveEditorState state(rollbackSettings(), true, nullptr);
    handleCurveKey(state, kKeyRight, false, false);
    EXPECT_TRUE(handleCurveKey(state, kKeyZ, true, false).refresh);
    EXPECT_FLOAT_EQ(state.settings.corvaOnset, 0.43f);
    EXPECT_TRUE(handleCurveKey(state, kKeyZ, true, true).refresh);  // Ctrl+Shift+Z redoes
    EXPECT_NEAR(state.settings.corvaOnset, 0.435f, 1e-6f);
    handleCurveKey(state, kKeyZ, true, false);
    EXPECT_TRUE(handleCurveKey(state, kKeyY, true, false).refresh);
    EXPECT_NEAR(state.settings.corvaOnset, 0.435f, 1e-6f);
    const CurveKeyResult nothingToRedo = handleCurveKey(state, kKeyY, true, false);
    EXPECT_TRUE(nothingToRedo.handled);
    EXPECT_FALSE(nothingToRedo.refresh);

    // Enter asks the window to apply, while Z without Ctrl, letters and Delete are left to the
    // caller.
    const CurveKeyResult enter = handleCurveKey(state, kKeyReturn, false, false);
    EXPECT_TRUE(enter.handled && enter.apply);
    EXPECT_FALSE(handleCurveKey(state, kKeyZ, false, false).handled);
    EXPECT_FALSE(handleCurveKey(state, 'A', false, false).handled);
    EXPECT_FALSE(handleCurveKey(state, 0x2E /* Delete */, false, false).handled);

    // While a drag is running, the keys are left unhandled, arrows and Enter included.
    state.dragging = true;
    EXPECT_FALSE(handleCurveKey(state, kKeyRight, false, false).handled);
    EXPECT_FALSE(handleCurveKey(state, kKeyReturn, false, false).handled);
}

}  // namespace
}  // namespace varnel
