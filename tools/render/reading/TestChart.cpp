#include "tools/render/reading/TestChart.h"

#include "engine/Float3.h"
#include "engine/Oklab.h"
#include "engine/TransferFunctions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace varnel::render {

namespace {

constexpr float kLightness[] = {0.4f, 0.58f, 0.74f, 0.88f};
constexpr int kBands = 4;
constexpr float kMaxChroma = 0.4f;   // beyond every sRGB colour at these lightnesses
constexpr int kHueSamples = 360;     // one a degree
constexpr int kSmoothingRadius = 8;  // samples: the envelope's corners are rounded over this width
constexpr float kGamutMargin = 0.98f;

using HueEnvelope = std::array<float, kHueSamples>;

bool inDisplayRange(varnel::Float3 c) {
    return c.x >= 0.0f && c.x <= 1.0f && c.y >= 0.0f && c.y <= 1.0f && c.z >= 0.0f && c.z <= 1.0f;
}

varnel::Float3 oklabPolar(float lightness, float chroma, float hueDegrees) {
    const float h = hueDegrees * 0.017453292f;
    return varnel::oklabToLinearRec709({lightness, chroma * std::cos(h), chroma * std::sin(h)});
}

// The largest chroma at that lightness and hue that sRGB holds.
float gamutChroma(float lightness, float hueDegrees) {
    float low = 0.0f, high = kMaxChroma;
    for (int step = 0; step < 24; ++step) {
        const float mid = 0.5f * (low + high);
        (inDisplayRange(oklabPolar(lightness, mid, hueDegrees)) ? low : high) = mid;
    }
    return low;
}

float atSample(const HueEnvelope& values, int i) { return values[((i % kHueSamples) + kHueSamples) % kHueSamples]; }

// Each sample the least of its neighbours within the radius (round the hue circle).
HueEnvelope erode(const HueEnvelope& values, int radius) {
    HueEnvelope out{};
    for (int i = 0; i < kHueSamples; ++i) {
        out[i] = values[i];
        for (int d = -radius; d <= radius; ++d) out[i] = std::min(out[i], atSample(values, i + d));
    }
    return out;
}

HueEnvelope boxBlur(const HueEnvelope& values, int radius) {
    HueEnvelope out{};
    for (int i = 0; i < kHueSamples; ++i) {
        float sum = 0.0f;
        for (int d = -radius; d <= radius; ++d) sum += atSample(values, i + d);
        out[i] = sum / static_cast<float>(2 * radius + 1);
    }
    return out;
}

// The gamut's chroma limit over hue, made smooth without crossing it: eroded
// by twice the radius, then blurred twice by the radius, so every sample is
// an average of values that lie at or below the limit at that hue.
HueEnvelope smoothGamutEnvelope(float lightness) {
    HueEnvelope limit{};
    for (int i = 0; i < kHueSamples; ++i) limit[i] = gamutChroma(lightness, i * 360.0f / kHueSamples);
    return boxBlur(boxBlur(erode(limit, 2 * kSmoothingRadius), kSmoothingRadius), kSmoothingRadius);
}

float envelopeAt(const HueEnvelope& envelope, float hueDegrees) {
    const float position = hueDegrees * kHueSamples / 360.0f;
    const int i = static_cast<int>(std::floor(position));
    const float t = position - static_cast<float>(i);
    return (1.0f - t) * atSample(envelope, i) + t * atSample(envelope, i + 1);
}

varnel::Float3 clampToDisplay(varnel::Float3 c) {
    return {std::clamp(c.x, 0.0f, 1.0f), std::clamp(c.y, 0.0f, 1.0f), std::clamp(c.z, 0.0f, 1.0f)};
}

}  // namespace

RgbaImage makeTestChart(int width, int height) {
    RgbaImage chart{width, height, std::vector<float>(static_cast<std::size_t>(width) * height * 4)};
    std::array<HueEnvelope, kBands> envelopes;
    for (int band = 0; band < kBands; ++band) envelopes[band] = smoothGamutEnvelope(kLightness[band]);
    const int rampRows = height / 8;
    const int bandRows = (height - rampRows) / kBands;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5f) / width;
            varnel::Float3 linear;
            const int band = bandRows > 0 ? y / bandRows : kBands;
            if (band < kBands) {
                // Chroma rises linearly down the band, to the smooth envelope at its foot.
                const float v = (y - band * bandRows + 0.5f) / bandRows;
                const float hue = u * 360.0f;
                const float chroma = v * kGamutMargin * envelopeAt(envelopes[band], hue);
                // The clamp only removes rounding: every colour is inside the gamut.
                linear = clampToDisplay(oklabPolar(kLightness[band], chroma, hue));
            } else {
                linear = varnel::decodeToLinear({u, u, u}, varnel::Srgb);
            }
            float* p = &chart.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            const varnel::Float3 encoded = varnel::encodeFromLinear(linear, varnel::Srgb);
            p[0] = encoded.x;
            p[1] = encoded.y;
            p[2] = encoded.z;
            p[3] = 1.0f;
        }
    }
    return chart;
}

}  // namespace varnel::render
