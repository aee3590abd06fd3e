// What the curve canvas paints, read back from the window with BitBlt: the
// background and panel, handles, histogram bars, the dashed processed curve,
// the focus rectangle and the high-contrast palette.
#include <cstdlib>

#include "editors/CurveColors.h"
#include "editors/CurveControlIds.h"
#include "editors/CurvePlotSamples.h"
#include "effect/ParamNames.h"
#include "host/ImageBuffer.h"
#include "tests/editors/win32/CurveWindowFixture.h"
#include "tests/editors/win32/WindowCapture.h"

namespace varnel::test {
namespace {

using namespace varnel;

// Rebuilds the plot rectangles from the canvas's current client size and the layout flag and dpi
// stored in the editor state, so positions checked after a resize or dpi change follow the new
// geometry.
CurvePlotRects rectsOf(HWND dialog) {
    RECT client;
    GetClientRect(canvasOf(dialog), &client);
    const CurveEditorState& state = editorState(dialog);
    return curvePlotRects(state.rollbackLayout, state.dpi, {0, 0, client.right, client.bottom});
}

// The canvas as painted.
std::unique_ptr<PixelCanvas> paintedCanvas(HWND dialog) { return captureClient(canvasOf(dialog)); }

// Pixels of one colour inside a rectangle.
int countIn(const PixelCanvas& picture, const PixelRect& r, COLORREF color) {
    // The rectangle is half-open and its bounds are not clamped: {0,0,2,3} reads 6 pixels, so
    // callers must keep it inside the picture. Only exact colour matches are counted.
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) count += picture.pixel(x, y) == color;
    return count;
}

// Selects input-space choice 2, picks mode 0 where the build has a mode parameter, and attaches a
// 64x36 frame of a single colour. An ASSERT failure here only returns from this helper, not from
// the calling test.
void giveSourceFrame(ControlsHost& h) {
    ASSERT_EQ(h.instance().userEdit(param::kInputSpace, 2), kOfxStatOK);
    if (h.has(param::kMode)) {  // twist selects every hue
        ASSERT_EQ(h.instance().userEdit(param::kMode, 0), kOfxStatOK);
    }
    auto image = std::make_shared<host::ImageBuffer>(OfxRectI{0, 0, 64, 36});
    image->fill({0.6f, 0.3f, 0.2f, 1.0f});
    h.instance().setClipImage("Source", image);
}

// (5,5) must be background and three pixels inside the plot's corner must be panel. The selected
// handle is filled with the accent, which depends on the layout and on whether the fan is being
// edited. Handle 1 shows panel at its centre and accent 4 pixels to the right, on its outline.
TEST_P(CurveWindow, PaintsBackgroundPanelAndHandlesInTheirColours) {
    openEditor([&](HWND dialog) {
        const CurveEditorState& state = editorState(dialog);
        const auto picture = paintedCanvas(dialog);
        ASSERT_NE(picture, nullptr);
        const CurvePlotRects rects = rectsOf(dialog);
        EXPECT_EQ(picture->pixel(5, 5), state.theme.backgroundColor);
        EXPECT_EQ(picture->pixel(rects.plotRect.left + 3, rects.plotRect.top + 3), state.theme.panelColor);
        const COLORREF accent = curveAccent(state.rollbackLayout, state.editingFan);
        const PixelPoint selected = handleOnCanvas(dialog, 0);
        EXPECT_EQ(picture->pixel(selected.x, selected.y), accent);  // filled with the curve colour
        const PixelPoint other = handleOnCanvas(dialog, 1);
        EXPECT_EQ(picture->pixel(other.x, other.y), state.theme.panelColor);  // hollow
        EXPECT_EQ(picture->pixel(other.x + 4, other.y), accent);              // its outline, radius 4
        // Only the rollback layout has a hue-path rectangle to check.
        if (state.rollbackLayout) {
            EXPECT_EQ(picture->pixel(rects.huePathRect.left + 2, rects.huePathRect.bottom - 2), state.theme.panelColor);
        }
        clickButton(dialog, kCancelId);
    });
}

// Bars are counted in the bottom 20 rows of the plot. The same host h_ is opened twice, with the
// source frame attached only before the second opening.
TEST_P(CurveWindow, HistogramBarsOnlyWithAMeasuredSource) {
    const auto barPixels = [&](HWND dialog) {
        const auto picture = paintedCanvas(dialog);
        const PixelRect plot = rectsOf(dialog).plotRect;
        return countIn(*picture, {plot.left, plot.bottom - 20, plot.right, plot.bottom}, kHistogramBarColor);
    };
    // The -1 starting values make both expectations fail if a dialog never appeared.
    int without = -1, with = -1;
    openEditor([&](HWND dialog) {
        EXPECT_FALSE(editorState(dialog).hasHistogram);
        without = barPixels(dialog);
        clickButton(dialog, kCancelId);
    });
    giveSourceFrame(h_);
    openEditor([&](HWND dialog) {
        EXPECT_TRUE(editorState(dialog).hasHistogram);
        with = barPixels(dialog);
        clickButton(dialog, kCancelId);
    });
    EXPECT_EQ(without, 0);
    EXPECT_GT(with, 50);
}

// Counts text-coloured pixels in the plot (inset 1 pixel, skipping the top 30 rows) plus the hue
// path, once with the processed curve shown and once without. Labels are the same in both
// pictures, so the 100-pixel margin can only come from the dashed curve.
TEST_P(CurveWindow, DashedProcessedCurveOnlyWithShowProcessedOn) {
    if (!rollbackBuild()) GTEST_SKIP() << "the twist layout draws no processed curve";
    openEditor([&](HWND dialog) {
        const CurveEditorState& state = editorState(dialog);
        const CurvePlotRects rects = rectsOf(dialog);
        const PixelRect plotInside = {rects.plotRect.left + 1, rects.plotRect.top + 30, rects.plotRect.right - 1,
                                      rects.plotRect.bottom - 1};
        // Labels are also text-coloured: compare the same picture with the switch off.
        const int on = countIn(*paintedCanvas(dialog), plotInside, state.theme.textColor) +
                       countIn(*paintedCanvas(dialog), rects.huePathRect, state.theme.textColor);
        clickButton(dialog, kShowProcessedId);
        const int off = countIn(*paintedCanvas(dialog), plotInside, state.theme.textColor) +
                        countIn(*paintedCanvas(dialog), rects.huePathRect, state.theme.textColor);
        EXPECT_GT(on, off + 100);
        clickButton(dialog, kCancelId);
    });
}

// Samples column x=1, skipping 10 rows at each end, for any pixel that is not background. A focus
// frame on the canvas edge changes more than 50 of them, and moving focus to the position field
// must leave none.
TEST_P(CurveWindow, FocusRectangleOnlyWhileTheCanvasHasTheFocus) {
    openEditor([&](HWND dialog) {
        const CurveEditorState& state = editorState(dialog);
        const auto countFrame = [&](const PixelCanvas& p) {
            int changed = 0;
            for (int y = 10; y < p.height() - 10; ++y) changed += p.pixel(1, y) != state.theme.backgroundColor;
            return changed;
        };
        const int focused = countFrame(*paintedCanvas(dialog));
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, kPositionFieldId)), TRUE);
        const int unfocused = countFrame(*paintedCanvas(dialog));
        EXPECT_GT(focused, 50);
        EXPECT_EQ(unfocused, 0);
        clickButton(dialog, kCancelId);
    });
}

