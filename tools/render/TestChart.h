#pragma once
// A chart that shows what a grade does: Oklab hues left to right, chroma
// rising downwards in four lightness bands, and a grey ramp at the bottom.
// Pixels are sRGB-encoded RGBA floats, top row first.
#include "tools/render/RgbaImage.h"

namespace corva::render {

RgbaImage makeTestChart(int width, int height);

}  // namespace corva::render
