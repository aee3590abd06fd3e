#pragma once
// The images and the render window as the CUDA kernel receives them. Plain
// records with the same layout in g++, mingw and nvcc, passed by value.
#include <cstdint>

namespace varnel {

// Pixel (x, y) is four floats R, G, B, A at
// pixels + (y - y1) * rowBytes + (x - x1) * 16.
struct CudaImage {
    void* pixels = nullptr;     // pixel (x1, y1); null when there is no image
    std::int64_t rowBytes = 0;  // may be negative (rows stored top first)
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;  // exclusive
    std::int32_t y2 = 0;  // exclusive
};

// The render window; x2 and y2 exclusive.
struct CudaBounds {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
};

static_assert(sizeof(CudaImage) == 32, "CudaImage is passed to the kernel byte for byte");
static_assert(sizeof(CudaBounds) == 16, "CudaBounds is passed to the kernel byte for byte");

}  // namespace varnel
