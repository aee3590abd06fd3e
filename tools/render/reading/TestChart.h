#pragma once
// A chart that shows what a grade does: four bands of constant Oklab
// lightness, hue left to right and chroma rising downwards, and a grey ramp
// at the bottom. Every colour lies inside sRGB by a smooth rule, so the chart
// has no edges of its own but the bands' borders. Pixels are sRGB-encoded
// RGBA floats, top row first.
#include "tools/render/common/RgbaImage.h"

namespace varnel::render {

RgbaImage makeTestChart(int width, int height);

}  // namespace varnel::render
