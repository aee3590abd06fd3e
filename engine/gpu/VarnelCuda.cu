// The render kernel and its launcher through the CUDA runtime. nvcc's
// generated code registers the fat binary and the kernel when the library is
// loaded and unregisters them at unload; the launch itself is the standard
// push / pop of the launch configuration and cudaLaunchKernel.
//
// The Windows build compiles only the device code of this file (nvcc
// --fatbin) and launches it through the driver API (DriverLauncher.cpp).
#include <cuda_runtime.h>

#include "engine/gpu/LaunchPreparation.h"
#include "engine/gpu/RenderLauncher.h"
#include "engine/gpu/RenderThread.h"

namespace varnel {
namespace {

__global__ void renderKernel(CudaImage source, CudaImage destination, CudaBounds window, Parameters settings,
                             bool premultiplied, HueLayoutPlan plan) {
    const ThreadPosition t{blockIdx.x, blockIdx.y, blockDim.x, blockDim.y, threadIdx.x, threadIdx.y};
    renderPixelThread(t, source, destination, window, settings, premultiplied, plan);
}

}  // namespace

int launchRenderKernel(CudaImage source, CudaImage destination, CudaBounds& window, const Parameters& settings,
                       bool premultiplied, void* stream) {
    const RenderLaunch launch = prepareRenderLaunch(destination, window, settings);
    if (!launch.launch) return launch.status;
    const dim3 grid(launch.gridWidth, launch.gridHeight, 1);
    const dim3 block(kRenderBlockWidth, kRenderBlockHeight, 1);
    // Also reports a failed launch configuration and an earlier asynchronous
    // error still pending on the device.
    renderKernel<<<grid, block, 0, static_cast<cudaStream_t>(stream)>>>(source, destination, window, settings,
                                                                        premultiplied, launch.plan);
    return static_cast<int>(cudaGetLastError());
}

}  // namespace varnel