// The palette is corrupted by hand, and each of the two messages must restore the default colour
// for the field it covers. The canvas is then painted with the restored background.
TEST_P(CurveWindow, SystemColourChangesReloadThePalette) {
    openEditor([&](HWND dialog) {
        CurveEditorState& state = editorState(dialog);
        state.theme.backgroundColor = RGB(1, 2, 3);  // stale palette
        SendMessageW(dialog, WM_SYSCOLORCHANGE, 0, 0);
        EXPECT_EQ(state.theme.backgroundColor, EditorTheme{}.backgroundColor);
        state.theme.panelColor = RGB(1, 2, 3);
        SendMessageW(dialog, WM_SETTINGCHANGE, 0, 0);
        EXPECT_EQ(state.theme.panelColor, EditorTheme{}.panelColor);
        EXPECT_EQ(paintedCanvas(dialog)->pixel(5, 5), EditorTheme{}.backgroundColor);
        clickButton(dialog, kCancelId);
    });
}

// The bundles built with high contrast reported on.
class HighContrastCurveWindow : public CurveWindow {
protected:
    // The bundle folder comes from the environment, and the second argument is passed as
    // "HighContrast".
    HighContrastCurveWindow() : CurveWindow(std::getenv("CORVA_HIGH_CONTRAST_BUNDLE_DIR"), "HighContrast") {}
};

// In high contrast, the background is COLOR_WINDOW and the selected handle is COLOR_WINDOWTEXT.
// Histogram bars use COLOR_GRAYTEXT and none keep the normal bar colour.
TEST_P(HighContrastCurveWindow, PaintsWithTheSystemColours) {
    giveSourceFrame(h_);
    openEditor([&](HWND dialog) {
        const CurveEditorState& state = editorState(dialog);
        ASSERT_TRUE(state.theme.highContrast);
        EXPECT_EQ(state.theme.backgroundColor, GetSysColor(COLOR_WINDOW));
        const auto picture = paintedCanvas(dialog);
        const CurvePlotRects rects = rectsOf(dialog);
        EXPECT_EQ(picture->pixel(5, 5), GetSysColor(COLOR_WINDOW));
        const PixelPoint selected = handleOnCanvas(dialog, 0);
        EXPECT_EQ(picture->pixel(selected.x, selected.y), GetSysColor(COLOR_WINDOWTEXT));
        const PixelRect bars = {rects.plotRect.left, rects.plotRect.bottom - 20, rects.plotRect.right,
                                rects.plotRect.bottom};
        EXPECT_GT(countIn(*picture, bars, GetSysColor(COLOR_GRAYTEXT)), 50);  // bars in the grid colour
        EXPECT_EQ(countIn(*picture, bars, kHistogramBarColor), 0);
        // The Apply button: framed in window text on the window colour.
        const auto apply = captureClient(GetDlgItem(dialog, kApplyId));
        EXPECT_EQ(apply->pixel(0, 0), GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_EQ(apply->pixel(apply->width() / 2, 2), GetSysColor(COLOR_WINDOW));
        clickButton(dialog, kCancelId);
    });
}

// One instance runs per inspector build, each named by buildName.
INSTANTIATE_TEST_SUITE_P(Builds, HighContrastCurveWindow, testing::ValuesIn(inspectorBuilds()),
                         [](const auto& info) { return buildName(info.param); });

}  // namespace
}  // namespace varnel::test
