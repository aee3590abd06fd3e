#pragma once
// An image as the renderer holds it: RGBA floats, top row first.
#include <vector>

namespace varnel::render {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<float> pixels;  // width * height * 4, top row first
};

}  // namespace varnel::render
