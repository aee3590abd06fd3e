// The curve editor window of each build, opened by the editCurve button in
// the test host: its controls and texts, Apply writing one undo block,
// Cancel, Escape and the close box writing nothing, typed fields.
#include <cmath>
#include <cstring>

#include "editors/CurveControlIds.h"
#include "editors/CurveDialogLayout.h"
#include "editors/CurveEditorTexts.h"
#include "effect/ParamNames.h"
#include "tests/editors/win32/CurveWindowFixture.h"
#include "tests/editors/win32/ShownControlTexts.h"

namespace varnel::test {
namespace {

using namespace varnel;

// One child the window must have: its id, its window class (compared without regard to case) and
// the style bits it must carry.
struct ExpectedControl {
    int id;
    const wchar_t* className;
    DWORD style;  // besides WS_CHILD | WS_VISIBLE
};

// Lists the children in the order they must be created. The canvas comes first, then the layout's
// own controls, then the status line, the point fields and the four command buttons. The rollback
// layout adds the hue-turn and tightness fields, the processed checkbox and the preview-hue list.
// The twist layout adds four push-like radio buttons and the Enable button. The test pairs this
// list one by one with curveControlPlaces, so both must keep the same order.
std::vector<ExpectedControl> expectedControls(bool rollback) {
    const DWORD field = WS_TABSTOP | ES_AUTOHSCROLL;
    std::vector<ExpectedControl> controls = {{kCanvasId, L"Static", WS_TABSTOP | SS_NOTIFY}};
    if (rollback) {
        controls.insert(controls.end(), {{kHueTurnLabelId, L"Static", SS_CENTERIMAGE},
                                         {kHueTurnFieldId, L"Edit", field},
                                         {kTightnessLabelId, L"Static", SS_CENTERIMAGE},
                                         {kTightnessFieldId, L"Edit", field},
                                         {kShowProcessedId, L"Button", WS_TABSTOP | BS_AUTOCHECKBOX},
                                         {kPreviewHueLabelId, L"Static", SS_CENTERIMAGE},
                                         {kPreviewHueListId, L"ComboBox", WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST}});
    } else {
        // WS_GROUP on Twist and on Two-sided splits the four push-like radio buttons into two
        // groups of two.
        const DWORD pushRadio = WS_TABSTOP | BS_PUSHLIKE | BS_RADIOBUTTON;
        controls.insert(controls.end(), {{kTwistButtonId, L"Button", WS_GROUP | pushRadio},
                                         {kFanButtonId, L"Button", pushRadio},
                                         {kTwoSidedButtonId, L"Button", WS_GROUP | pushRadio},
                                         {kNinePointsButtonId, L"Button", pushRadio},
                                         {kEnableButtonId, L"Button", WS_TABSTOP | BS_OWNERDRAW}});
    }
    controls.insert(controls.end(), {{kStatusLineId, L"Static", 0},
                                     {kPointNameId, L"Static", SS_CENTERIMAGE},
                                     {kPositionLabelId, L"Static", SS_CENTERIMAGE},
                                     {kPositionFieldId, L"Edit", field},
                                     {kAmountLabelId, L"Static", SS_CENTERIMAGE},
                                     {kAmountFieldId, L"Edit", field},
                                     {kUndoButtonId, L"Button", WS_TABSTOP | BS_OWNERDRAW},
                                     {kRedoButtonId, L"Button", WS_TABSTOP | BS_OWNERDRAW},
                                     {kCancelId, L"Button", WS_TABSTOP | BS_OWNERDRAW},
                                     {kApplyId, L"Button", WS_TABSTOP | BS_OWNERDRAW}});
    return controls;
}

// The RECT is mapped as its two corner POINTs, from screen coordinates into the dialog's client
// coordinates.
RECT clientRectOf(HWND dialog, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Control ids in tab (creation) order.
std::vector<int> childOrder(HWND dialog) {
    std::vector<int> ids;
    // Walks the children from GW_CHILD through GW_HWNDNEXT, which is their z order.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ids.push_back(GetDlgCtrlID(c));
    return ids;
}

// Checks everything the window shows as it opens in each build, then closes it with Cancel. The
// checks cover its title, frame styles, children in order, each child's class, style, edge and
// place, its size and centring, focus, default button and disabled Undo and Redo. They also cover
// the texts of the selected point and the smallest size it can be dragged to.
TEST_P(CurveWindow, OpensWithItsControlsInPlaceAndTheCanvasFocused) {
    const bool rollback = rollbackBuild();
    openEditor([&](HWND dialog) {
        // A spiral build takes the CorvaSpin title whether or not it is a rollback build.
        const wchar_t* title = isSpiral(GetParam()) ? L"CorvaSpin Curve"
                               : rollback           ? L"Corva Curve"
                                                    : L"Corvahue Curves";
        EXPECT_EQ(windowText(dialog), title);
        const CurveEditorState& state = editorState(dialog);
        EXPECT_EQ(state.rollbackLayout, rollback);
        EXPECT_EQ(state.dpi, 96);
        // Only these bits are required; the window may carry others.
        const DWORD frame = WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)) & frame, frame);
        const DWORD exFrame = WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME;
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)) & exFrame, exFrame);
        RECT client;
        GetClientRect(dialog, &client);
        const std::vector<ExpectedControl> expected = expectedControls(rollback);
        std::vector<int> expectedOrder;
        for (const ExpectedControl& c : expected) expectedOrder.push_back(c.id);
        EXPECT_EQ(childOrder(dialog), expectedOrder);
        // Places come from the layout code at 96 dpi for the client size the window really has, so
        // a layout change moves both sides of each comparison.
        const std::vector<ControlPlace> places = curveControlPlaces(rollback, 96, client.right, client.bottom);
        ASSERT_EQ(places.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const HWND control = GetDlgItem(dialog, expected[i].id);
            ASSERT_NE(control, nullptr) << expected[i].id;
            wchar_t className[32] = {};
            GetClassNameW(control, className, 32);
            // Windows class names ignore case, so "Static" and "STATIC" both match.
            EXPECT_EQ(_wcsicmp(className, expected[i].className), 0) << expected[i].id;
            const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
            DWORD wanted = expected[i].style | WS_CHILD | WS_VISIBLE;
            // A radio button is a tab stop only while checked (BM_SETCHECK moves
            // WS_TABSTOP), and a combo box hands WS_VSCROLL to its list.
            if ((expected[i].style & BS_RADIOBUTTON) && SendMessageW(control, BM_GETCHECK, 0, 0) != BST_CHECKED)
                wanted &= ~WS_TABSTOP;
            if (expected[i].id == kPreviewHueListId) wanted &= ~WS_VSCROLL;
            if (expected[i].id == kEnableButtonId) wanted &= ~WS_VISIBLE;  // shown only for an inactive curve
            // Checked as a subset of the control's style, so bits a control sets for itself do not
            // fail the test.
            EXPECT_EQ(style & wanted, wanted) << expected[i].id;
            const bool edit = std::wstring(expected[i].className) == L"Edit";
            // Only edit fields carry a sunken client edge. An edit without one, or any other
            // control with one, fails.
            EXPECT_EQ((GetWindowLongPtrW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0, edit) << expected[i].id;
            // The width is always compared, and the height for every control but the drop-down
            // list.
            const RECT r = clientRectOf(dialog, control);
            EXPECT_EQ(r.left, places[i].x) << places[i].id;
            EXPECT_EQ(r.top, places[i].y) << places[i].id;
            EXPECT_EQ(r.right - r.left, places[i].width) << places[i].id;
            if (places[i].id != kPreviewHueListId) {  // a drop-down list keeps its own closed height
                EXPECT_EQ(r.bottom - r.top, places[i].height) << places[i].id;
            }
        }
        RECT window;
        GetWindowRect(dialog, &window);
        // The window opens at 960 × 660 and is centred: (1280 − 960) / 2 = 160 from the left and
        // (1024 − 660) / 2 = 182 from the top.
        EXPECT_EQ(window.right - window.left, 960);
        EXPECT_EQ(window.bottom - window.top, 660);
        EXPECT_EQ(window.left, (1280 - 960) / 2);
        EXPECT_EQ(window.top, (1024 - 660) / 2);
        GUITHREADINFO gui = {};
        gui.cbSize = sizeof(gui);
        // The script runs on another thread, so the focus is read from the dialog thread's GUI
        // state.
        GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &gui);
        EXPECT_EQ(gui.hwndFocus, canvasOf(dialog));
        // DM_GETDEFID returns the default button's id in its low word, so Enter goes to Apply.
        EXPECT_EQ(LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)), kApplyId);
        // Nothing is edited yet, so both Undo and Redo start disabled.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kUndoButtonId)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kRedoButtonId)));
        EXPECT_EQ(controlText(dialog, kPositionLabelId), L"&Position (%)");
        const CurvePoint selected = buildCurvePoints(state).points[state.selectedPoint];
        // Every shown text is compared with what curveControlTexts gives for the selected point.
        // The mismatches come back as one string, empty when all match.
        EXPECT_EQ(shownControlTextMismatches(dialog, curveControlTexts(state, selected)), "");
        EXPECT_EQ(controlText(dialog, kPointNameId), rollback ? L"Start" : L"Low");
        const CurvePoint first = buildCurvePoints(state).points[0];
        EXPECT_EQ(controlText(dialog, kPositionFieldId), fieldText(shownPosition(first)));
        EXPECT_EQ(controlText(dialog, kAmountFieldId), fieldText(shownAmount(state, first)));
        // WM_GETMINMAXINFO fills the smallest track size: 740 × 520, a window whose client area is
        // 724 × 481 at 96 dpi.
        MINMAXINFO limits = {};
        SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(limits.ptMinTrackSize.x, 740);
        EXPECT_EQ(limits.ptMinTrackSize.y, 520);
        clickButton(dialog, kCancelId);
    });
    expectNothingWritten();
}

