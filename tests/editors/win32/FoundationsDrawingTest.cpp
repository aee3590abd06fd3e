// The editors' drawing primitives and palette on a real GDI device context.
#include <gtest/gtest.h>

#include "editors/win32/Drawing.h"
#include "editors/win32/EditorThemeLoad.h"
#include "tests/editors/win32/WindowTestSupport.h"

namespace varnel {
namespace {

using varnel::test::PixelCanvas;

// The outline spans centre minus radius to centre plus radius on both axes, and the box's right
// and bottom are one past the last lit pixel: x 20-4=16 to 20+4+1=25, y 17-4=13 to 17+4+1=22, nine
// pixels each way.
TEST(DrawCircle, RadiusFourCoversANineByNineBoxCentredOnThePoint) {
    PixelCanvas canvas(40, 40);
    const COLORREF outline = RGB(250, 127, 156), fill = RGB(30, 31, 38);
    drawCircle(canvas.dc(), {20, 17}, 4, outline, fill, 1);
    RECT box;
    ASSERT_TRUE(canvas.boundsOf(outline, box));
    EXPECT_EQ(box.left, 16);
    EXPECT_EQ(box.top, 13);
    EXPECT_EQ(box.right, 25);
    EXPECT_EQ(box.bottom, 22);
    EXPECT_EQ(canvas.pixel(20, 17), fill);  // filled inside
}

// GDI lines leave out their end point, so a line from x=2 to x=30 lights x=2 through x=29, 28
// pixels. For the dashed line only bounds are checked (more than 10, fewer than 80 of 80 pixels),
// so the test holds whatever dash length the driver uses.
TEST(DrawLine, LeavesTheEndPixelOutAndKeepsThePenStyle) {
    PixelCanvas canvas(40, 10);
    const COLORREF color = RGB(200, 10, 10);
    drawLine(canvas.dc(), {2, 5}, {30, 5}, color, 1, PS_SOLID);
    EXPECT_EQ(canvas.pixel(2, 5), color);
    EXPECT_EQ(canvas.pixel(29, 5), color);
    EXPECT_NE(canvas.pixel(30, 5), color);
    EXPECT_EQ(canvas.countOf(color), 28);

    PixelCanvas dashed(80, 10);
    drawLine(dashed.dc(), {0, 5}, {80, 5}, color, 1, PS_DASH);
    const int lit = dashed.countOf(color);
    EXPECT_GT(lit, 10);
    EXPECT_LT(lit, 80);  // gaps between the dashes
}

// Fifty rounds of both primitives make a pen or brush leaked per call show in the live count.
// Comparing the selected pen and brush with those from before checks that each primitive puts the
// DC's own objects back.
TEST(DrawingPrimitives, LeaveNoGdiObjectSelectedOrAlive) {
    PixelCanvas canvas(20, 20);
    const HGDIOBJ penBefore = GetCurrentObject(canvas.dc(), OBJ_PEN);
    const HGDIOBJ brushBefore = GetCurrentObject(canvas.dc(), OBJ_BRUSH);
    const int liveBefore = varnel::test::liveGdiObjectCount();
    for (int i = 0; i < 50; ++i) {
        drawCircle(canvas.dc(), {10, 10}, 3, RGB(1, 2, 3), RGB(4, 5, 6), 2);
        drawLine(canvas.dc(), {0, 0}, {19, 19}, RGB(7, 8, 9), 1, PS_DOT);
    }
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), penBefore);
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_BRUSH), brushBefore);
    EXPECT_EQ(varnel::test::liveGdiObjectCount(), liveBefore);
}

// The counter must already be positive and move by exactly one for a pen made and deleted, which
// the leak check above relies on.
TEST(LiveGdiObjectCount, SeesAPenUntilItIsDeleted) {
    const int before = varnel::test::liveGdiObjectCount();
    ASSERT_GT(before, 0);
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_EQ(varnel::test::liveGdiObjectCount(), before + 1);
    DeleteObject(pen);
    EXPECT_EQ(varnel::test::liveGdiObjectCount(), before);
}

// With high contrast on, background and panel both take COLOR_WINDOW, text, label and axis take
// COLOR_WINDOWTEXT, and grid takes COLOR_GRAYTEXT. With it off, the fixed dark values replace
// every one of them, even after the same theme was filled for high contrast.
TEST(LoadEditorTheme, HighContrastTakesTheSystemColoursAndOffGivesTheDarkPalette) {
    EditorTheme theme;
    fillEditorTheme(theme, true);
    EXPECT_TRUE(theme.highContrast);
    EXPECT_EQ(theme.backgroundColor, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(theme.panelColor, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(theme.textColor, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(theme.labelColor, theme.textColor);
    EXPECT_EQ(theme.axisColor, theme.textColor);
    EXPECT_EQ(theme.gridColor, GetSysColor(COLOR_GRAYTEXT));

    fillEditorTheme(theme, false);
    EXPECT_FALSE(theme.highContrast);
    EXPECT_EQ(theme.backgroundColor, 0x1F1918u);
    EXPECT_EQ(theme.labelColor, 0xC0B0A8u);

    loadEditorTheme(theme);  // Wine always reports high contrast off
    EXPECT_FALSE(theme.highContrast);
    EXPECT_EQ(theme.panelColor, 0x261F1Eu);
}

}  // namespace
}  // namespace varnel
