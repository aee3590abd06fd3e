// Painting the curve canvas: background, plot grid with tick labels and
// titles, histogram, authored curve, processed curve, handles and the focus
// rectangle; the hue-path panel beside the plot in the rollback layout.
#include <array>

#include "editors/CurveColors.h"
#include "editors/CurveEditorTexts.h"
#include "editors/CurvePlotSamples.h"
#include "editors/win32/CurveDialog.h"
#include "editors/win32/CurvePlotControl.h"
#include "editors/win32/Drawing.h"
#include "editors/win32/HuePathPainting.h"
#include "editors/win32/PaintHelpers.h"

namespace varnel {
namespace {

// Grid lines sit at t = 0.25 * i, so five lines give 0, 0.25, 0.5, 0.75 and 1 of the plot's width
// and height.
constexpr int kGridLines = 5;

struct Painter {
    HDC dc;
    const CurveEditorState& state;
    int s(int v) const { return scaleForDpi(v, state.dpi); }
    const EditorTheme& theme() const { return state.theme; }
};

// Sample i is placed at curveSamplePosition(i) across and at its height up; the fixed-size array
// lets drawPolyline take its count as a template argument.
std::array<PixelPoint, kCurveSampleCount> curvePixels(const PixelRect& plot, const CurveHeights& heights) {
    std::array<PixelPoint, kCurveSampleCount> points;
    for (int i = 0; i < kCurveSampleCount; ++i) points[i] = plotPixel(plot, curveSamplePosition(i), heights[i]);
    return points;
}

// The plot is filled first so that the lines and labels draw over it. Each pass draws one vertical
// line and one horizontal line with their tick labels. For example, with a plot 400 wide, i = 1
// gives x = left + 100, and y counts up from the bottom edge.
void paintPlotGrid(const Painter& p, const PixelRect& plot) {
    fillSolid(p.dc, toRect(plot), p.theme().panelColor);
    const int lineHeight = p.s(19), half = lineHeight / 2;
    const float w = static_cast<float>(plot.right - plot.left), h = static_cast<float>(plot.bottom - plot.top);
    for (int i = 0; i < kGridLines; ++i) {
        const float t = 0.25f * static_cast<float>(i);
        const int x = plot.left + nearestPixel(w * t), y = plot.bottom - nearestPixel(h * t);
        // The outer lines (i = 0 and 4) use the axis colour. Outside the rollback layout, the
        // horizontal middle line (i = 2) does too.
        const bool edge = i == 0 || i == kGridLines - 1;
        const bool zeroLine = !p.state.rollbackLayout && i == 2;
        // The end point is one past the bottom because GDI leaves out the last pixel of a segment.
        drawLine(p.dc, {x, plot.top}, {x, plot.bottom + 1}, edge ? p.theme().axisColor : p.theme().gridColor, 1,
                 PS_SOLID);
        drawLine(p.dc, {plot.left, y}, {plot.right + 1, y},
                 edge || zeroLine ? p.theme().axisColor : p.theme().gridColor, 1, PS_SOLID);
        // Right-aligned in a box that ends 7 scaled pixels left of the plot, one line high and
        // centred on y.
        drawLabel(p.dc, verticalTickLabel(p.state, i), {0, y - half, plot.left - p.s(7), y + half},
                  p.theme().labelColor, DT_RIGHT);
        // A box 64 scaled pixels wide, centred on the vertical line, starting 5 pixels below the
        // plot.
        drawLabel(p.dc, horizontalTickLabel(p.state, i),
                  {x - p.s(32), plot.bottom + p.s(5), x + p.s(32), plot.bottom + p.s(5) + lineHeight},
                  p.theme().labelColor, DT_CENTER);
    }
    // The vertical axis title sits in the band above the plot. The horizontal title starts 29
    // pixels below the plot, which is past the tick labels at 5 to 24.
    drawLabel(p.dc, verticalAxisTitle(p.state), {plot.left, 0, plot.right, plot.top - p.s(6)}, p.theme().textColor,
              DT_LEFT);
    drawLabel(p.dc, horizontalAxisTitle(p.state),
              {plot.left, plot.bottom + p.s(29), plot.right, plot.bottom + p.s(29) + lineHeight}, p.theme().textColor,
              DT_CENTER);
}

// Under high contrast the bars take the theme's grid colour; otherwise they use the fixed
// kHistogramBarColor. The caption is right-aligned at the top and is cut with an ellipsis when it
// is too long.
void paintHistogram(const Painter& p, const PixelRect& plot) {
    const COLORREF bar = p.theme().highContrast ? p.theme().gridColor : kHistogramBarColor;
    for (int j = 0; j < kHistogramBinCount; ++j)
        fillSolid(p.dc, toRect(histogramBar(plot, j, p.state.histogram[j])), bar);
    drawLabel(p.dc, histogramCaption(p.state.histogramStatus),
              {plot.left + p.s(6), plot.top + p.s(4), plot.right - p.s(6), plot.top + p.s(24)}, p.theme().labelColor,
              DT_RIGHT | DT_END_ELLIPSIS);
}

// The point list is rebuilt from the state on every paint. The selected point gets radius 6 and is
// filled with its outline colour; the others get radius 4 with a panel-coloured fill.
void paintPoints(const Painter& p, const PixelRect& plot) {
    const CurvePointList list = buildCurvePoints(p.state);
    const COLORREF accent = curveColor(p.state);
    for (int k = 0; k < list.count; ++k) {
        const CurvePoint& point = list.points[k];
        const PixelPoint c = plotPixel(plot, point.x, point.y);
        const bool selected = k == p.state.selectedPoint;
        // A point that is editable on neither axis is outlined in the label colour rather than the
        // curve colour.
        const COLORREF outline = point.xEditable || point.yEditable ? accent : p.theme().labelColor;
        drawCircle(p.dc, toPoint(c), p.s(selected ? 6 : 4), outline, selected ? outline : p.theme().panelColor, 1);
        // Point names are drawn only in the rollback layout, in a box 132 scaled pixels wide just
        // above the point.
        if (!p.state.rollbackLayout) continue;
        drawLabel(p.dc, curvePointName(point, p.state.settings.spiralMode),
                  {c.x - p.s(66), c.y - p.s(26), c.x + p.s(66), c.y - p.s(8)}, p.theme().textColor, DT_CENTER);
    }
}

// The rollback layout's curves: identity diagonal, hue-path panel, authored
// curve and the dashed processed curve.
void paintRollbackCurves(const Painter& p, const CurvePlotRects& rects) {
    // Built once and shared by the hue-path panel and both curves, so they all describe the same
    // settings and reference hue.
    const RollbackCurveContext ctx = buildRollbackCurveContext(p.state.settings, p.state.referenceHue());
    const PixelRect& plot = rects.plotRect;
    // The identity diagonal runs from plot coordinate (0, 0) to (1, 1).
    drawLine(p.dc, toPoint(plotPixel(plot, 0.0f, 0.0f)), toPoint(plotPixel(plot, 1.0f, 1.0f)), p.theme().axisColor, 1,
             PS_SOLID);
    const CurveHeights authored = rollbackCurveHeights(ctx);
    paintHuePathPanel(p.dc, p.state, rects.huePathRect, ctx);
    drawPolyline(p.dc, curvePixels(plot, authored), curveColor(p.state), p.s(2), PS_SOLID);
    // The processed curve is drawn only when showProcessed is set, as a 1-pixel dashed line over
    // the authored curve.
    if (p.state.showProcessed)
        drawPolyline(p.dc, curvePixels(plot, processedCurveHeights(ctx)), p.theme().textColor, 1, PS_DASH);
}

}  // namespace

// The layers go background, grid, histogram, curves, then points, so each one paints over the ones
// before it and the handles stay on top.
void paintCurveCanvas(HDC dc, const RECT& client, const CurveEditorState& state) {
    const Painter p{dc, state};
    fillSolid(dc, client, state.theme.backgroundColor);
    const CurvePlotRects rects = curvePlotRects(state.rollbackLayout, state.dpi, {0, 0, client.right, client.bottom});
    // The font is selected only when the state has one, and the previous font is put back at the
    // end.
    const HGDIOBJ previousFont = state.font ? SelectObject(dc, state.font) : nullptr;
    paintPlotGrid(p, rects.plotRect);
    if (state.hasHistogram) paintHistogram(p, rects.plotRect);
    if (state.rollbackLayout)
        paintRollbackCurves(p, rects);
    else
        drawPolyline(dc, curvePixels(rects.plotRect, twistFanCurveHeights(state)), curveColor(state), p.s(2), PS_SOLID);
    paintPoints(p, rects.plotRect);
    // The focus rectangle is inset by one pixel and is drawn only while the plot control has
    // keyboard focus; focus changes invalidate the control so it is added or removed.
    if (state.plot && GetFocus() == state.plot) {
        const RECT focus = {client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
        DrawFocusRect(dc, &focus);
    }
    if (previousFont) SelectObject(dc, previousFont);
}

}  // namespace varnel