// The canvas's window text is the name it gives for accessibility: the selected handle, its
// position and value, and a hint.
TEST_P(CurveWindow, CanvasNamesTheSelectedHandleForAccessibility) {
    openEditor([&](HWND dialog) {
        const std::wstring name = windowText(canvasOf(dialog));
        // The two exact names hold only for the hue-twist and rollback builds' defaults. A spiral
        // build is checked only through the last handle below.
        if (!isSpiral(GetParam())) {  // the defaults of the hue-twist and rollback builds
            if (rollbackBuild())
                EXPECT_EQ(name, L"Start, position 43.0 percent, value 55.0. Use arrows to edit.");
            else
                EXPECT_EQ(name, L"Low, position 14.0 percent, value 0.0. Use arrows to edit.");
        }
        // End selects the last handle. Its name, followed by a comma, must then begin the canvas
        // text and fill the point-name label.
        sendKey(canvasOf(dialog), VK_END);
        const CurveEditorState& state = editorState(dialog);
        const CurvePointList list = buildCurvePoints(state);
        const std::wstring last = curvePointName(list.points[list.count - 1], state.settings.spiralMode);
        EXPECT_EQ(windowText(canvasOf(dialog)).substr(0, last.size() + 1), last + L",");
        EXPECT_EQ(controlText(dialog, kPointNameId), last);
        clickButton(dialog, kCancelId);
    });
}

