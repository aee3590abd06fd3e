// What the fit test takes for the parts Windows sizes itself (the frame
// around each editor and a closed drop-down list) is at least what Win32
// gives them here, so a text that fits there fits the windows.
#include <gtest/gtest.h>

#include "editors/DpiScale.h"
#include "editors/win32/Controls.h"
#include "editors/win32/DialogFont.h"
#include "editors/win32/EditorDialogTemplates.h"
#include "tests/editors/WindowMetrics.h"
#include "tests/editors/win32/WindowTestSupport.h"

namespace varnel::test {
namespace {

// The two DPIs are 100% and 150% scaling.
constexpr int kDpis[] = {96, 144};

TEST(FitTestWindowMetrics, NoEditorsFrameIsLargerThanTheFrameTheFitTestLeavesOut) {
    const struct {
        const char* editor;
        DialogFrameStyle frame;
    } editors[] = {{"curve editor", kCurveDialogTemplate},
                   {"brightness-range editor", kBrightnessRangeDialogTemplate},
                   {"source preview", kSourcePreviewDialogTemplate}};
    for (const int dpi : kDpis)
        for (const auto& e : editors) {
            // Growing an empty client rectangle leaves just the frame's own width and height.
            RECT window{0, 0, 0, 0};
            // FALSE means the window has no menu bar.
            ASSERT_TRUE(AdjustWindowRectExForDpi(&window, e.frame.style, FALSE, e.frame.exStyle, dpi)) << e.editor;
            const PixelSize taken = windowFrameSize(dpi);
            EXPECT_LE(window.right - window.left, taken.width) << e.editor << " at " << dpi << " dpi";
            EXPECT_LE(window.bottom - window.top, taken.height) << e.editor << " at " << dpi << " dpi";
        }
}

TEST(FitTestWindowMetrics, AClosedDropDownListIsNoTallerThanTheFitTestTakesIt) {
    const HWND parent = createTestWindow(L"parent", WS_OVERLAPPEDWINDOW, 10, 10, 400, 300);
    ASSERT_NE(parent, nullptr);
    for (const int dpi : kDpis) {
        const HFONT font = createDialogFont(dpi);
        ASSERT_NE(font, nullptr);
        // A new list is made for each DPI so the font of one pass cannot carry over to the next.
        const HWND list = createChildControl(parent, 300, L"COMBOBOX", L"", CBS_DROPDOWNLIST);
        ASSERT_NE(list, nullptr);
        SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        // The height sets the dropped-down list. The closed box's window rectangle stays at the
        // box height, which is what gets measured.
        MoveWindow(list, 0, 0, scaleForDpi(88, dpi), scaleForDpi(220, dpi), TRUE);  // as the layouts place one
        RECT box;
        GetWindowRect(list, &box);
        // The text height is measured with the list's font selected, and the previous object is
        // restored before the DC is released.
        const HDC dc = GetDC(list);
        const HGDIOBJ previous = SelectObject(dc, font);
        TEXTMETRICW metrics;
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(list, dc);
        EXPECT_GT(box.bottom - box.top, metrics.tmHeight) << dpi << " dpi";
        EXPECT_LE(box.bottom - box.top, closedDropDownHeight(metrics.tmHeight)) << dpi << " dpi";
        // The list goes before its font, because the list uses the font until it is destroyed.
        DestroyWindow(list);
        DeleteObject(font);
    }
    DestroyWindow(parent);
}

}  // namespace
}  // namespace varnel::test
