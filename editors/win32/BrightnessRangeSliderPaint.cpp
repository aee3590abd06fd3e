// Painting the brightness-range slider: the grey ramp, the range's weight
// curve, the selected span, both handles with their guides, and the end
// labels.
#include "editors/BrightnessRangeSlider.h"
#include "editors/DpiScale.h"
#include "editors/win32/BrightnessRangeEditor.h"
#include "editors/win32/Drawing.h"

namespace varnel {
namespace {

// Used for the weight curve, the span line and the handles outside high contrast; in high contrast
// paintBrightnessRangeSlider uses the theme's text colour instead.
constexpr COLORREF kAccentColor = 0xC4DD81;

// Fills with the stock DC brush after setting its colour, so no brush is created or deleted for
// each fill.
void fillRect(HDC dc, const RECT& rect, COLORREF color) {
    SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Draws the ramp one pixel column at a time, with both track.left and track.right included. In
// high contrast every column gets the flat panel colour, so no grey gradient appears.
void paintRamp(HDC dc, const SliderTrack& track, const EditorTheme& theme) {
    for (int x = track.left; x <= track.right; ++x) {
        const int g = rampGrey(track, x);
        const RECT column{x, track.top, x + 1, track.bottom};
        fillRect(dc, column, theme.highContrast ? theme.panelColor : RGB(g, g, g));
    }
}

// Polyline needs a POINT array, so the curve points are copied first. The previous pen is put back
// before DeleteObject because a pen still selected into the DC must not be deleted.
void paintWeightCurve(HDC dc, const BrightnessRangeEditorState& state, const SliderTrack& track, COLORREF accent) {
    const auto points = weightCurvePoints(track, state.range, state.dpi);
    POINT line[kWeightCurvePoints];
    for (int i = 0; i < kWeightCurvePoints; ++i) line[i] = POINT{points[i].x, points[i].y};
    const HPEN pen = CreatePen(PS_SOLID, scaleForDpi(2, state.dpi), accent);
    const HGDIOBJ previous = SelectObject(dc, pen);
    Polyline(dc, line, kWeightCurvePoints);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

// One handle: its dotted guide down to the ramp, the circle (filled when it
// is the active edge) and the focus rectangle when the slider has the focus.
void paintHandle(HDC dc, const BrightnessRangeEditorState& state, const SliderTrack& track, SliderPoint centre,
                 bool active, COLORREF accent) {
    const int dpi = state.dpi;
    // The dotted guide runs from a scaled 12 px below the top of the slider down to the ramp's
    // bottom, so it crosses the ramp under the handle.
    drawLine(dc, POINT{centre.x, scaleForDpi(12, dpi)}, POINT{centre.x, track.bottom}, state.theme.labelColor, 1,
             PS_DOT);
    drawCircle(dc, POINT{centre.x, centre.y}, handleRadius(dpi), accent, active ? accent : state.theme.panelColor,
               scaleForDpi(2, dpi));
    // Only the active handle gets the focus rectangle, and only while the slider has the keyboard
    // focus; it reaches 11 scaled px up and left of the centre and 12 right and down.
    if (active && GetFocus() == state.slider) {
        const RECT focus{centre.x - scaleForDpi(11, dpi), centre.y - scaleForDpi(11, dpi),
                         centre.x + scaleForDpi(12, dpi), centre.y + scaleForDpi(12, dpi)};
        DrawFocusRect(dc, &focus);
    }
}

void paintEndLabels(HDC dc, const BrightnessRangeEditorState& state, const SliderTrack& track, int clientBottom) {
    const int dpi = state.dpi;
    // The labels are drawn transparently over the background fill. They are vertically centred in
    // a band that starts 22 scaled px below the track and ends at the client bottom. The black
    // label is left-aligned in a 100 px box, and the white label is right-aligned in a 180 px box
    // that ends at track.right.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, state.theme.labelColor);
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    RECT black{track.left, track.bottom + scaleForDpi(22, dpi), track.left + scaleForDpi(100, dpi), clientBottom};
    DrawTextW(dc, L"Black \u00B7 0%", -1, &black, format);
    RECT white{track.right - scaleForDpi(180, dpi), track.bottom + scaleForDpi(22, dpi), track.right, clientBottom};
    DrawTextW(dc, L"Reference white \u00B7 100%", -1, &white, format | DT_RIGHT);
}

}  // namespace

void paintBrightnessRangeSlider(BrightnessRangeEditorState& state, HDC dc) {
    RECT client;
    GetClientRect(state.slider, &client);
    const EditorTheme& theme = state.theme;
    // Later steps paint over earlier ones: the background, then the ramp, the curve, the span
    // line, the handles and the labels. The brighter handle is painted last, so it covers the
    // darker one where they overlap.
    const COLORREF accent = theme.highContrast ? theme.textColor : kAccentColor;
    fillRect(dc, client, theme.backgroundColor);
    // The dialog font is selected only when one exists, and it is restored only in that case.
    const HGDIOBJ previousFont = state.font ? SelectObject(dc, state.font) : nullptr;

    const SliderTrack track = sliderTrackRect(client.right, state.dpi);
    paintRamp(dc, track, theme);
    paintWeightCurve(dc, state, track, accent);
    // The selected span is a 3 px line, scaled, just below the ramp, running from the low edge's
    // column to the high edge's column.
    const int spanY = track.bottom + scaleForDpi(3, state.dpi);
    drawLine(dc, POINT{edgeX(track, state.range.low), spanY}, POINT{edgeX(track, state.range.high), spanY}, accent,
             scaleForDpi(3, state.dpi), PS_SOLID);
    paintHandle(dc, state, track, darkerHandleCentre(track, state.range, state.dpi), state.activeEdge == kDarkerEdge,
                accent);
    paintHandle(dc, state, track, brighterHandleCentre(track, state.range, state.dpi),
                state.activeEdge == kBrighterEdge, accent);
    paintEndLabels(dc, state, track, client.bottom);

    if (previousFont) SelectObject(dc, previousFont);
}

}  // namespace varnel
