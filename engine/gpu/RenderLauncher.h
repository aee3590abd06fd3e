#pragma once
// launchRenderKernel: grades the window of a frame on the GPU, asynchronously
// on the host's CUDA stream. Declared without CUDA headers so that plain C++
// (and the mingw build) can call it.
#include "engine/Parameters.h"
#include "engine/gpu/CudaRecords.h"

namespace varnel {

// Clips window to the destination bounds (in place) and launches one thread
// per pixel. Returns 0 when launched or when the clipped window is empty, 1
// when the destination has no pixels, otherwise the CUDA error status. Does
// not wait for the kernel.
int launchRenderKernel(CudaImage source, CudaImage destination, CudaBounds& window, const Parameters& settings,
                       bool premultiplied, void* stream);

}  // namespace varnel
