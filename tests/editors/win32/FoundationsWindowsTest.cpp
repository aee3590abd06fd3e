// The editors' window machinery on real windows: control creation, the
// dialog font, control colours, the dialog template, placement and dpi.
#include <gtest/gtest.h>

#include <string>

#include "editors/DpiScale.h"
#include "editors/EditorTheme.h"
#include "editors/win32/ControlColors.h"
#include "editors/win32/Controls.h"
#include "editors/win32/DialogDpi.h"
#include "editors/win32/DialogFont.h"
#include "editors/win32/ModalDialog.h"
#include "tests/editors/win32/WindowTestSupport.h"

namespace varnel {
namespace {

// Each test gets a fresh 400 by 300 overlapped parent at 10,10. DestroyWindow in TearDown also
// destroys the child controls the test made on it.
class ParentWindow : public testing::Test {
protected:
    HWND parent_ = varnel::test::createTestWindow(L"parent", WS_OVERLAPPEDWINDOW, 10, 10, 400, 300);
    void TearDown() override { DestroyWindow(parent_); }
};

struct ControlCase {
    const wchar_t* className;
    bool clientEdge;
};

// Win32 matches class names without regard to case, but the client-edge choice does not: only
// "EDIT" gets WS_EX_CLIENTEDGE, not "Edit". Every control, ids 200 to 204, comes out as a visible
// child tab stop with its id and a zero-size rectangle. An unregistered class gives null.
TEST_F(ParentWindow, ChildControlsGetAClientEdgeOnlyWhenTheClassIsExactlyEdit) {
    const ControlCase cases[] = {
        {L"EDIT", true}, {L"Edit", false}, {L"STATIC", false}, {L"BUTTON", false}, {L"COMBOBOX", false}};
    int id = 200;
    for (const ControlCase& c : cases) {
        const HWND control = createChildControl(parent_, id, c.className, L"text", WS_TABSTOP);
        ASSERT_NE(control, nullptr) << c.className;
        const LONG_PTR exStyle = GetWindowLongPtrW(control, GWL_EXSTYLE);
        EXPECT_EQ((exStyle & WS_EX_CLIENTEDGE) != 0, c.clientEdge) << c.className;
        const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP), WS_CHILD | WS_VISIBLE | WS_TABSTOP);
        EXPECT_EQ(GetDlgCtrlID(control), id);
        RECT rect;
        GetWindowRect(control, &rect);
        EXPECT_EQ(rect.right - rect.left, 0);
        EXPECT_EQ(rect.bottom - rect.top, 0);
        ++id;
    }
    EXPECT_EQ(createChildControl(parent_, 300, L"NoSuchWindowClass", L"", 0), nullptr);
}

