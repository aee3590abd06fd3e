#pragma once
// The geometry and input rules of the brightness-range slider: a grey ramp
// (the track) with the range's weight curve above it, the darker edge's
// handle above the track and the brighter edge's below. Device pixels of the
// slider's client area; lengths scale with the window's dpi.
#include <array>

#include "editors/BrightnessRange.h"

namespace varnel {

struct SliderPoint {
    int x, y;
};

struct SliderTrack {
    int left, top, right, bottom;
    int width() const { return right - left; }
};

// The ramp for a slider of that client width.
SliderTrack sliderTrackRect(int clientWidth, int dpi);

// Pixel column of an edge at that fraction.
int edgeX(const SliderTrack& track, float fraction);

SliderPoint darkerHandleCentre(const SliderTrack& track, const BrightnessRange& range, int dpi);
SliderPoint brighterHandleCentre(const SliderTrack& track, const BrightnessRange& range, int dpi);
int handleRadius(int dpi);

// The fraction under a pointer column, clamped to 0..1 (a zero-width track
// counts as one pixel wide).
float sliderValueAt(const SliderTrack& track, int x);

// The edge a press at (x, y) takes: the brighter one only when its handle is
// strictly nearer, so a tie moves the darker edge.
int pickNearestEdge(const SliderTrack& track, const BrightnessRange& range, int dpi, int x, int y);

enum class SliderKey { Left, Right, Up, Down, Home, End };

// A key on the focused slider: Ctrl+Left/Right selects an edge, otherwise the
// active edge moves by 1 % (0.1 % with Shift) or to an end, clamped by
// setRangeEdge.
void applySliderKey(BrightnessRange& range, int& activeEdge, SliderKey key, bool ctrl, bool shift);

// Grey level (24 at the black end, 241 at the white end) of a ramp column.
int rampGrey(const SliderTrack& track, int x);

constexpr int kWeightCurvePoints = 161;

// The range's desaturation weight across the track, weight 1 at the top of
// the curve area and 0 at its bottom.
std::array<SliderPoint, kWeightCurvePoints> weightCurvePoints(const SliderTrack& track, const BrightnessRange& range,
                                                              int dpi);

}  // namespace varnel