TEST_P(CurveWindow, CancelEscapeAndTheCloseBoxWriteNothing) {
    // Each close follows one nudge, and the single undo entry is asserted first, so that every way
    // of closing has an edit to throw away.
    const auto editThen = [](std::function<void(HWND)> close) {
        return [close](HWND dialog) {
            sendKey(canvasOf(dialog), VK_RIGHT);
            ASSERT_EQ(editorState(dialog).undoStack.size(), 1u);
            close(dialog);
        };
    };
    openEditor(editThen([](HWND dialog) { clickButton(dialog, kCancelId); }));
    expectNothingWritten();
    openEditor(editThen([](HWND dialog) { SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }));
    expectNothingWritten();
    // A dialog turns Escape into this IDCANCEL command.
    openEditor(editThen([](HWND dialog) { SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); }));  // Escape's command
    expectNothingWritten();
}

// Apply with nothing changed still opens the block, but with no writes in it and no message since
// the mark.
TEST_P(CurveWindow, ApplyWithoutChangesOpensAnEmptyBlock) {
    openEditor([](HWND dialog) { clickButton(dialog, kApplyId); });
    EXPECT_TRUE(onlyBlock().empty());
    EXPECT_TRUE(h_.messagesSinceMark().empty());
}

// The amount typed with trailing spaces is accepted and shown with three decimals. In the rollback
// build the hue turn of 2000 is left uncommitted, and Apply must commit it before it writes.
TEST_P(CurveWindow, TypedFieldsCommitWithTheirClampsAndApplyWritesThemInShownUnits) {
    openEditor([&](HWND dialog) {
        typeIntoField(dialog, kAmountFieldId, L"12.5   ");
        moveFocusOn(dialog);
        EXPECT_EQ(controlText(dialog, kAmountFieldId), L"12.500");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kUndoButtonId)));
        if (rollbackBuild()) {
            typeIntoField(dialog, kHueTurnFieldId, L"2000");
            clickButton(dialog, kApplyId);  // the pending field is committed first
        } else {
            clickButton(dialog, kApplyId);
        }
    });
    const std::vector<BlockWrite> writes = onlyBlock();
    if (rollbackBuild()) {
        ASSERT_EQ(writes.size(), 2u);
        // The order of the two writes is not fixed, so each is picked out by its name.
        const BlockWrite& curl = writes[0].param == param::kCorvaCurl ? writes[0] : writes[1];
        const BlockWrite& fold = writes[0].param == param::kCorvaFold ? writes[0] : writes[1];
        EXPECT_EQ(fold.param, param::kCorvaFold);
        EXPECT_NEAR(fold.value.asDouble(), 12.5, 1e-4);  // percent, as shown
        EXPECT_EQ(curl.param, param::kCorvaCurl);
        // The typed 2000 comes out as 1080 in a spiral build and 360 otherwise.
        EXPECT_NEAR(curl.value.asDouble(), isSpiral(GetParam()) ? 1080.0 : 360.0, 1e-4);
    } else {
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].param, param::kTwistLow);
        EXPECT_NEAR(writes[0].value.asDouble(), 12.5, 1e-3);
    }
    // Without keys, the first write carries no time; an empty block fails here too.
    EXPECT_FALSE(writes.empty() || writes[0].atTime);
}

