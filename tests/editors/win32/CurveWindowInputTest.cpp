// The curve canvas driven as a user drives it: mouse down, moves and up on
// the handles (as window messages and through SendInput), keys, the curve
// buttons, undo and redo, and what Apply then writes.
#include <cmath>

#include "editors/CurveControlIds.h"
#include "editors/CurveEditorTexts.h"
#include "effect/ParamNames.h"
#include "tests/editors/win32/CurveWindowFixture.h"

namespace varnel::test {
namespace {

using namespace varnel;

// Returns the first write of that parameter, or null when the block has none.
const BlockWrite* find(const std::vector<BlockWrite>& writes, const std::string& param) {
    for (const BlockWrite& w : writes)
        if (w.param == param) return &w;
    return nullptr;
}

// Drags handle i by (dx, dy) canvas pixels with window messages.
void dragHandle(HWND dialog, int i, int dx, int dy) {
    const HWND canvas = canvasOf(dialog);
    const PixelPoint at = handleOnCanvas(dialog, i);
    sendMouse(canvas, WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    // Moves halfway and then to the end with the button held, and lets go only at the end point.
    sendMouse(canvas, WM_MOUSEMOVE, at.x + dx / 2, at.y + dy / 2, MK_LBUTTON);
    sendMouse(canvas, WM_MOUSEMOVE, at.x + dx, at.y + dy, MK_LBUTTON);
    sendMouse(canvas, WM_LBUTTONUP, at.x + dx, at.y + dy, 0);
}

// A button-down on a handle starts a drag, and the canvas holds the capture on the dialog's
// thread. A move with the button held adds no undo entry, and the button-up ends the drag with
// exactly one entry and releases the capture. Apply then writes only the dragged parameter.
TEST_P(CurveWindow, DraggingAHandleMovesItUnderCaptureWithOneUndoEntry) {
    const bool rollback = rollbackBuild();
    float draggedTo = 0.0f;
    openEditor([&](HWND dialog) {
        CurveEditorState& state = editorState(dialog);
        const HWND canvas = canvasOf(dialog);
        const PixelPoint start = handleOnCanvas(dialog, 0);
        sendMouse(canvas, WM_LBUTTONDOWN, start.x, start.y, MK_LBUTTON);
        EXPECT_TRUE(state.dragging);
        EXPECT_EQ(GetCapture(), nullptr);  // capture belongs to the dialog's thread
        GUITHREADINFO gui = {};
        gui.cbSize = sizeof(gui);
        GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &gui);
        EXPECT_EQ(gui.hwndCapture, canvas);
        // Start moves sideways; Low moves up.
        const int dx = rollback ? 40 : 0, dy = rollback ? 0 : -60;
        sendMouse(canvas, WM_MOUSEMOVE, start.x + dx, start.y + dy, MK_LBUTTON);
        EXPECT_TRUE(state.undoStack.empty());
        sendMouse(canvas, WM_LBUTTONUP, start.x + dx, start.y + dy, 0);
        EXPECT_FALSE(state.dragging);
        ASSERT_EQ(state.undoStack.size(), 1u);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kUndoButtonId)));
        GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &gui);
        EXPECT_EQ(gui.hwndCapture, nullptr);
        const PixelPoint now = handleOnCanvas(dialog, 0);
        // x is exact, while y may be a pixel off as the dragged value is mapped back to the
        // canvas.
        EXPECT_EQ(now.x, start.x + dx);
        if (rollback)  // the Start handle stays on the identity diagonal
            EXPECT_FLOAT_EQ(buildCurvePoints(state).points[0].y, buildCurvePoints(state).points[0].x);
        else
            EXPECT_NEAR(now.y, start.y + dy, 1);
        // The rollback build keeps corvaOnset as a fraction but writes it in percent, hence the
        // 100. twistLow is already kept as it is written.
        draggedTo = rollback ? state.settings.corvaOnset * 100.0f : state.settings.twistLow;
        EXPECT_EQ(controlText(dialog, kPositionFieldId), fieldText(shownPosition(buildCurvePoints(state).points[0])));
        clickButton(dialog, kApplyId);
    });
    const std::vector<BlockWrite> writes = onlyBlock();
    const BlockWrite* written = find(writes, rollback ? "corvaOnset" : param::kTwistLow);
    ASSERT_NE(written, nullptr);
    EXPECT_NEAR(written->value.asDouble(), draggedTo, 1e-3);
    EXPECT_EQ(writes.size(), 1u);
}

