#include "editors/SourceHistogram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "editors/SourceSnapshot.h"
#include "engine/Clamp.h"
#include "engine/GamutMatrices.h"
#include "engine/HueLayoutPlan.h"
#include "engine/HueProtection.h"
#include "engine/HueWeights.h"
#include "engine/Oklab.h"
#include "engine/ReferenceChroma.h"
#include "engine/SaturationMeasure.h"
#include "engine/Shaping.h"
#include "engine/TransferFunctions.h"

namespace varnel {
namespace {

// The saturation measure the curve of this build is drawn against.
float curveSaturation(float chroma, float lightness, float hue, float protection, const Parameters& s) {
    if (s.rollbackVariant) return chroma / (referenceChromaAt(lightness, hue, s) + chroma);
    const float measured = saturationFromChroma(chroma, lightness, s);
    if (s.response != AddedRemovedSaturation) return measured;
    // Added / removed response: where the gain moves this colour, centred on 0.5.
    const float gain = clampf(s.saturationGain, 0.0f, 8.0f);
    const float mix = clampf(s.mix, 0.0f, 1.0f);
    const float gained = saturationFromChroma((mix * protection * (gain - 1.0f) + 1.0f) * chroma, lightness, s);
    return (gained - measured) * 0.5f / std::max(s.changeRange, 0.00001f) + 0.5f;
}

// The weight one source pixel adds to its bin, 0 when it does not count.
void addSample(const float* pixel, bool premultiplied, const Parameters& s, const HueLayoutPlan& plan,
               SourceHistogram& histogram) {
    const float alpha = pixel[3];
    if (!(std::isfinite(alpha) && alpha > 0.000001f)) return;
    const float unpremultiply = premultiplied ? 1.0f / alpha : 1.0f;
    const Float3 colour{pixel[0] * unpremultiply, pixel[1] * unpremultiply, pixel[2] * unpremultiply};
    if (!std::isfinite(colour.x) || !std::isfinite(colour.y) || !std::isfinite(colour.z)) return;

    const Float3 lab = linearRec709ToOklab(workingToLinearRec709(decodeToLinear(colour, s.inputSpace), s.inputSpace));
    const float lightness = lab.x;
    const float chroma = std::hypot(lab.y, lab.z);
    if (!std::isfinite(chroma) || !std::isfinite(lightness) || !(chroma > 0.0f)) return;
    const float hue = std::atan2(lab.z, lab.y) * 57.2957763671875f;

    float protection = smoothRamp(lightness, s.shadowFloor, s.shadowFeather) *
                       smoothRamp(chroma, s.neutralFloor, s.neutralFeather);
    if (s.preserveSkinTones) protection *= skinToneFactor(hue, s.skinToneWidth, s.skinToneFeather);
    if (s.protectCustomHue)
        protection *= hueProtectionFactor(hue, s.protectedHueCenter, s.protectedHueWidth, s.protectedHueFeather);
    const float weight = clampf(alpha, 0.0f, 1.0f) * affectedColorWeight(hue, s, plan) * protection;

    const float saturation = curveSaturation(chroma, lightness, hue, protection, s);
    // Truncation toward zero, then the end bins catch everything beyond them
    // (a NaN measure lands in bin 0).
    const float scaled = saturation * kHistogramBinCount;
    const int bin = scaled >= kHistogramBinCount ? kHistogramBinCount - 1
                    : scaled > 0.0f              ? static_cast<int>(scaled)
                                                 : 0;
    histogram.bins[bin] += weight;
}

}  // namespace

void measureImageHistogram(const void* pixels, int rowBytes, const OfxRectI& bounds, bool premultiplied,
                           const Parameters& settings, SourceHistogram& histogram) {
    const int width = bounds.x2 - bounds.x1;
    const int height = bounds.y2 - bounds.y1;
    // A row stride that cannot hold a row would read outside the image.
    if (!pixels || width < 1 || height < 1 || !rowHolds(rowBytes, width)) return;
    // A grid of at most 128 x 72 samples, whatever the frame size.
    const int stepX = std::max(1, (width + 127) / 128);
    const int stepY = std::max(1, (height + 71) / 72);
    const HueLayoutPlan plan = buildHueLayoutPlan(settings);
    const auto* base = static_cast<const std::uint8_t*>(pixels);
    for (int y = bounds.y1 + stepY / 2; y < bounds.y2; y += stepY) {
        const std::uint8_t* row = base + static_cast<std::ptrdiff_t>(y - bounds.y1) * rowBytes;
        for (int x = bounds.x1 + stepX / 2; x < bounds.x2; x += stepX)
            addSample(reinterpret_cast<const float*>(row + static_cast<std::ptrdiff_t>(x - bounds.x1) * 16),
                      premultiplied, settings, plan, histogram);
    }

    const float largest = *std::max_element(histogram.bins, histogram.bins + kHistogramBinCount);
    if (largest > 0.0f) {
        for (float& bin : histogram.bins) bin /= largest;
        histogram.status = L"Selected colors at opening; reopen to refresh";
    } else {
        histogram.status = L"No selected source colors at opening";
    }
}

}  // namespace varnel
