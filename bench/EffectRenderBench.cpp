// Whole-frame render throughput through the strict test host: a 3840 x 2160
// float RGBA frame rendered by each bundle on 1, 2, 4 and 8 host threads,
// with the build's defaults and with a heavy grade, next to a plain copy of
// the same frame (the floor no render can beat) and a pass-through render
// (unresolved host tag: the cost of the host, the images and the rows).
//
// Reported per run: ms per frame; "speedup", the one-thread time of the
// same bundle and grade divided by this run's time; and "copies", this
// run's time over the plain copy's, measured first in the same run. The bundles are found in
// CORVA_BUNDLE_DIR, else in the build's bundle folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "effect/ParamNames.h"
#include "host/Host.h"

namespace {

namespace param = varnel::param;

using varnel::host::ImageBuffer;
using varnel::host::InstanceSetup;

constexpr OfxRectI kFrame{0, 0, 3840, 2160};

std::string bundleDir() {
    const char* dir = std::getenv("CORVA_BUNDLE_DIR");
    return dir ? dir : CORVA_DEFAULT_BUNDLE_DIR;
}

// Varied colours: hue around the wheel along x, chroma and lightness along y.
std::shared_ptr<ImageBuffer> frameChart() {
    static const std::shared_ptr<ImageBuffer> kChart = [] {
        auto image = std::make_shared<ImageBuffer>(kFrame);
        for (int y = kFrame.y1; y < kFrame.y2; ++y) {
            const float v = (y + 0.5f) / kFrame.y2;
            const float chroma = 0.5f * v;
            const float light = 0.1f + 0.8f * std::fmod(v * 5.3f, 1.0f);
            auto* row = static_cast<float*>(image->pixelAddress(0, y));
            for (int x = kFrame.x1; x < kFrame.x2; ++x) {
                const float hue = 6.2831853f * (x + 0.5f) / kFrame.x2;
                row[4 * x + 0] = light + chroma * std::cos(hue);
                row[4 * x + 1] = light + chroma * std::cos(hue - 2.0943951f);
                row[4 * x + 2] = light + chroma * std::cos(hue + 2.0943951f);
                row[4 * x + 3] = 1.0f;
            }
        }
        return image;
    }();
    return kChart;
}

// Named ranges, skin and custom-hue protection, colour cleanup, luminance
// preservation, and in the hue-twist build both sides of twist and fan.
InstanceSetup heavyGrade(bool hueTwist) {
    InstanceSetup s;
    s.values[param::kInputSpace] = 1;  // Rec.709 / Gamma 2.4
    s.values[param::kHueLayout] = 1;   // Named Hue Ranges
    s.values[varnel::hueBandParamName(0, param::kHueBandEnabled)] = true;
    s.values[varnel::hueBandParamName(2, param::kHueBandEnabled)] = true;
    s.values[varnel::hueBandParamName(5, param::kHueBandEnabled)] = true;
    s.values[varnel::hueBandParamName(5, param::kHueBandHalfWidth)] = 40.0;
    s.values[param::kPreserveSkinTones] = true;
    s.values[param::kProtectCustomHue] = true;
    s.values[param::kProtectedHueCenter] = 160.0;
    s.values["cleanWhites"] = 40.0;
    s.values["cleanBlacks"] = 30.0;
    s.values["rangeDesaturation"] = 50.0;
    s.values["preserveLuminance"] = 80.0;
    if (hueTwist) {
        s.values[param::kTwistLow] = -30.0;
        s.values[param::kTwistHigh] = 45.0;
        s.values[param::kFanLow] = 20.0;
        s.values[param::kFanHigh] = -25.0;
    }
    return s;
}

enum class Grade { Defaults, Heavy, PassThrough };

InstanceSetup setupFor(Grade grade, bool hueTwist) {
    if (grade == Grade::Heavy) return heavyGrade(hueTwist);
    InstanceSetup s;
    if (grade == Grade::PassThrough) s.values[param::kInputSpace] = 10;  // Auto, and the clip has no tag
    return s;
}

// Milliseconds of the plain copy of a frame, measured before the renders.
double& copyFloorMs() {
    static double ms = 0.0;
    return ms;
}

// One-thread milliseconds per frame of each bundle and grade, for the speed-ups.
std::map<std::string, double>& oneThreadTimes() {
    static std::map<std::string, double> times;
    return times;
}

void renderFrames(benchmark::State& state, const char* bundle, Grade grade) {
    const unsigned threads = static_cast<unsigned>(state.range(0));
    varnel::host::HostConfig config;
    config.cpuCount = threads;
    varnel::host::Host host(config);
    varnel::host::Plugin& plugin = host.loadBundle(bundleDir() + "/" + bundle + ".ofx.bundle").plugin(0);
    if (plugin.load() != kOfxStatOK || plugin.describe() != kOfxStatOK ||
        plugin.describeInContext(kOfxImageEffectContextFilter) != kOfxStatOK) {
        state.SkipWithError("the bundle did not load");
        return;
    }
    varnel::host::Instance& instance =
        plugin.createInstance(kOfxImageEffectContextFilter, setupFor(grade, std::string(bundle) == "CorvaHueNimba"));
    if (instance.createStatus() != kOfxStatOK) {
        state.SkipWithError("no instance");
        return;
    }
    instance.setClipImage("Source", frameChart());
    instance.setClipImage("Output", std::make_shared<ImageBuffer>(kFrame));
    varnel::host::RenderArgs args;
    args.window = kFrame;
    args.bracketWithSequence = false;

    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (instance.render(args) != kOfxStatOK) {
            state.SkipWithError("render failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ms = 1000.0 * seconds / static_cast<double>(state.iterations());
    const std::string key = std::string(bundle) + "/" + std::to_string(static_cast<int>(grade));
    if (threads == 1) oneThreadTimes()[key] = ms;
    const auto one = oneThreadTimes().find(key);
    if (one != oneThreadTimes().end()) state.counters["speedup"] = one->second / ms;
    state.counters["ms_per_frame"] = ms;
    if (copyFloorMs() > 0.0) state.counters["copies"] = ms / copyFloorMs();
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFrame.x2) * kFrame.y2);
}

void BM_CopyFloor(benchmark::State& state) {
    const std::shared_ptr<ImageBuffer> source = frameChart();
    ImageBuffer output(kFrame);
    const size_t bytes = static_cast<size_t>(source->rowBytes()) * static_cast<size_t>(source->height());
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(output.data(), source->data(), bytes);
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    copyFloorMs() = 1000.0 * seconds / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = copyFloorMs();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

void threadCounts(benchmark::internal::Benchmark* b) {
    for (int n : {1, 2, 4, 8}) b->Arg(n);
    b->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

#define RENDER_BENCH(NAME, BUNDLE, GRADE)                                      \
    void NAME(benchmark::State& state) { renderFrames(state, BUNDLE, GRADE); } \
    BENCHMARK(NAME)->Apply(threadCounts)

// The copy first: every render reports its ratio to it.
BENCHMARK(BM_CopyFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
RENDER_BENCH(BM_HueTwistDefaults, "CorvaHueNimba", Grade::Defaults);
RENDER_BENCH(BM_HueTwistHeavy, "CorvaHueNimba", Grade::Heavy);
RENDER_BENCH(BM_RollbackDefaults, "CorvaNimba", Grade::Defaults);
RENDER_BENCH(BM_SpiralDefaults, "CorvaSpinNimba", Grade::Defaults);
RENDER_BENCH(BM_PassThrough, "CorvaHueNimba", Grade::PassThrough);

}  // namespace

BENCHMARK_MAIN();
