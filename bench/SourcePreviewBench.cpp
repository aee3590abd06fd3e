// The source preview's work outside the paint: the display copy of a 4K
// frame (decode and sRGB encoding, at most 1600 on the long side), an EV
// step re-encoding it, and one hover sample at a new pixel (pointer to
// source mapping and the 5x5 patch hue of the full-resolution source).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "editors/SourcePreviewModel.h"
#include "editors/SourceSnapshot.h"
#include "editors/SourceView.h"

namespace {

constexpr int kWidth = 3840, kHeight = 2160;

// A 4K float RGBA frame with colour everywhere.
const std::vector<float>& frame4k() {
    static const std::vector<float> kPixels = [] {
        std::vector<float> p(static_cast<size_t>(kWidth) * kHeight * 4);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                float* px = &p[(static_cast<size_t>(y) * kWidth + x) * 4];
                px[0] = 0.1f + 0.8f * x / kWidth;
                px[1] = 0.1f + 0.8f * y / kHeight;
                px[2] = 0.35f;
                px[3] = 1.0f;
            }
        return p;
    }();
    return kPixels;
}

constexpr int kRowBytes = kWidth * 16;

void BM_DisplayCopy4K(benchmark::State& state) {
    const std::vector<float>& source = frame4k();
    int pw = 0, ph = 0;
    varnel::previewSize(kWidth, kHeight, pw, ph);
    std::vector<std::uint32_t> packed;
    for (auto _ : state) {
        const std::vector<varnel::Float3> linear =
            varnel::buildPreviewLinear(source.data(), kRowBytes, kWidth, kHeight, pw, ph, varnel::Srgb, false);
        varnel::renderPreviewPixels(linear, packed, 0);
        benchmark::DoNotOptimize(packed.data());
    }
}
BENCHMARK(BM_DisplayCopy4K)->Unit(benchmark::kMillisecond);

void BM_ExposureStep(benchmark::State& state) {
    int pw = 0, ph = 0;
    varnel::previewSize(kWidth, kHeight, pw, ph);
    const std::vector<varnel::Float3> linear =
        varnel::buildPreviewLinear(frame4k().data(), kRowBytes, kWidth, kHeight, pw, ph, varnel::Srgb, false);
    std::vector<std::uint32_t> packed;
    int stops = 2;
    for (auto _ : state) {
        varnel::renderPreviewPixels(linear, packed, stops);
        stops = -stops;
        benchmark::DoNotOptimize(packed.data());
    }
}
BENCHMARK(BM_ExposureStep)->Unit(benchmark::kMillisecond);

void BM_HoverSample(benchmark::State& state) {
    const std::vector<float>& source = frame4k();
    varnel::SourceSnapshot snapshot;
    snapshot.sourceWidth = kWidth;
    snapshot.sourceHeight = kHeight;
    varnel::previewSize(kWidth, kHeight, snapshot.previewWidth, snapshot.previewHeight);
    const std::uint32_t pixel = 0;
    snapshot.previewPixels = &pixel;
    const varnel::HueSampler sampler = [&source](int x, int y, float& hue) {
        return varnel::samplePatchHue(source.data(), kRowBytes, 0, 0, kWidth, kHeight, x, y, varnel::Srgb, false, hue);
    };
    varnel::SourcePreviewModel model = varnel::makeSourcePreviewModel(snapshot, sampler, {});
    // The window of a 1280 x 800 client area.
    const varnel::PixelRect image =
        varnel::sourceImageRect(snapshot, model.view, varnel::PreviewClient{1280, 800, 96, true});
    int x = image.left;
    for (auto _ : state) {
        x = x + 1 < image.right ? x + 1 : image.left;  // a new pixel each time
        benchmark::DoNotOptimize(varnel::sampleAtClientPoint(model, image, x, image.top + image.height() / 2));
    }
}
BENCHMARK(BM_HoverSample)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
