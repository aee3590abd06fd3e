/*
 * Turns a float RGBA source into what the hue preview window draws and measures.
 * buildPreviewLinear nearest-samples the source into a small linear Rec.709 copy.
 * renderPreviewPixels packs that copy into display pixels at an exposure step, so a new step needs
 * only this second pass. Both passes split their loops over threads with forRowBands.
 * samplePatchHue reads the full-resolution source and averages a weighted 5x5 patch in Oklab.
 * Every reader addresses pixels through pixelAt, after rowHolds has checked the stride.
 */
#include "editors/SourceSnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <thread>

#include "editors/DisplayByte.h"
#include "engine/GamutMatrices.h"
#include "engine/Oklab.h"
#include "engine/TransferFunctions.h"

namespace varnel {
namespace {

// Each pixel is four floats, 16 bytes. The offsets are widened to ptrdiff_t so that large images
// don't overflow int, and a negative rowBytes walks the rows backwards from the pointer.
const float* pixelAt(const void* pixels, int rowBytes, int column, int row) {
    return reinterpret_cast<const float*>(static_cast<const std::uint8_t*>(pixels) +
                                          static_cast<std::ptrdiff_t>(row) * rowBytes +
                                          static_cast<std::ptrdiff_t>(column) * 16);
}

bool isFiniteColour(Float3 c) { return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z); }

// The source colour with alpha taken out when it is premultiplied, or none
// for a transparent pixel.
bool straightColour(const float* pixel, bool premultiplied, Float3& colour) {
    const float alpha = pixel[3];
    // The negated test also rejects NaN. An alpha at or below 1e-6 counts as transparent, which
    // keeps the premultiplied division bounded.
    if (!std::isfinite(alpha) || !(alpha > 1e-6f)) return false;
    const float scale = premultiplied ? 1.0f / alpha : 1.0f;
    colour = Float3{pixel[0] * scale, pixel[1] * scale, pixel[2] * scale};
    return true;
}

// These weights are separable: their outer product gives the centre 9 and the corners 1, and a
// whole patch weighs 81.
constexpr int kPatchWeights[5] = {1, 2, 3, 2, 1};

// Runs work(first, end) over 0..count in bands, one thread a band: the
// display copy is built while the user waits for the window.
template <typename Work>
void forRowBands(int count, Work&& work) {
    // The thread count is held between 1 and 16, and band is count over threads, rounded up. For
    // count 1200 and 8 threads, helpers take 150..300 through 1050..1200 and the caller takes
    // 0..150. The bands don't overlap, so work may write only its own indices.
    const int threads = static_cast<int>(std::min(std::max(std::thread::hardware_concurrency(), 1u), 16u));
    const int band = (count + threads - 1) / std::max(threads, 1);
    std::vector<std::thread> helpers;
    for (int first = band; first < count; first += band) {
        const int end = std::min(count, first + band);
        try {
            helpers.emplace_back([&work, first, end] { work(first, end); });
        } catch (const std::system_error&) {
            work(first, end);  // no thread to be had: this one does the band
        }
    }
    work(0, std::min(count, band));
    // Joining before the return keeps work, which the helpers capture by reference, alive while
    // any helper still runs.
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace

bool rowHolds(int rowBytes, int width) { return std::llabs(rowBytes) >= 16LL * width; }

void previewSize(int width, int height, int& previewWidth, int& previewHeight) {
    // The long side is at most 1600, and the copy is never enlarged. 4000x3000 gives scale 0.4 and
    // 1600x1200, while 800x600 stays as it is. A 0x0 source divides by zero to infinity, so the
    // scale is 1 and the result 1x1.
    const double scale = std::min(1600.0 / std::max(width, height), 1.0);
    previewWidth = std::max(1L, std::lround(scale * width));
    previewHeight = std::max(1L, std::lround(scale * height));
}

std::vector<Float3> buildPreviewLinear(const void* pixels, int rowBytes, int width, int height, int previewWidth,
                                       int previewHeight, ColorSpaceKind kind, bool premultiplied) {
    std::vector<Float3> linear(static_cast<size_t>(previewWidth) * previewHeight, Float3{0.0f, 0.0f, 0.0f});
    // A row stride that cannot hold a row would read outside the image: show black.
    if (!pixels || !rowHolds(rowBytes, width)) return linear;
    forRowBands(previewHeight, [&](int firstRow, int endRow) {
        for (int py = firstRow; py < endRow; ++py) {
            // Reads the source pixel under the centre of each preview pixel. For height 3000 and
            // previewHeight 1200, row 0 reads source row 1 and row 1199 reads row 2998; the min
            // guards rounding at the last row.
            const int sy = std::min(static_cast<int>((py + 0.5) * height / previewHeight), height - 1);
            for (int px = 0; px < previewWidth; ++px) {
                const int sx = std::min(static_cast<int>((px + 0.5) * width / previewWidth), width - 1);
                Float3 colour;
                // Skipped pixels keep the black the vector was filled with.
                if (!straightColour(pixelAt(pixels, rowBytes, sx, sy), premultiplied, colour)) continue;
                const Float3 rec709 = workingToLinearRec709(decodeToLinear(colour, kind), kind);
                if (isFiniteColour(rec709)) linear[static_cast<size_t>(py) * previewWidth + px] = rec709;
            }
        }
    });
    return linear;
}

void renderPreviewPixels(const std::vector<Float3>& linear, std::vector<std::uint32_t>& packed, int stops) {
    packed.resize(linear.size());
    // This floor is the level shown at full brightness: stops 2 gives 0.25 and stops -2 gives 4.
    const float floorScale = 1.0f / std::exp2(static_cast<float>(stops));
    constexpr int kPixelsPerBand = 4096;
    const int bands = static_cast<int>((linear.size() + kPixelsPerBand - 1) / kPixelsPerBand);
    forRowBands(bands, [&](int firstBand, int endBand) {
        const size_t end = std::min(linear.size(), static_cast<size_t>(endBand) * kPixelsPerBand);
        for (size_t i = static_cast<size_t>(firstBand) * kPixelsPerBand; i < end; ++i) {
            const Float3 c = linear[i];
            // Dividing by the larger of the floor and the brightest channel keeps the channel
            // ratios. With stops 0, (2, 1, 0.5) becomes (1, 0.5, 0.25) and (0.5, 0.25, 0.1) is
            // unchanged. With stops 2, (0.1, 0.05, 0) becomes (0.4, 0.2, 0).
            const float m = std::max(std::max(floorScale, c.x), std::max(c.y, c.z));
            const std::uint32_t r = displayByte(std::max(c.x, 0.0f) / m);
            const std::uint32_t g = displayByte(std::max(c.y, 0.0f) / m);
            const std::uint32_t b = displayByte(std::max(c.z, 0.0f) / m);
            packed[i] = r * 65536u + g * 256u + b;
        }
    });
}

bool samplePatchHue(const void* pixels, int rowBytes, int x1, int y1, int x2, int y2, int x, int y, ColorSpaceKind kind,
                    bool premultiplied, float& hue) {
    if (!pixels || x < x1 || x >= x2 || y < y1 || y >= y2) return false;
    if (!rowHolds(rowBytes, x2 - x1)) return false;
    double weightSum = 0.0, chromaSum = 0.0, aSum = 0.0, bSum = 0.0;
    for (int dy = -2; dy <= 2; ++dy) {
        const int row = y + dy;
        // Rows and columns outside the bounds are skipped, so a patch at an edge has fewer pixels
        // and less total weight.
        if (row < y1 || row >= y2) continue;
        for (int dx = -2; dx <= 2; ++dx) {
            const int column = x + dx;
            if (column < x1 || column >= x2) continue;
            // The pointer addresses (x1, y1), so absolute positions are made relative to it.
            const float* pixel = pixelAt(pixels, rowBytes, column - x1, row - y1);
            Float3 colour;
            if (!straightColour(pixel, premultiplied, colour) || !isFiniteColour(colour)) continue;
            const Float3 decoded = decodeToLinear(colour, kind);
            if (!isFiniteColour(decoded)) continue;
            const Float3 lab = linearRec709ToOklab(workingToLinearRec709(decoded, kind));
            const float chroma = std::hypot(lab.y, lab.z);
            if (!std::isfinite(chroma) || !std::isfinite(lab.x)) continue;
            // Alpha, capped at 1, scales the weight, so faint pixels count for less.
            const float weight = static_cast<float>(kPatchWeights[dy + 2] * kPatchWeights[dx + 2]) *
                                 std::min(pixel[3], 1.0f);
            weightSum += weight;
            chromaSum += static_cast<double>(chroma) * weight;
            aSum += static_cast<double>(lab.y) * weight;
            bSum += static_cast<double>(lab.z) * weight;
        }
    }
    const double meanLength = std::hypot(aSum, bSum);
    // Too grey, or hues that cancel: the mean (a, b) vector is short.
    if (meanLength <= 0.001 * weightSum || meanLength < 0.5 * chromaSum) return false;
    float degrees = static_cast<float>(std::atan2(bSum, aSum) * 57.2957763671875);
    if (degrees < 0.0f) degrees += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360 in float, so that case is
    // folded to 0 to keep the hue below 360.
    if (degrees >= 360.0f) degrees = 0.0f;
    hue = degrees;
    return true;
}

bool isUsableSnapshot(const SourceSnapshot& snapshot, const HueSampler& sampler) {
    return snapshot.sourceWidth > 0 && snapshot.sourceHeight > 0 && snapshot.previewWidth > 0 &&
           snapshot.previewHeight > 0 && std::isfinite(snapshot.pixelAspect) && snapshot.pixelAspect > 0.0 &&
           snapshot.previewPixels && static_cast<bool>(sampler);
}

}  // namespace varnel
