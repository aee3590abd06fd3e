#pragma once
// The source frame as the hue sampler's preview window sees it: a small
// display copy for drawing, and a measurement of the hue of a 5x5 patch of
// the full-resolution source for picking.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ColorSpaceKind.h"
#include "engine/Float3.h"

namespace varnel {

struct SourceSnapshot {
    int sourceWidth = 0;  // source image bounds, pixels
    int sourceHeight = 0;
    int previewWidth = 0;  // display copy, at most 1600 on its long side
    int previewHeight = 0;
    double pixelAspect = 1.0;  // displayed width of a source pixel over its height
    // previewWidth x previewHeight pixels 0x00RRGGBB, bottom row first; not owned.
    const std::uint32_t* previewPixels = nullptr;
};

// (x, y) from the lower-left corner of the source bounds; true with the hue
// in degrees (0 <= hue < 360) when the patch there has a stable hue.
using HueSampler = std::function<bool(int x, int y, float& hue)>;
// Re-renders the display copy at an exposure step (EV).
using ExposureSetter = std::function<void(int stops)>;

// Size of the display copy of a width x height source.
void previewSize(int width, int height, int& previewWidth, int& previewHeight);

// The display copy in linear Rec.709, nearest sampling of a float RGBA image
// (pixels: the pixel at the bounds' x1, y1; rowBytes may be negative). A
// transparent pixel, or one whose colour does not decode to finite values,
// stays black; so does the whole copy when the row stride cannot hold a row.
std::vector<Float3> buildPreviewLinear(const void* pixels, int rowBytes, int width, int height, int previewWidth,
                                       int previewHeight, ColorSpaceKind kind, bool premultiplied);

// Encodes the linear copy for display at an exposure step: bright pixels are
// scaled down so no channel exceeds 1, then sRGB-encoded into 0x00RRGGBB.
void renderPreviewPixels(const std::vector<Float3>& linear, std::vector<std::uint32_t>& packed, int stops);

// The alpha-weighted Oklab hue of the 5x5 patch around the absolute pixel
// (x, y) of a float RGBA image with bounds x1, y1, x2, y2; false when the
// position is outside, the row stride cannot hold a row, too little counts,
// or the hues in the patch disagree.
bool samplePatchHue(const void* pixels, int rowBytes, int x1, int y1, int x2, int y2, int x, int y, ColorSpaceKind kind,
                    bool premultiplied, float& hue);

// The distance between rows (bytes, either sign) holds a row of float RGBA
// pixels of that width.
bool rowHolds(int rowBytes, int width);

// A snapshot the window can show and sample; otherwise it is not opened.
bool isUsableSnapshot(const SourceSnapshot& snapshot, const HueSampler& sampler);

}  // namespace varnel
