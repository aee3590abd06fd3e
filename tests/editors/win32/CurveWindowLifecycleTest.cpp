// The curve window's life: a canvas that cannot be made ends in the
// warning, the owner is the process's main window, a dpi change re-lays the
// dialog, and ten openings leave no GDI object behind.
#include <atomic>
#include <cmath>

#include "editors/CurveControlIds.h"
#include "editors/CurveDialogLayout.h"
#include "effect/ParamNames.h"
#include "tests/editors/win32/CurveWindowFixture.h"
#include "tests/editors/win32/RefusedWindows.h"
#include "tests/editors/win32/WindowCapture.h"

namespace varnel::test {
namespace {

using namespace varnel;

constexpr const char* kCurveWindowText =
    "The curve window could not open. All curve controls are still available as sliders.";

TEST_P(CurveWindow, ACanvasThatCannotBeMadeEndsInTheWarningAndWritesNothing) {
    RefusedWindows refused(childControl(kCanvasId));
    ASSERT_TRUE(refused.installed());
    window_.startRecording();
    window_.pressWithoutWindow(param::kEditCurve);
    EXPECT_EQ(refused.refusals(), 1);
    window_.expectOnlyWarning("curveWindow", kCurveWindowText);
}

TEST_P(CurveWindow, TheProcessesMainWindowOwnsTheEditor) {
    const HWND main = createTestWindow(L"host main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600);
    HWND owner = nullptr;
    openEditor([&](HWND dialog) {
        owner = GetWindow(dialog, GW_OWNER);
        clickButton(dialog, kCancelId);
    });
    DestroyWindow(main);
    EXPECT_EQ(owner, main);
}

// The owner the editor of a host with this OS handle gets.
HWND ownerUnderHostHandle(const InspectorBuild& build, void* osHandle) {
    ControlsHost host(build, host::ChangeDelivery::AfterAction, {}, "", "", osHandle);
    HWND owner = nullptr;
    ModalDialogDriver driver([&](HWND dialog) {
        owner = GetWindow(dialog, GW_OWNER);
        clickButton(dialog, kCancelId);
    });
    EXPECT_EQ(host.instance().pressButton(param::kEditCurve), kOfxStatOK);
    driver.finish();
    EXPECT_TRUE(driver.sawDialog());
    return owner;
}

// One host at a time: the plug-in reads the host's description when it is loaded.
TEST(CurveWindowOwner, TheHostsWindowOwnsTheEditorWhenItIsOneOfThisProcess) {
    const HWND hostWindow = createTestWindow(L"host window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    const HWND larger = createTestWindow(L"larger window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700);
    for (const InspectorBuild& build : inspectorBuilds()) {
        EXPECT_EQ(ownerUnderHostHandle(build, hostWindow), hostWindow) << build.bundle;
        // Another process's window (the desktop's) is not used: the fallback finds ours.
        const HWND fallback = ownerUnderHostHandle(build, GetDesktopWindow());
        EXPECT_TRUE(fallback == larger || fallback == hostWindow) << build.bundle;
    }
    DestroyWindow(larger);
    DestroyWindow(hostWindow);
}

TEST_P(CurveWindow, ADpiChangeMakesTheFontAgainAndMovesToTheSuggestedRectangle) {
    openEditor([&](HWND dialog) {
        CurveEditorState& state = editorState(dialog);
        const RECT suggested = {10, 10, 1270, 1010};
        SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(state.dpi, 144);
        LOGFONTW font = {};
        const HFONT given = reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(dialog, kApplyId), WM_GETFONT, 0, 0));
        ASSERT_EQ(given, state.font);
        ASSERT_NE(GetObjectW(given, sizeof(font), &font), 0);
        EXPECT_EQ(font.lfHeight, -21);
        RECT window;
        GetWindowRect(dialog, &window);
        EXPECT_EQ(window.left, 10);
        EXPECT_EQ(window.right, 1270);
        EXPECT_EQ(window.bottom, 1010);
        RECT client;
        GetClientRect(dialog, &client);
        for (const ControlPlace& place : curveControlPlaces(state.rollbackLayout, 144, client.right, client.bottom)) {
            if (place.id == kPreviewHueListId) continue;  // a drop-down keeps its own closed height
            RECT r;
            GetWindowRect(GetDlgItem(dialog, place.id), &r);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
            EXPECT_EQ(r.left, place.x) << place.id;
            EXPECT_EQ(r.top, place.y) << place.id;
            EXPECT_EQ(r.bottom - r.top, place.height) << place.id;
        }
        MINMAXINFO limits = {};
        SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(limits.ptMinTrackSize.x, 1110);
        EXPECT_EQ(limits.ptMinTrackSize.y, 780);
        clickButton(dialog, kCancelId);
    });
}

TEST_P(CurveWindow, TenOpeningsLeaveNoGdiObjectBehind) {
    const auto openOnce = [&] {
        openEditor([](HWND dialog) {
            redrawNow(dialog);
            sendKey(canvasOf(dialog), VK_RIGHT);
            redrawNow(canvasOf(dialog));
            clickButton(dialog, kCancelId);
        });
    };
    openOnce();  // the first opening creates the system's own cached objects
    const int before = liveGdiObjectCount();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 10; ++i) openOnce();
    EXPECT_EQ(liveGdiObjectCount(), before);
}

}  // namespace
}  // namespace varnel::test