// Each text is refused: a percent sign, letters, nothing at all, and "inf". Apply must then leave
// the window open and visible, and the settings must stay byte for byte as they were, with no undo
// entry.
TEST_P(CurveWindow, RefusedTextKeepsTheWindowOpenAndChangesNothing) {
    openEditor([&](HWND dialog) {
        const CurveEditorState& state = editorState(dialog);
        const Parameters before = state.settings;
        for (const wchar_t* text : {L"12.5%", L"abc", L"", L"inf"}) {
            typeIntoField(dialog, kAmountFieldId, text);
            moveFocusOn(dialog);  // refused: the focus returns and the edit stays pending
            EXPECT_EQ(state.editedControlId, kAmountFieldId);
            clickButton(dialog, kApplyId);
            EXPECT_TRUE(IsWindow(dialog));
            EXPECT_TRUE(IsWindowVisible(dialog));
        }
        EXPECT_EQ(std::memcmp(&state.settings, &before, sizeof(before)), 0);
        EXPECT_TRUE(state.undoStack.empty());
        // Undo and Redo are exempt too: they step while the text stays pending.
        sendKey(canvasOf(dialog), VK_HOME);
        const CurvePoint first = buildCurvePoints(state).points[0];
        // Nudges the first handle along the axis it can move, sideways when its x is editable and
        // up otherwise, to make one undo entry.
        sendKey(canvasOf(dialog), first.xEditable ? VK_RIGHT : VK_UP);
        ASSERT_EQ(state.undoStack.size(), 1u);
        // "oops" stays pending while Undo is clicked, yet the undo still steps and brings the
        // settings back.
        typeIntoField(dialog, kPositionFieldId, L"oops");
        clickButton(dialog, kUndoButtonId);
        EXPECT_TRUE(state.undoStack.empty());
        EXPECT_EQ(std::memcmp(&state.settings, &before, sizeof(before)), 0);
        clickButton(dialog, kCancelId);  // Cancel is exempt from the pending edit
    });
    expectNothingWritten();
}

// With keys at 0 and 20 and the host's time at 10, the edited parameter is written with a time,
// and so as a key, and not as a plain value.
TEST_P(CurveWindow, KeyedParametersGetAKeyAtTheEditorsTime) {
    const std::string keyed = rollbackBuild() ? param::kCorvaFold : param::kTwistLow;
    h_.param(keyed).setKey(0.0, 10.0);
    h_.param(keyed).setKey(20.0, 30.0);
    ASSERT_EQ(h_.instance().changeTime(10.0), kOfxStatOK);
    openEditor([](HWND dialog) {
        typeIntoField(dialog, kAmountFieldId, L"40");
        clickButton(dialog, kApplyId);
    });
    const std::vector<BlockWrite> writes = onlyBlock();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].param, keyed);
    EXPECT_TRUE(writes[0].atTime);
    EXPECT_NEAR(writes[0].value.asDouble(), 40.0, 1e-3);
}

// One instance of each test per inspector build, named with buildName.
INSTANTIATE_TEST_SUITE_P(Builds, CurveWindow, testing::ValuesIn(inspectorBuilds()),
                         [](const auto& info) { return buildName(info.param); });

}  // namespace
}  // namespace varnel::test
