// Whole-frame render throughput through the strict test host: a 3840 x 2160
// float RGBA frame rendered by each bundle on 1, 2, 4 and 8 host threads,
// with the build's defaults and with a heavy grade, next to a plain copy of
// the same frame (the floor no render can beat) and a pass-through render
// (unresolved host tag: the cost of the host, the images and the rows). The
// cases and the frame are bench/FrameRenderSetup's, which the plain timing
// program (effect_render_timing) measures too.
//
// Reported per run: ms per frame; "speedup", the one-thread time of the
// same case divided by this run's time; and "copies", this run's time over
// the plain copy's, measured first in the same run. The bundles are found in
// CORVA_BUNDLE_DIR, else in the build's bundle folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/FrameRenderSetup.h"

namespace {

using varnel::bench::kFrame;
using varnel::bench::RenderCase;
using varnel::host::ImageBuffer;

// Milliseconds of the plain copy of a frame, measured before the renders.
double& copyFloorMs() {
    static double ms = 0.0;
    return ms;
}

// One-thread milliseconds per frame of each case, for the speed-ups.
std::map<std::string, double>& oneThreadTimes() {
    static std::map<std::string, double> times;
    return times;
}

void renderFrames(benchmark::State& state, const RenderCase* renderCase) {
    const unsigned threads = static_cast<unsigned>(state.range(0));
    std::unique_ptr<varnel::bench::FrameRender> frame;
    try {
        frame = std::make_unique<varnel::bench::FrameRender>(*renderCase, threads);
    } catch (const std::runtime_error& e) {
        state.SkipWithError(e.what());
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (frame->render() != kOfxStatOK) {
            state.SkipWithError("render failed");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ms = 1000.0 * seconds / static_cast<double>(state.iterations());
    if (threads == 1) oneThreadTimes()[renderCase->name] = ms;
    const auto one = oneThreadTimes().find(renderCase->name);
    if (one != oneThreadTimes().end()) state.counters["speedup"] = one->second / ms;
    state.counters["ms_per_frame"] = ms;
    if (copyFloorMs() > 0.0) state.counters["copies"] = ms / copyFloorMs();
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFrame.x2) * kFrame.y2);
}

void copyFloor(benchmark::State& state) {
    const std::shared_ptr<ImageBuffer> source = varnel::bench::frameChart();
    ImageBuffer output(kFrame);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        varnel::bench::copyFrame(*source, output);
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    copyFloorMs() = 1000.0 * seconds / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = copyFloorMs();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(source->rowBytes()) * source->height());
}

void threadCounts(benchmark::internal::Benchmark* b) {
    for (int n : {1, 2, 4, 8}) b->Arg(n);
    b->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The copy first: every render reports its ratio to it.
    benchmark::RegisterBenchmark("BM_CopyFloor", copyFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
    for (const RenderCase& renderCase : varnel::bench::kRenderCases)
        benchmark::RegisterBenchmark(("BM_" + std::string(renderCase.name)).c_str(), renderFrames, &renderCase)
            ->Apply(threadCounts);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