namespace varnel::test {
namespace {

TEST_P(CurveWindow, NonFiniteSettingsOpenPaintAndEditWithoutHarm) {
    const char* const curveSettings[] = {"corvaOnset",     param::kCorvaCurl, param::kCorvaFold,
                                         param::kTwistLow, param::kPivot,     "saturationSensitivity"};
    for (const char* name : curveSettings)
        if (h_.has(name)) h_.setSilently(name, std::nan(""));
    openEditor([](HWND dialog) {
        redrawNow(dialog);
        const HWND canvas = canvasOf(dialog);
        for (WPARAM key : {VK_RIGHT, VK_UP, VK_END, VK_LEFT, VK_DOWN}) sendKey(canvas, key);
        const PixelPoint at = handleOnCanvas(dialog, 0);
        sendMouse(canvas, WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
        sendMouse(canvas, WM_MOUSEMOVE, at.x + 20, at.y - 20, MK_LBUTTON);
        sendMouse(canvas, WM_LBUTTONUP, at.x + 20, at.y - 20, 0);
        redrawNow(canvas);
        EXPECT_TRUE(IsWindowVisible(dialog));
        clickButton(dialog, kCancelId);
    });
    expectNothingWritten();
}

// Name changes announced for the canvas; the hook runs on the dialog's
// thread (its modal loop delivers the events), the script reads the count.
std::atomic<HWND> gWatchedCanvas{nullptr};
std::atomic<int> gCanvasNameChanges{0};
void CALLBACK countNameChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (window == gWatchedCanvas.load() && object == OBJID_CLIENT && child == CHILDID_SELF) ++gCanvasNameChanges;
}

TEST_P(CurveWindow, ANewSelectionIsAnnouncedWhileTheCanvasHasTheFocus) {
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                               countNameChange, GetCurrentProcessId(), GetCurrentThreadId(),
                                               WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    int withFocus = 0, withoutFocus = 0;
    openEditor([&](HWND dialog) {
        gWatchedCanvas = canvasOf(dialog);
        gCanvasNameChanges = 0;
        sendKey(canvasOf(dialog), VK_END);  // a new selection while the canvas has the focus
        waitUntil([] { return gCanvasNameChanges.load() > 0; }, 1000);
        withFocus = gCanvasNameChanges.exchange(0);
        typeIntoField(dialog, kPositionFieldId, L"30");
        moveFocusOn(dialog);  // the commit refreshes the texts while a button has the focus
        Sleep(50);
        withoutFocus = gCanvasNameChanges.load();
        clickButton(dialog, kCancelId);
    });
    UnhookWinEvent(hook);
    gWatchedCanvas = nullptr;
    EXPECT_GE(withFocus, 1);
    EXPECT_EQ(withoutFocus, 0);
}

}  // namespace
}  // namespace varnel::test