// Nothing is kept from createOwnerDrawButton, so the button is found again by id 105. It must be
// BS_OWNERDRAW, a visible tab stop without a client edge, and hold its text.
TEST_F(ParentWindow, OwnerDrawButtonIsAVisibleTabStop) {
    createOwnerDrawButton(parent_, 105, L"Undo");
    const HWND button = GetDlgItem(parent_, 105);
    ASSERT_NE(button, nullptr);
    const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
    EXPECT_EQ(style & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_TABSTOP), WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    EXPECT_EQ(GetWindowLongPtrW(button, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    wchar_t text[16];
    GetWindowTextW(button, text, 16);
    EXPECT_STREQ(text, L"Undo");
}

// The fields applyDialogFont and applyDpiChange work on.
struct FontState {
    HWND dialog = nullptr;
    HFONT font = nullptr;
    // 96 is the dpi at which scaling leaves sizes unchanged.
    int dpi = 96;
};

// At 96 dpi the font height is -14 (a character height of 14 pixels), and at 144 it is MulDiv(-14,
// 144, 96) = -21. Each child is given the font, and on the second call the old handle is gone
// (GetObjectType gives 0) only after the children hold the new one. The font left in the state is
// deleted here, since nothing else frees it.
TEST_F(ParentWindow, DialogFontIsMadeForTheDpiGivenToEveryChildAndReplacesTheOldOne) {
    const HWND first = createChildControl(parent_, 1, L"STATIC", L"a", 0);
    const HWND second = createChildControl(parent_, 2, L"EDIT", L"b", 0);
    FontState state{parent_, nullptr, 96};
    applyDialogFont(state);
    ASSERT_NE(state.font, nullptr);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(first, WM_GETFONT, 0, 0)), state.font);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(second, WM_GETFONT, 0, 0)), state.font);
    LOGFONTW font;
    ASSERT_EQ(GetObjectW(state.font, sizeof(font), &font), static_cast<int>(sizeof(font)));
    EXPECT_EQ(font.lfHeight, -14);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_EQ(font.lfQuality, CLEARTYPE_QUALITY);
    EXPECT_STREQ(font.lfFaceName, L"Segoe UI");

    const HFONT old = state.font;
    state.dpi = 144;
    applyDialogFont(state);
    EXPECT_NE(state.font, old);
    EXPECT_EQ(GetObjectType(old), 0u);  // deleted after the new one was given
    ASSERT_EQ(GetObjectW(state.font, sizeof(font), &font), static_cast<int>(sizeof(font)));
    EXPECT_EQ(font.lfHeight, -21);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(first, WM_GETFONT, 0, 0)), state.font);
    DeleteObject(state.font);
}

// wParam and lParam have the WM_DPICHANGED layout: the dpi in the words of wParam and a pointer to
// the suggested rectangle in lParam. Afterwards the font is rebuilt for 144 (-21), and the window
// must sit exactly on the suggested rectangle 40,30 to 640,530.
TEST_F(ParentWindow, DpiChangeTakesTheHighWordANewFontAndTheSuggestedRectangle) {
    FontState state{parent_, nullptr, 96};
    applyDialogFont(state);
    const RECT suggested = {40, 30, 640, 530};
    applyDpiChange(state, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(state.dpi, 144);
    LOGFONTW font;
    ASSERT_NE(GetObjectW(state.font, sizeof(font), &font), 0);
    EXPECT_EQ(font.lfHeight, -21);
    RECT rect;
    GetWindowRect(parent_, &rect);
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.top, 30);
    EXPECT_EQ(rect.right, 640);
    EXPECT_EQ(rect.bottom, 530);
    DeleteObject(state.font);
}

