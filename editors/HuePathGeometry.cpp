#include "editors/HuePathGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/Clamp.h"
#include "engine/HueSwatch.h"

namespace varnel {

HuePathFrame huePathFrame(const PixelRect& panel, int dpi, float peakChroma) {
    HuePathFrame frame;
    frame.cx = (panel.left + panel.right) / 2;
    frame.cy = (panel.top + panel.bottom) / 2;
    frame.radius = std::min(panel.bottom - frame.cy, panel.right - frame.cx) - scaleForDpi(12, dpi);
    frame.chromaScale = std::fmax(0.000001f, 1.12f * peakChroma);
    return frame;
}

PixelPoint polarPoint(const HuePathFrame& frame, float chroma, float turnDegrees) {
    const float rho = static_cast<float>(frame.radius) * chroma / frame.chromaScale;
    const float phi = turnDegrees * kRadiansPerDegree;
    return {frame.cx + nearestPixel(rho * std::cos(phi)), frame.cy - nearestPixel(rho * std::sin(phi))};
}

PixelPoint huePathMarker(const RollbackCurveContext& ctx, const HuePathFrame& frame, float x) {
    const float c = plotChroma(x, ctx.referenceChroma);
    const RollbackSample sample = rollbackCurve(c, kCurvePreviewLightness, ctx.previewHue, ctx.settings);
    return polarPoint(frame, c * sample.chromaRatio, sample.hueTurn);
}

HuePath authoredHuePath(const RollbackCurveContext& ctx, const HuePathFrame& frame) {
    HuePath path;
    for (int i = 0; i < kCurveSampleCount; ++i) path[i] = huePathMarker(ctx, frame, curveSamplePosition(i));
    return path;
}

HuePath processedHuePath(const RollbackCurveContext& ctx, const HuePathFrame& frame) {
    HuePath path;
    const float h = ctx.previewHue * kRadiansPerDegree;
    const float cosH = std::cos(h), sinH = std::sin(h);
    const float radius = static_cast<float>(frame.radius);
    for (int i = 0; i < kCurveSampleCount; ++i) {
        const Float3 lab = gradedPreviewColor(ctx, plotChroma(curveSamplePosition(i), ctx.referenceChroma));
        const float u = clampf((lab.y * cosH + lab.z * sinH) / frame.chromaScale, -4.0f, 4.0f);
        const float v = clampf((lab.z * cosH - lab.y * sinH) / frame.chromaScale, -4.0f, 4.0f);
        path[i] = {frame.cx + nearestPixel(radius * u), frame.cy - nearestPixel(radius * v)};
    }
    return path;
}

bool showsInnerMarker(const Parameters& s) { return s.spiralMode && std::fabs(s.corvaCurl) > 180.0f; }

PixelRect markerLabelBox(const PixelRect& panel, int dpi, PixelPoint marker, bool above) {
    const int e = scaleForDpi(27, dpi), f = scaleForDpi(18, dpi);
    int left = marker.x - e;
    left = left > panel.right - 2 * e ? panel.right - 2 * e : std::max(left, panel.left);
    int top = above ? marker.y - scaleForDpi(25, dpi) : marker.y + scaleForDpi(7, dpi);
    top = top > panel.bottom - f ? panel.bottom - f : std::max(top, panel.top);
    return {left, top, left + 2 * e, top + f};
}

ColorRef hueSwatchColorRef(float hue) {
    const Float3 c = hueSwatchColor(hue);
    const auto channel = [](float v) { return static_cast<ColorRef>(nearestPixel(v * 255.0f)) & 0xFFu; };
    return channel(c.x) | channel(c.y) << 8 | channel(c.z) << 16;
}

}  // namespace varnel
