/*
 * Paints the hue-path panel beside the rollback plot. It fills the panel and draws the heading
 * with a hue swatch and hue text. Then, if the frame has room, it draws the frame circles and
 * axes, the authored path with an end dot, and the optional dashed processed path clipped to the
 * panel. It adds the Start, Peak and optional Inner markers and a caption below. All positions
 * come from the HuePathGeometry functions given the context and frame, and PanelPainter carries
 * what the helpers share.
 */
#include "editors/win32/HuePathPainting.h"

#include "editors/CurveColors.h"
#include "editors/CurveEditorTexts.h"
#include "editors/HuePathGeometry.h"
#include "editors/win32/CurveDialog.h"
#include "editors/win32/Drawing.h"
#include "editors/win32/PaintHelpers.h"

namespace varnel {
namespace {

struct PanelPainter {
    HDC dc;
    const CurveEditorState& state;
    const PixelRect& panel;
    COLORREF pathColor;
    int s(int v) const { return scaleForDpi(v, state.dpi); }
};

void drawHuePathMarker(const PanelPainter& p, const wchar_t* text, PixelPoint point, bool above) {
    drawCircle(p.dc, toPoint(point), p.s(4), p.pathColor, p.state.theme.panelColor, 1);
    drawLabel(p.dc, text, toRect(markerLabelBox(p.panel, p.state.dpi, point, above)), p.pathColor, DT_CENTER);
}

void paintHeading(const PanelPainter& p, const RollbackCurveContext& ctx) {
    const EditorTheme& theme = p.state.theme;
    const PixelRect& r = p.panel;
    drawLabel(p.dc, kHuePathTitle, {r.left, 0, r.right, r.top - p.s(6)}, theme.textColor, DT_LEFT);
    // A negative preview hue is shifted into 0 to 360 for the swatch only; for example, −30
    // becomes 330. The hue text gets the raw value.
    const float hue = ctx.previewHue < 0.0f ? ctx.previewHue + 360.0f : ctx.previewHue;
    // The swatch is a 16-pixel square at the panel's right edge, inside the heading band.
    fillSolid(p.dc, {r.right - p.s(16), p.s(7), r.right, p.s(23)}, hueSwatchColorRef(hue));
    // The text box stops 22 pixels short of the right edge so it does not run into the swatch.
    drawLabel(p.dc, inputHueText(ctx.previewHue), {r.left, 0, r.right - p.s(22), r.top - p.s(6)}, theme.labelColor,
              DT_RIGHT);
}

void paintFrame(const PanelPainter& p, const HuePathFrame& f) {
    const EditorTheme& theme = p.state.theme;
    const POINT centre = {f.cx, f.cy};
    drawCircle(p.dc, centre, f.radius, theme.axisColor, theme.panelColor, 1);
    // The inner ring is at half the radius.
    drawCircle(p.dc, centre, f.radius / 2, theme.gridColor, theme.panelColor, 1);
    drawLine(p.dc, {f.cx - f.radius, f.cy}, {f.cx + f.radius, f.cy}, theme.gridColor, 1, PS_SOLID);
    drawLine(p.dc, {f.cx, f.cy - f.radius}, {f.cx, f.cy + f.radius}, theme.gridColor, 1, PS_SOLID);
    drawLine(p.dc, centre, {f.cx + f.radius, f.cy}, theme.labelColor, 1, PS_DOT);  // zero hue turn
}

}  // namespace

void paintHuePathPanel(HDC dc, const CurveEditorState& state, const PixelRect& panel, const RollbackCurveContext& ctx) {
    const COLORREF pathColor = curveColor(state);
    const PanelPainter p{dc, state, panel, pathColor};
    fillSolid(dc, toRect(panel), state.theme.panelColor);
    paintHeading(p, ctx);
    const HuePathFrame frame = huePathFrame(panel, state.dpi, ctx.peakChroma);
    // When the panel is too small for a frame, only the background and heading are drawn; the
    // paths, markers and caption are skipped.
    if (frame.radius < 1) return;
    paintFrame(p, frame);

    const HuePath authored = authoredHuePath(ctx, frame);
    drawPolyline(dc, authored, pathColor, p.s(2), PS_SOLID);
    // A filled dot marks the last point of the authored path.
    drawCircle(dc, toPoint(authored.back()), p.s(3), pathColor, pathColor, 1);
    if (state.showProcessed) {
        // SaveDC and RestoreDC undo the clip, so the markers and the caption below the panel are
        // not clipped.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, panel.left, panel.top, panel.right, panel.bottom);
        drawPolyline(dc, processedHuePath(ctx, frame), state.theme.textColor, 1, PS_DASH);
        RestoreDC(dc, saved);
    }

    drawHuePathMarker(p, L"Start", huePathMarker(ctx, frame, ctx.start), false);
    drawHuePathMarker(p, L"Peak", huePathMarker(ctx, frame, ctx.peak), true);
    // The Inner marker is drawn only when the settings call for it.
    if (showsInnerMarker(ctx.settings))
        drawHuePathMarker(p, L"Inner", huePathMarker(ctx, frame, innerTurnPosition(ctx)), false);
    drawLabel(dc, huePathCaption(state.showProcessed),
              {panel.left, panel.bottom + p.s(5), panel.right, panel.bottom + p.s(25)}, state.theme.labelColor,
              DT_CENTER);
}

}  // namespace varnel