// The result must equal editorDpi of GetDpiForWindow's value and be at least 96.
TEST(WindowDpi, IsTheWindowsDpiAndAtLeast96) {
    const HWND window = varnel::test::createTestWindow(L"dpi", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    EXPECT_EQ(windowDpi(window), editorDpi(static_cast<int>(GetDpiForWindow(window))));
    EXPECT_GE(windowDpi(window), 96);
    DestroyWindow(window);
}

// scaleForDpi must round as MulDiv does for negative heights, zero, and a dpi of 71 below 96.
// Halves round away from zero: 62 at 120 is 77.5, giving 78, and -62 at 120 gives -78.
TEST(MulDiv, AgreesWithThePortableRounding) {
    for (int v : {-93, -62, -14, -1, 0, 1, 3, 12, 14, 45, 62, 740, 960})
        for (int dpi : {96, 120, 144, 168, 192, 71})
            EXPECT_EQ(scaleForDpi(v, dpi), MulDiv(v, dpi, 96)) << v << " at " << dpi;
}

// For both messages the text colour, background colour and DC brush colour are set on the DC, and
// the stock DC_BRUSH is returned, so no brush is made per message. Edits get the panel colour and
// statics the background colour.
TEST(ControlColors, EditsOnThePanelStaticsOnTheBackgroundWithTheDcBrush) {
    varnel::test::PixelCanvas canvas(4, 4);
    const EditorTheme theme;
    const INT_PTR editBrush = editorControlColor(theme, WM_CTLCOLOREDIT, canvas.dc());
    EXPECT_EQ(editBrush, reinterpret_cast<INT_PTR>(GetStockObject(DC_BRUSH)));
    EXPECT_EQ(GetTextColor(canvas.dc()), theme.textColor);
    EXPECT_EQ(GetBkColor(canvas.dc()), theme.panelColor);
    EXPECT_EQ(GetDCBrushColor(canvas.dc()), theme.panelColor);
    editorControlColor(theme, WM_CTLCOLORSTATIC, canvas.dc());
    EXPECT_EQ(GetBkColor(canvas.dc()), theme.backgroundColor);
    EXPECT_EQ(GetDCBrushColor(canvas.dc()), theme.backgroundColor);
}

// What a modal dialog built from the template saw at WM_INITDIALOG.
struct SeenAtInit {
    LONG_PTR style = 0, exStyle = 0;
    RECT window = {};
    // The value -1 stays only if WM_INITDIALOG never ran, so it differs from both recorded
    // answers, 0 and 1.
    int children = -1;
};

// The SeenAtInit arrives as the WM_INITDIALOG lParam, which is the value handed to runModalEditor.
// The procedure records the styles and whether a first child exists, places the dialog for 960 by
// 660, and reads the rectangle back. It ends with 7, which runModalEditor must return. Every other
// message returns FALSE for default handling.
INT_PTR CALLBACK recordAndPlace(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) return FALSE;
    SeenAtInit& seen = *reinterpret_cast<SeenAtInit*>(lParam);
    seen.style = GetWindowLongPtrW(dialog, GWL_STYLE);
    seen.exStyle = GetWindowLongPtrW(dialog, GWL_EXSTYLE);
    seen.children = GetWindow(dialog, GW_CHILD) ? 1 : 0;
    placeOnOwnerMonitor(dialog, 960, 660);
    GetWindowRect(dialog, &seen.window);
    EndDialog(dialog, 7);
    return TRUE;
}

// The header must carry the given styles and size unchanged, with no items. Placement clamps the
// size to the owner monitor's work area and centres the window in it. On a work area of 1920 by
// 1040 at the origin, 960 by 660 lands at ((0+1920-960)/2, (0+1040-660)/2) = (480, 190).
TEST(ModalEditor, TemplateWithoutItemsRunsAndIsPlacedOnTheOwnersWorkArea) {
    const std::vector<DWORD> dialogTemplate = buildDialogTemplate({0x82CC0880, 0x00010001, 460, 320});
    const DLGTEMPLATE* header = reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data());
    EXPECT_EQ(header->style, 0x82CC0880u);
    EXPECT_EQ(header->dwExtendedStyle, 0x00010001u);
    EXPECT_EQ(header->cdit, 0);
    EXPECT_EQ(header->cx, 460);
    EXPECT_EQ(header->cy, 320);

    const HWND owner = varnel::test::createTestWindow(L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    SeenAtInit seen;
    EXPECT_EQ(runModalEditor(dialogTemplate, owner, recordAndPlace, reinterpret_cast<LPARAM>(&seen)), 7);
    EXPECT_EQ(seen.style & (WS_POPUP | WS_CAPTION | WS_THICKFRAME), WS_POPUP | WS_CAPTION | WS_THICKFRAME);
    EXPECT_EQ(seen.exStyle & WS_EX_CONTROLPARENT, WS_EX_CONTROLPARENT);
    EXPECT_EQ(seen.children, 0);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int width = std::min<int>(960, work.right - work.left), height = std::min<int>(660, work.bottom - work.top);
    EXPECT_EQ(seen.window.right - seen.window.left, width);
    EXPECT_EQ(seen.window.bottom - seen.window.top, height);
    EXPECT_EQ(seen.window.left, (work.left + work.right - width) / 2);
    EXPECT_EQ(seen.window.top, (work.top + work.bottom - height) / 2);
    DestroyWindow(owner);
}

}  // namespace
}  // namespace varnel