// A WM_CAPTURECHANGED sent mid-drag stands for another window taking the capture. The drag ends
// but keeps its one undo entry, which Cancel then drops.
TEST_P(CurveWindow, LosingTheCaptureEndsTheDragAndKeepsItsEdit) {
    openEditor([&](HWND dialog) {
        CurveEditorState& state = editorState(dialog);
        const HWND canvas = canvasOf(dialog);
        const PixelPoint start = handleOnCanvas(dialog, 0);
        sendMouse(canvas, WM_LBUTTONDOWN, start.x, start.y, MK_LBUTTON);
        sendMouse(canvas, WM_MOUSEMOVE, start.x + 30, start.y - 30, MK_LBUTTON);
        SendMessageW(canvas, WM_CAPTURECHANGED, 0, 0);
        EXPECT_FALSE(state.dragging);
        EXPECT_EQ(state.undoStack.size(), 1u);
        clickButton(dialog, kCancelId);
    });
    expectNothingWritten();
}

TEST_P(CurveWindow, AClickBesideEveryHandleSelectsNothingAndAClickOnOneSelectsIt) {
    openEditor([&](HWND dialog) {
        CurveEditorState& state = editorState(dialog);
        const HWND canvas = canvasOf(dialog);
        const PixelPoint last = handleOnCanvas(dialog, 2);
        // The offset (9, 9) is 162 squared pixels from the handle's centre, past the 144 of a 12
        // px radius. The offset (12, 0) is exactly 144 and still selects handle 2, so a click on
        // the radius's edge counts as inside.
        sendMouse(canvas, WM_LBUTTONDOWN, last.x + 9, last.y + 9, MK_LBUTTON);  // 162 > 144: outside
        sendMouse(canvas, WM_LBUTTONUP, last.x + 9, last.y + 9, 0);
        EXPECT_EQ(state.selectedPoint, 0);
        sendMouse(canvas, WM_LBUTTONDOWN, last.x + 12, last.y, MK_LBUTTON);
        sendMouse(canvas, WM_LBUTTONUP, last.x + 12, last.y, 0);
        EXPECT_EQ(state.selectedPoint, 2);
        EXPECT_TRUE(state.undoStack.empty());  // a click without a move changes nothing
        clickButton(dialog, kCancelId);
    });
}

TEST_P(CurveWindow, KeysSelectNudgeUndoAndRedo) {
    openEditor([&](HWND dialog) {
        CurveEditorState& state = editorState(dialog);
        const HWND canvas = canvasOf(dialog);
        const CurvePointList list = buildCurvePoints(state);
        sendKey(canvas, VK_END);
        EXPECT_EQ(state.selectedPoint, list.count - 1);
        sendKey(canvas, VK_HOME);
        EXPECT_EQ(state.selectedPoint, 0);
        const CurvePoint before = buildCurvePoints(state).points[0];
        const WPARAM nudge = before.xEditable ? VK_RIGHT : VK_UP;
        sendKey(canvas, nudge);
        sendKey(canvas, nudge);
        EXPECT_EQ(state.undoStack.size(), 2u);
        const CurvePoint after = buildCurvePoints(state).points[0];
        EXPECT_NEAR(before.xEditable ? after.x - before.x : after.y - before.y, 0.01f, 1e-5f);
        clickButton(dialog, kUndoButtonId);
        EXPECT_EQ(state.undoStack.size(), 1u);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kRedoButtonId)));
        clickButton(dialog, kRedoButtonId);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kRedoButtonId)));
        EXPECT_EQ(state.undoStack.size(), 2u);
        sendKey(canvas, VK_RETURN);  // Enter on the canvas applies
    });
    EXPECT_EQ(onlyBlock().size(), 1u);
}

