#pragma once
// The host side of a render launch that does not depend on how the kernel is
// launched: the window clipped to the destination, whether there is anything
// to launch, the grid of 32 x 8 blocks and the hue plan the kernel receives.
#include <cstdint>

#include "engine/HueLayoutPlan.h"
#include "engine/Parameters.h"
#include "engine/gpu/CudaRecords.h"

namespace varnel {

constexpr unsigned int kRenderBlockWidth = 32;
constexpr unsigned int kRenderBlockHeight = 8;

struct RenderLaunch {
    bool launch = false;  // false: return status without launching
    int status = 0;       // 0 nothing to do, 1 the destination has no pixels
    unsigned int gridWidth = 0;
    unsigned int gridHeight = 0;
    HueLayoutPlan plan;
};

inline CudaBounds clipToImage(CudaBounds window, const CudaImage& image) {
    if (window.x1 < image.x1) window.x1 = image.x1;
    if (window.y1 < image.y1) window.y1 = image.y1;
    if (window.x2 > image.x2) window.x2 = image.x2;
    if (window.y2 > image.y2) window.y2 = image.y2;
    return window;
}

// Clips window in place.
inline RenderLaunch prepareRenderLaunch(const CudaImage& destination, CudaBounds& window, const Parameters& settings) {
    RenderLaunch r;
    window = clipToImage(window, destination);
    if (window.x2 <= window.x1 || window.y2 <= window.y1) return r;
    if (destination.pixels == nullptr) {
        r.status = 1;
        return r;
    }
    // Ceilings of width / 32 and height / 8. The window is not empty, so the
    // widths are at least 1; 64-bit so that no pair of bounds overflows.
    const auto width = static_cast<unsigned int>(std::int64_t(window.x2) - window.x1);
    const auto height = static_cast<unsigned int>(std::int64_t(window.y2) - window.y1);
    r.gridWidth = ((width - 1u) >> 5) + 1u;
    r.gridHeight = ((height - 1u) >> 3) + 1u;
    r.plan = buildHueLayoutPlan(settings);
    r.launch = true;
    return r;
}

}  // namespace varnel
