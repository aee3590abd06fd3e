#pragma once
// An image as the renderer holds it: RGBA floats, top row first.
#include <cstddef>
#include <vector>

namespace varnel::render {

inline constexpr int kRgbaChannels = 4;
// Each pixel's RGBA, as a stride for OpenImageIO.
inline constexpr std::ptrdiff_t kRgbaPixelBytes = kRgbaChannels * sizeof(float);

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<float> pixels;  // width * height * kRgbaChannels, top row first
};

}  // namespace varnel::render
