#pragma once
// What one thread of the render kernel does: grade the pixel its block and
// thread position select inside the window. Host-and-device, so tests can
// run every thread of a launch grid on the CPU.
#include <cstdint>

#include "engine/AlphaGrade.h"
#include "engine/HostDevice.h"
#include "engine/HueLayoutPlan.h"
#include "engine/Parameters.h"
#include "engine/Rgba.h"
#include "engine/gpu/CudaRecords.h"

namespace varnel {

// A thread's place in the launch: block index, block size and thread index
// in x and y, as the kernel reads them from blockIdx, blockDim and threadIdx.
struct ThreadPosition {
    unsigned int blockX;
    unsigned int blockY;
    unsigned int blockWidth;
    unsigned int blockHeight;
    unsigned int threadX;
    unsigned int threadY;
};

VARNEL_HD inline Rgba* imagePixel(const CudaImage& image, int x, int y) {
    char* row = static_cast<char*>(image.pixels) + std::int64_t(y - image.y1) * image.rowBytes;
    return reinterpret_cast<Rgba*>(row + std::int64_t(x - image.x1) * std::int64_t(sizeof(Rgba)));
}

VARNEL_HD inline bool containsPixel(const CudaImage& image, int x, int y) {
    return x >= image.x1 && x < image.x2 && y >= image.y1 && y < image.y2;
}

// The window must lie inside the destination (the launcher clips it). A
// thread beyond the window writes nothing; a pixel without a source pixel
// becomes transparent black.
VARNEL_HD inline void renderPixelThread(const ThreadPosition& t, const CudaImage& source, const CudaImage& destination,
                                        const CudaBounds& window, const Parameters& settings, bool premultiplied,
                                        const HueLayoutPlan& plan) {
    const int x = static_cast<int>(t.blockX * t.blockWidth + t.threadX) + window.x1;
    const int y = static_cast<int>(t.blockY * t.blockHeight + t.threadY) + window.y1;
    if (x >= window.x2 || y >= window.y2) return;
    Rgba* out = imagePixel(destination, x, y);
    if (source.pixels == nullptr || !containsPixel(source, x, y)) {
        *out = Rgba{0.0f, 0.0f, 0.0f, 0.0f};
        return;
    }
    *out = gradeRgba(*imagePixel(source, x, y), settings, plan, premultiplied);
}

}  // namespace varnel