// SendInput goes to the foreground window, so the test waits for the dialog to be in front. Input
// then arrives on the dialog's thread later, so each step polls with waitUntil instead of checking
// at once.
TEST_P(CurveWindow, SendInputKeysAndADragArriveAsAUsersInput) {
    const bool rollback = rollbackBuild();
    openEditor([&](HWND dialog) {
        CurveEditorState& state = editorState(dialog);
        const HWND canvas = canvasOf(dialog);
        SetForegroundWindow(dialog);
        ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == dialog; }));
        const CurvePoint first = buildCurvePoints(state).points[0];
        // The second flag of inputKey is Ctrl and the third is Shift, as the Ctrl+Z and
        // Ctrl+Shift+Z below use them.
        inputKey(first.xEditable ? VK_RIGHT : VK_UP, false, true);  // Shift: a 0.025 step
        ASSERT_TRUE(waitUntil([&] { return state.undoStack.size() == 1; }));
        const CurvePoint moved = buildCurvePoints(state).points[0];
        EXPECT_NEAR(first.xEditable ? moved.x - first.x : moved.y - first.y, 0.025f, 1e-5f);
        inputKey('Z', true);
        // Ctrl+Z undoes the Shift nudge, leaving no entry.
        ASSERT_TRUE(waitUntil([&] { return state.undoStack.empty(); }));
        inputKey('Z', true, true);  // Ctrl+Shift+Z redoes
        ASSERT_TRUE(waitUntil([&] { return state.undoStack.size() == 1; }));
        // Ctrl+Y with nothing to redo must change nothing. The wait after End would time out if
        // the keys had gone astray.
        inputKey('Y', true);  // nothing left to redo: handled, no change
        inputKey(VK_END);
        ASSERT_TRUE(waitUntil([&] { return state.selectedPoint == buildCurvePoints(state).count - 1; }));

        // A drag of handle 0 with the mouse.
        const PixelPoint at = handleOnCanvas(dialog, 0);
        // SendInput moves the real cursor, so the handle's canvas position is turned into screen
        // coordinates.
        POINT screen = {at.x, at.y};
        ClientToScreen(canvas, &screen);
        ASSERT_TRUE(inputMouseMove(screen.x, screen.y));
        inputMouseButton(true);
        ASSERT_TRUE(waitUntil([&] { return state.dragging; }));
        const int dx = rollback ? 30 : 0, dy = rollback ? 0 : -40;
        ASSERT_TRUE(inputMouseMove(screen.x + dx, screen.y + dy));
        inputMouseButton(false);
        ASSERT_TRUE(waitUntil([&] { return !state.dragging; }));
        // Two entries: the nudge that was redone and the drag. Handle 0 is selected again because
        // the drag picked it up.
        EXPECT_EQ(state.undoStack.size(), 2u);
        EXPECT_EQ(state.selectedPoint, 0);
        const PixelPoint now = handleOnCanvas(dialog, 0);
        EXPECT_EQ(now.x, at.x + dx);
        if (!rollback) {
            EXPECT_NEAR(now.y, at.y + dy, 1);
        }

        // Escape cancels, so neither the nudge nor the drag is written.
        inputKey(VK_ESCAPE);
    });
    expectNothingWritten();
}

TEST_P(CurveWindow, SendInputTypingIntoAFieldThenEnterApplies) {
    openEditor([&](HWND dialog) {
        SetForegroundWindow(dialog);
        ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == dialog; }));
        const HWND field = GetDlgItem(dialog, kPositionFieldId);  // enabled: the first handle moves sideways
        // WM_NEXTDLGCTL with TRUE in lParam focuses that very control. Selecting all of its text
        // lets the typed "25" replace it.
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
        SendMessageW(field, EM_SETSEL, 0, -1);
        inputText(L"25");
        // Typed, or already committed when activation moved the focus on.
        ASSERT_TRUE(waitUntil([&] { return controlText(dialog, kPositionFieldId).rfind(L"25", 0) == 0; }))
            << "field shows " << testing::PrintToString(controlText(dialog, kPositionFieldId));
        inputKey(VK_RETURN);  // Apply, committing the field first
    });
    const std::vector<BlockWrite> writes = onlyBlock();
    ASSERT_EQ(writes.size(), 1u);
    // The rollback build writes corvaOnset and the twist build kLowAnchor, both at 25 in percent.
    EXPECT_EQ(writes[0].param, rollbackBuild() ? "corvaOnset" : param::kLowAnchor);
    EXPECT_NEAR(writes[0].value.asDouble(), 25.0, 1e-3);
}

