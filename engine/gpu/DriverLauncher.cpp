// launchRenderKernel for the Windows build: the embedded render kernel
// launched through the driver API on the host's stream, without waiting.
#include "engine/gpu/DriverSession.h"
#include "engine/gpu/LaunchPreparation.h"
#include "engine/gpu/RenderLauncher.h"

namespace varnel {

int launchRenderKernel(CudaImage source, CudaImage destination, CudaBounds& window, const Parameters& settings,
                       bool premultiplied, void* stream) {
    RenderLaunch launch = prepareRenderLaunch(destination, window, settings);
    if (!launch.launch) return launch.status;
    const auto cuStream = static_cast<cudadriver::CUstream>(stream);
    const cudadriver::DriverApi* api = nullptr;
    cudadriver::CUfunction function = nullptr;
    const cudadriver::CUresult found = cudadriver::renderKernelFor(cuStream, api, function);
    if (found != cudadriver::kSuccess) return found;
    // The kernel's six parameters in order; the driver copies them at launch.
    Parameters settingsValue = settings;
    CudaBounds windowValue = window;
    bool premultipliedValue = premultiplied;
    void* arguments[] = {&source, &destination, &windowValue, &settingsValue, &premultipliedValue, &launch.plan};
    return api->cuLaunchKernel(function, launch.gridWidth, launch.gridHeight, 1, kRenderBlockWidth, kRenderBlockHeight,
                               1, 0, cuStream, arguments, nullptr);
}

}  // namespace varnel
