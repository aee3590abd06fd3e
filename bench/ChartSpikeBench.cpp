// Isolated-pixel spikes on the built-in chart: each bundle renders the chart
// the command-line renderer draws, with its defaults and with two strong
// twists, and the run reports how many pixels have a channel more than 0.15
// from the median of its 3 x 3 neighbourhood ("spikes"), beside the same
// count of the chart itself ("input") and the lowest output channel
// ("lowest"). A grade that keeps neighbours together adds no spikes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effect/ParamNames.h"
#include "host/Host.h"
#include "tools/render/command/ParamSettings.h"
#include "tools/render/reading/TestChart.h"

namespace {

namespace param = varnel::param;

using varnel::host::ImageBuffer;

// The renderer's default chart size.
constexpr int kChartWidth = 1024;
constexpr int kChartHeight = 576;
constexpr float kSpikeDistance = 0.15f;

std::string bundleDir() {
    const char* dir = std::getenv("CORVA_BUNDLE_DIR");
    return dir ? dir : CORVA_DEFAULT_BUNDLE_DIR;
}

std::shared_ptr<ImageBuffer> chartImage() {
    static const std::shared_ptr<ImageBuffer> kImage = [] {
        const varnel::render::RgbaImage chart = varnel::render::makeTestChart(kChartWidth, kChartHeight);
        auto buffer = std::make_shared<ImageBuffer>(OfxRectI{0, 0, chart.width, chart.height});
        for (int y = 0; y < chart.height; ++y)
            std::memcpy(buffer->pixelAddress(0, y), &chart.pixels[static_cast<std::size_t>(y) * chart.width * 4],
                        static_cast<std::size_t>(chart.width) * 4 * sizeof(float));
        return buffer;
    }();
    return kImage;
}

// Interior pixels with a colour channel (alpha aside) far from its 3 x 3
// median, or not finite.
int spikeCount(const ImageBuffer& image) {
    int count = 0;
    for (int y = 1; y + 1 < image.height(); ++y) {
        for (int x = 1; x + 1 < image.width(); ++x) {
            bool spike = false;
            for (int c = 0; c < 3 && !spike; ++c) {
                std::array<float, 9> around;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) around[n++] = image.pixel(x + dx, y + dy)[c];
                std::nth_element(around.begin(), around.begin() + 4, around.end());
                const float v = image.pixel(x, y)[c];
                spike = !std::isfinite(v) || !(std::fabs(v - around[4]) <= kSpikeDistance);
            }
            count += spike;
        }
    }
    return count;
}

float lowestChannel(const ImageBuffer& image) {
    float lowest = 0.0f;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            for (int c = 0; c < 3; ++c) lowest = std::fmin(lowest, image.pixel(x, y)[c]);
    return lowest;
}

using Settings = std::vector<std::pair<std::string, std::string>>;

void renderChart(benchmark::State& state, const char* bundle, const Settings& settings) {
    varnel::host::Host host;
    varnel::host::Plugin& plugin = host.loadBundle(bundleDir() + "/" + bundle + ".ofx.bundle").plugin(0);
    if (plugin.load() != kOfxStatOK || plugin.describe() != kOfxStatOK ||
        plugin.describeInContext(kOfxImageEffectContextFilter) != kOfxStatOK) {
        state.SkipWithError("the bundle did not load");
        return;
    }
    varnel::host::Instance& instance = plugin.createInstance(kOfxImageEffectContextFilter);
    if (instance.createStatus() != kOfxStatOK) {
        state.SkipWithError("no instance");
        return;
    }
    varnel::host::Descriptor& descriptor = plugin.contextDescriptor(kOfxImageEffectContextFilter);
    for (const auto& [name, text] : settings) {
        if (instance.userEdit(name, varnel::render::parseParamSetting(descriptor, name, text)) != kOfxStatOK) {
            state.SkipWithError("a setting was refused");
            return;
        }
    }
    const std::shared_ptr<ImageBuffer> source = chartImage();
    auto output = std::make_shared<ImageBuffer>(source->bounds());
    instance.setClipImage("Source", source);
    instance.setClipImage("Output", output);
    varnel::host::RenderArgs args;
    args.window = source->bounds();
    args.bracketWithSequence = false;
    for (auto _ : state) {
        if (instance.render(args) != kOfxStatOK) {
            state.SkipWithError("render failed");
            return;
        }
    }
    // A label, not counters: the console prints counters rounded to thousands.
    state.SetLabel("spikes " + std::to_string(spikeCount(*output)) + ", input " + std::to_string(spikeCount(*source)) +
                   ", lowest " + std::to_string(lowestChannel(*output)));
}

#define SPIKE_BENCH(NAME, BUNDLE, ...)                                                        \
    void NAME(benchmark::State& state) { renderChart(state, BUNDLE, Settings{__VA_ARGS__}); } \
    BENCHMARK(NAME)->Iterations(1)->Unit(benchmark::kMillisecond)

SPIKE_BENCH(BM_ChartSpikesHueTwistDefaults, "CorvaHueNimba");
SPIKE_BENCH(BM_ChartSpikesRollbackDefaults, "CorvaNimba");
SPIKE_BENCH(BM_ChartSpikesSpiralDefaults, "CorvaSpinNimba");
SPIKE_BENCH(BM_ChartSpikesHueTwist30Fan20, "CorvaHueNimba", {param::kTwistHigh, "30"}, {param::kFanHigh, "20"});
SPIKE_BENCH(BM_ChartSpikesHueTwist40AcesCct, "CorvaHueNimba", {param::kInputSpace, "ACEScct"},
            {param::kTwistHigh, "40"});

}  // namespace

BENCHMARK_MAIN();
