// The owner rule of the modal editors on real top-level windows.
#include <gtest/gtest.h>

#include <vector>

#include "editors/win32/OwnerWindow.h"
#include "tests/editors/win32/WindowTestSupport.h"

namespace varnel {
namespace {

using varnel::test::createTestWindow;

// Windows are destroyed in reverse order of creation, so an owned window goes before its owner,
// which would otherwise take it along and leave a stale handle.
class OwnerCandidates : public testing::Test {
protected:
    std::vector<HWND> made_;
    HWND window(DWORD style, int width, int height, DWORD exStyle = 0, HWND owner = nullptr) {
        const HWND w = createTestWindow(L"candidate", style, 20, 20, width, height, exStyle, owner);
        made_.push_back(w);
        return w;
    }
    // Offers the windows to the callback in the given order, as EnumWindows would.
    HWND bestOf(std::initializer_list<HWND> order) {
        // The search starts from this process's id and no best window. The enum procedure must
        // return TRUE for every window so that enumeration would go on.
        OwnerSearch search{GetCurrentProcessId(), nullptr, 0};
        for (HWND w : order) EXPECT_TRUE(ownerCandidateEnumProc(w, reinterpret_cast<LPARAM>(&search)));
        return search.best;
    }
    void TearDown() override {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) DestroyWindow(*it);
    }
};

constexpr DWORD kShown = WS_OVERLAPPED | WS_VISIBLE;

// A tie keeps the window met first: given sameAsLarge before large, the equal-area large never
// replaces it.
TEST_F(OwnerCandidates, LargestWinsAndOfEqualAreasTheFirstMet) {
    const HWND small = window(kShown, 200, 100);
    const HWND large = window(kShown, 400, 300);
    const HWND sameAsLarge = window(kShown, 400, 300);
    EXPECT_EQ(bestOf({small, large, sameAsLarge}), large);
    EXPECT_EQ(bestOf({sameAsLarge, large, small}), sameAsLarge);
}

// Every excluded window is 900 by 700 and would beat plain's 100 by 100 on area, so plain winning
// shows each was filtered out, not outsized. Without plain, nothing qualifies. A search for
// another process id rejects plain as well.
TEST_F(OwnerCandidates, HiddenMinimisedOwnedToolAndOtherProcessesWindowsAreNeverChosen) {
    const HWND plain = window(kShown, 100, 100);
    const HWND hidden = window(WS_OVERLAPPED, 900, 700);
    const HWND minimised = window(kShown | WS_MINIMIZE, 900, 700);
    const HWND tool = window(kShown, 900, 700, WS_EX_TOOLWINDOW);
    const HWND owned = window(kShown, 900, 700, 0, plain);
    ASSERT_TRUE(IsIconic(minimised));
    EXPECT_EQ(bestOf({hidden, minimised, tool, owned, plain}), plain);
    EXPECT_EQ(bestOf({hidden, minimised, tool, owned}), nullptr);

    OwnerSearch otherProcess{GetCurrentProcessId() + 1, nullptr, 0};
    ownerCandidateEnumProc(plain, reinterpret_cast<LPARAM>(&otherProcess));
    EXPECT_EQ(otherProcess.best, nullptr);
}

// A zero-area window is rejected even as the only candidate.
TEST_F(OwnerCandidates, AWindowOfZeroAreaIsNeverChosen) {
    const HWND empty = window(WS_POPUP | WS_VISIBLE, 0, 0);
    EXPECT_EQ(bestOf({empty}), nullptr);
}

// A window of this process is passed through. Null, a destroyed handle and the desktop window,
// which belongs to another process, all give null.
TEST_F(OwnerCandidates, HostHandleCountsOnlyAsAWindowOfThisProcess) {
    const HWND mine = window(kShown, 300, 200);
    EXPECT_EQ(ownerFromHostHandle(mine), mine);
    EXPECT_EQ(ownerFromHostHandle(nullptr), nullptr);

    const HWND stale = createTestWindow(L"stale", kShown, 0, 0, 50, 50);
    DestroyWindow(stale);
    EXPECT_EQ(ownerFromHostHandle(stale), nullptr);

    const HWND desktop = GetDesktopWindow();
    DWORD desktopProcess = 0;
    GetWindowThreadProcessId(desktop, &desktopProcess);
    ASSERT_NE(desktopProcess, GetCurrentProcessId());
    EXPECT_EQ(ownerFromHostHandle(desktop), nullptr);
}

// The fallback starts from the active window, a popup owned by main, and returns its root owner
// because that owner is visible.
TEST_F(OwnerCandidates, FallbackTakesTheActiveWindowsVisibleRootOwner) {
    const HWND main = window(kShown, 300, 200);
    // A popup's parent chain runs through its owner (GetParent), so its root owner is main.
    const HWND child = window(WS_POPUP | WS_VISIBLE, 100, 100, 0, main);
    SetForegroundWindow(child);
    SetActiveWindow(child);
    EXPECT_EQ(findProcessOwnerWindow(), main);
}

// The root owner is hidden, so the fallback enumerates instead. hiddenRoot is larger at 900 by 700
// but hidden, and popup is owned, which leaves large at 700 by 500 as the largest candidate.
TEST_F(OwnerCandidates, FallbackWithAHiddenRootOwnerEnumeratesTheLargestWindow) {
    const HWND hiddenRoot = window(WS_OVERLAPPED, 900, 700);
    const HWND popup = window(WS_POPUP | WS_VISIBLE, 120, 80, 0, hiddenRoot);
    const HWND large = window(kShown, 700, 500);
    SetForegroundWindow(popup);
    SetActiveWindow(popup);
    ASSERT_FALSE(IsWindowVisible(hiddenRoot));
    const HWND owner = findProcessOwnerWindow();
    EXPECT_NE(owner, hiddenRoot);
    EXPECT_NE(owner, popup);  // owned: never a candidate
    EXPECT_EQ(owner, large);
}

}  // namespace
}  // namespace varnel