// Starts in Twist only. Choosing Fan checks its button, unchecks Twist, and shows Enable with the
// inactive status text and the Fan label. Enabling makes the mode TwistAndFan with one undo entry.
// Two-sided changes nothing, Nine points adds a second entry and nine handles, and dragging handle
// 3 up gives it a fan amount above zero.
TEST_P(CurveWindow, CurveButtonsOfTheTwistLayout) {
    if (rollbackBuild()) GTEST_SKIP() << "the rollback layout has no curve buttons";
    ASSERT_EQ(h_.instance().userEdit(param::kMode, 0), kOfxStatOK);  // Twist only
    openEditor([&](HWND dialog) {
        CurveEditorState& state = editorState(dialog);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kEnableButtonId)));
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, kTwistButtonId), BM_GETCHECK, 0, 0), BST_CHECKED);
        clickButton(dialog, kFanButtonId);
        EXPECT_TRUE(state.editingFan);
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, kFanButtonId), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, kTwistButtonId), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, kEnableButtonId)));
        EXPECT_EQ(controlText(dialog, kEnableButtonId), L"Enable Fan");
        EXPECT_EQ(controlText(dialog, kStatusLineId),
                  L"This operation is inactive. Enable it to use this curve in the image.");
        EXPECT_EQ(controlText(dialog, kAmountLabelId), L"&Fan (%)");
        clickButton(dialog, kEnableButtonId);
        EXPECT_EQ(state.settings.mode, TwistAndFan);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, kEnableButtonId)));
        clickButton(dialog, kTwoSidedButtonId);  // already Low and High: nothing
        EXPECT_EQ(state.undoStack.size(), 1u);
        clickButton(dialog, kNinePointsButtonId);
        EXPECT_EQ(state.settings.curveMode, NinePoints);
        EXPECT_EQ(state.undoStack.size(), 2u);
        EXPECT_EQ(buildCurvePoints(state).count, 9);
        dragHandle(dialog, 3, 0, -50);
        EXPECT_GT(state.settings.fanPoints[3], 0.0f);
        clickButton(dialog, kApplyId);
    });
    const std::vector<BlockWrite> writes = onlyBlock();
    std::vector<std::string> names;
    for (const BlockWrite& w : writes) names.push_back(w.param);
    // The writes must come out as mode, fan point 3, then curve mode, which is not the order the
    // edits were made in.
    EXPECT_EQ(names, (std::vector<std::string>{param::kMode, curvePointParamName(true, 3), param::kCurveMode}));
}

TEST_P(CurveWindow, PreviewHueListAndProcessedSwitchOfTheRollbackLayout) {
    if (!rollbackBuild()) GTEST_SKIP() << "only the rollback layout has them";
    ASSERT_EQ(h_.instance().userEdit(param::kHueCenter, 0.0), kOfxStatOK);
    ASSERT_EQ(h_.instance().userEdit(param::kHueLayout, 5), kOfxStatOK);  // Triad
    openEditor([&](HWND dialog) {
        CurveEditorState& state = editorState(dialog);
        const HWND list = GetDlgItem(dialog, kPreviewHueListId);
        ASSERT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 3);
        wchar_t entry[32] = {};
        SendMessageW(list, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(entry));
        EXPECT_STREQ(entry, L"240.0 degrees");
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 0);
        SendMessageW(list, CB_SETCURSEL, 2, 0);
        // CB_SETCURSEL sends no notification, so the test sends the CBN_SELCHANGE the list would
        // send on a user's pick.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kPreviewHueListId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        EXPECT_EQ(state.previewHueIndex, 2);
        EXPECT_NEAR(state.referenceHue(), -120.0f, 1e-3f);
        // The processed switch starts checked, one click clears it, and Cancel then writes
        // nothing.
        EXPECT_EQ(SendMessageW(GetDlgItem(dialog, kShowProcessedId), BM_GETCHECK, 0, 0), BST_CHECKED);
        clickButton(dialog, kShowProcessedId);
        EXPECT_FALSE(state.showProcessed);
        clickButton(dialog, kCancelId);
    });
    expectNothingWritten();
}

}  // namespace
}  // namespace varnel::test
