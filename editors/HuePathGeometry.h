#pragma once
// The hue-path panel's geometry: the rollback curve as a path in the hue
// plane (distance = output chroma, angle = hue turn from the input hue),
// the processed path through the complete grade, the markers and their
// label boxes, and the swatch of the preview hue.
#include <array>

#include "editors/CurvePlotGeometry.h"
#include "editors/CurvePlotSamples.h"
#include "editors/EditorTheme.h"
#include "engine/RollbackCurveContext.h"

namespace varnel {

struct HuePathFrame {
    int cx, cy;         // centre
    int radius;         // R; below 1 the panel draws no circles or paths
    float chromaScale;  // chroma drawn at R: 1.12 x the peak chroma
};

using HuePath = std::array<PixelPoint, kCurveSampleCount>;

HuePathFrame huePathFrame(const PixelRect& panel, int dpi, float peakChroma);

// A chroma at a hue turn (degrees, counter-clockwise on screen from the right).
PixelPoint polarPoint(const HuePathFrame& frame, float chroma, float turnDegrees);

HuePath authoredHuePath(const RollbackCurveContext& ctx, const HuePathFrame& frame);

// Graded colours turned back by the input hue; each coordinate at most four
// radii from the centre.
HuePath processedHuePath(const RollbackCurveContext& ctx, const HuePathFrame& frame);

// Where the curve puts a plot position x.
PixelPoint huePathMarker(const RollbackCurveContext& ctx, const HuePathFrame& frame, float x);

// The spiral's inner turn is marked once the sweep passes half a turn.
bool showsInnerMarker(const Parameters& settings);

// A marker's 2e x f label box kept inside the panel (the right and bottom
// limits win when the panel is smaller than the box).
PixelRect markerLabelBox(const PixelRect& panel, int dpi, PixelPoint marker, bool above);

// The display colour of a hue as a COLORREF.
ColorRef hueSwatchColorRef(float hue);

}  // namespace varnel
