#pragma once
// The render kernel's launch run on the CPU: every thread of the grid the
// launcher computes, each through the kernel's own per-thread function.
#include "engine/gpu/LaunchPreparation.h"
#include "engine/gpu/RenderThread.h"
#include "host/ImageBuffer.h"

namespace varnel::test {

// The kernel's view of a host image; all zero for no image.
inline varnel::CudaImage cudaImageOf(varnel::host::ImageBuffer* image) {
    varnel::CudaImage r;
    if (!image) return r;
    r.pixels = image->data();
    r.rowBytes = image->rowBytes();
    r.x1 = image->bounds().x1;
    r.y1 = image->bounds().y1;
    r.x2 = image->bounds().x2;
    r.y2 = image->bounds().y2;
    return r;
}

// Clips window as the launcher does and, when there is something to
// launch, runs all gridWidth x gridHeight blocks of 32 x 8 threads.
inline varnel::RenderLaunch emulateLaunch(const varnel::CudaImage& source, const varnel::CudaImage& destination,
                                          varnel::CudaBounds& window, const varnel::Parameters& settings,
                                          bool premultiplied) {
    const varnel::RenderLaunch launch = varnel::prepareRenderLaunch(destination, window, settings);
    if (!launch.launch) return launch;
    for (unsigned by = 0; by < launch.gridHeight; ++by)
        for (unsigned bx = 0; bx < launch.gridWidth; ++bx)
            for (unsigned ty = 0; ty < varnel::kRenderBlockHeight; ++ty)
                for (unsigned tx = 0; tx < varnel::kRenderBlockWidth; ++tx) {
                    const varnel::ThreadPosition t{bx, by, varnel::kRenderBlockWidth, varnel::kRenderBlockHeight,
                                                   tx, ty};
                    varnel::renderPixelThread(t, source, destination, window, settings, premultiplied, launch.plan);
                }
    return launch;
}

}  // namespace varnel::test
