#include "editors/BrightnessRangeSlider.h"

#include <algorithm>
#include <cmath>

#include "editors/DpiScale.h"
#include "engine/BrightnessRangeWeight.h"
#include "engine/Parameters.h"

namespace varnel {
namespace {

double squaredDistance(SliderPoint centre, int x, int y) {
    const double dx = static_cast<double>(x) - centre.x;
    const double dy = static_cast<double>(y) - centre.y;
    return dx * dx + dy * dy;
}

}  // namespace

SliderTrack sliderTrackRect(int clientWidth, int dpi) {
    const int margin = scaleForDpi(28, dpi);
    return SliderTrack{margin, scaleForDpi(66, dpi), clientWidth - margin, scaleForDpi(82, dpi)};
}

int edgeX(const SliderTrack& track, float fraction) {
    return track.left + static_cast<int>(std::lround(static_cast<float>(track.width()) * fraction));
}

SliderPoint darkerHandleCentre(const SliderTrack& track, const BrightnessRange& range, int dpi) {
    return SliderPoint{edgeX(track, range.low), track.top - scaleForDpi(5, dpi)};
}

SliderPoint brighterHandleCentre(const SliderTrack& track, const BrightnessRange& range, int dpi) {
    return SliderPoint{edgeX(track, range.high), track.bottom + scaleForDpi(9, dpi)};
}

int handleRadius(int dpi) { return scaleForDpi(7, dpi); }

float sliderValueAt(const SliderTrack& track, int x) {
    const float t = static_cast<float>(x - track.left) / static_cast<float>(std::max(track.width(), 1));
    return std::min(std::max(t, 0.0f), 1.0f);
}

int pickNearestEdge(const SliderTrack& track, const BrightnessRange& range, int dpi, int x, int y) {
    const double toDarker = squaredDistance(darkerHandleCentre(track, range, dpi), x, y);
    const double toBrighter = squaredDistance(brighterHandleCentre(track, range, dpi), x, y);
    return toBrighter < toDarker ? kBrighterEdge : kDarkerEdge;
}

void applySliderKey(BrightnessRange& range, int& activeEdge, SliderKey key, bool ctrl, bool shift) {
    if (ctrl && (key == SliderKey::Left || key == SliderKey::Right)) {
        activeEdge = key == SliderKey::Left ? kDarkerEdge : kBrighterEdge;
        return;
    }
    const float step = shift ? 0.001f : 0.01f;
    float value = activeEdge == kBrighterEdge ? range.high : range.low;
    switch (key) {
        case SliderKey::Left:
        case SliderKey::Down: value -= step; break;
        case SliderKey::Right:
        case SliderKey::Up: value += step; break;
        case SliderKey::Home: value = 0.0f; break;
        case SliderKey::End: value = 1.0f; break;
    }
    setRangeEdge(range, activeEdge, value);
}

int rampGrey(const SliderTrack& track, int x) {
    const float t = static_cast<float>(x - track.left) / static_cast<float>(std::max(track.width(), 1));
    return static_cast<int>(std::lround(t * 217.0f + 24.0f));
}

std::array<SliderPoint, kWeightCurvePoints> weightCurvePoints(const SliderTrack& track, const BrightnessRange& range,
                                                              int dpi) {
    Parameters edges;
    edges.rangeDesaturationLow = range.low;
    edges.rangeDesaturationHigh = range.high;
    edges.rangeDesaturationFeather = range.feather;
    const int weightZeroY = scaleForDpi(54, dpi);
    const int curveHeight = weightZeroY - scaleForDpi(12, dpi);
    std::array<SliderPoint, kWeightCurvePoints> points;
    for (int i = 0; i < kWeightCurvePoints; ++i) {
        const float m = static_cast<float>(i) / static_cast<float>(kWeightCurvePoints - 1);
        const float weight = brightnessRangeWeight(m, edges);
        points[i] = SliderPoint{track.left + static_cast<int>(std::lround(static_cast<float>(track.width()) * m)),
                                weightZeroY - static_cast<int>(std::lround(weight * static_cast<float>(curveHeight)))};
    }
    return points;
}

}  // namespace varnel
