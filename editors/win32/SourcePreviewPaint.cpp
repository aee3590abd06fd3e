// Painting the source preview: the display copy stretched into the image
// rectangle, the sample marker, and the caption line with the hue.
#include <cmath>
#include <string>

#include "editors/DpiScale.h"
#include "editors/SourcePreviewTexts.h"
#include "editors/win32/SourcePreviewWindow.h"
#include "engine/HueSwatch.h"

namespace varnel {
namespace {

constexpr COLORREF kMarkerOuterColor = 0x110E0D;  // near black
constexpr COLORREF kMarkerInnerColor = 0xFAF6F3;  // near white

HBRUSH dcBrush(HDC dc, COLORREF color) {
    SetDCBrushColor(dc, color);
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

void paintImage(HDC dc, const SourcePreviewState& state, const PixelRect& image) {
    const SourceSnapshot& snapshot = state.model.snapshot;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = snapshot.previewWidth;
    info.bmiHeader.biHeight = snapshot.previewHeight;  // bottom-up, as the copy is stored
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(dc, image.width() < state.model.view.width ? HALFTONE : COLORONCOLOR);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    const PixelRect source = previewSourceRect(snapshot, state.model.view);
    StretchDIBits(dc, image.left, image.top, image.width(), image.height(), source.left, source.top, source.width(),
                  source.height(), snapshot.previewPixels, &info, DIB_RGB_COLORS, SRCCOPY);
}

COLORREF swatchOf(float hue) {
    const Float3 c = hueSwatchColor(hue);
    auto byte = [](float v) { return static_cast<BYTE>(std::lround(v * 255.0f)); };
    return RGB(byte(c.x), byte(c.y), byte(c.z));
}

// The caption line above the footer: the hue (with its swatch) on the left,
// what the picture is on the right.
void paintCaption(HDC dc, const SourcePreviewState& state, const RECT& client) {
    const int dpi = state.dpi;
    const bool ev = static_cast<bool>(state.model.exposure);
    const int m = scaleForDpi(12, dpi);
    const int top = client.bottom - scaleForDpi(ev ? 127 : 94, dpi);
    const int bottom = client.bottom - scaleForDpi(ev ? 105 : 72, dpi);
    const int right = client.right - m;
    const HGDIOBJ previousFont = state.font ? SelectObject(dc, state.font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

    RECT line{m, top, right, bottom};
    SetTextColor(dc, state.theme.labelColor);
    DrawTextW(dc, kSourcePreviewCaption, -1, &line, format | DT_RIGHT);

    SetTextColor(dc, state.theme.textColor);
    const std::wstring hueText = sampledHueText(state.model);
    if (state.model.hueValid) {
        const int swatchTop = (top + bottom - scaleForDpi(18, dpi)) / 2;
        const RECT swatch{m, swatchTop, m + scaleForDpi(22, dpi), swatchTop + scaleForDpi(18, dpi)};
        FillRect(dc, &swatch, dcBrush(dc, swatchOf(state.model.sampledHue)));
        line.left = m + scaleForDpi(30, dpi);
    }
    DrawTextW(dc, hueText.c_str(), -1, &line, format);
    if (previousFont) SelectObject(dc, previousFont);
}

}  // namespace

void drawSampleMarker(HDC dc, const SourcePreviewState& state, const PixelRect& image) {
    const SourcePreviewModel& model = state.model;
    if (model.sampleX < 0) return;
    const PixelRect m = sampleMarkerRect(model.snapshot, model.view, image, model.sampleX, model.sampleY, state.dpi);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, image.left, image.top, image.right, image.bottom);
    const RECT outer{m.left - 1, m.top - 1, m.right + 1, m.bottom + 1};
    FrameRect(dc, &outer, dcBrush(dc, kMarkerOuterColor));
    const RECT inner{m.left, m.top, m.right, m.bottom};
    FrameRect(dc, &inner, dcBrush(dc, kMarkerInnerColor));
    RestoreDC(dc, saved);
}

void paintSourcePreview(HDC dc, const SourcePreviewState& state, const RECT& client) {
    FillRect(dc, &client, dcBrush(dc, state.theme.backgroundColor));
    const PixelRect image = sourceImageRect(state);
    paintImage(dc, state, image);
    drawSampleMarker(dc, state, image);
    paintCaption(dc, state, client);
}

}  // namespace varnel
