// Per-pixel grade throughput on one core: one megapixel of varied colours
// graded with the settings of each build, by every row grader (SIMD width)
// this CPU runs. The hue plan is built once per frame, outside the timed
// loop, as the frame processor does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "effect/DescribeDefaults.h"
#include "engine/RowGrader.h"

namespace {

using varnel::Parameters;
using varnel::Rgba;

constexpr int kFramePixels = 1024 * 1024;

// A frame of varied colours in the display range: greys, pastels, saturated
// colours and a few out-of-range values, as a graded image holds.
const std::vector<Rgba>& frame() {
    static const std::vector<Rgba> kPixels = [] {
        std::vector<Rgba> v(kFramePixels);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (Rgba& c : v) {
            const float base = unit(rng);
            const float spread = unit(rng) * unit(rng);
            c = Rgba{base + spread * (unit(rng) - 0.5f), base + spread * (unit(rng) - 0.5f),
                     base + spread * (unit(rng) - 0.5f), 1.0f};
        }
        return v;
    }();
    return kPixels;
}

// Rows of a 4K frame's width, as the processor grades them.
constexpr int kRowPixels = 3840;

void gradeFrame(benchmark::State& state, const Parameters& p, varnel::RowGrader grader) {
    const std::vector<Rgba>& pixels = frame();
    std::vector<Rgba> output(pixels.size());
    const varnel::HueLayoutPlan plan = varnel::buildHueLayoutPlan(p);
    for (auto _ : state) {
        for (std::size_t x = 0; x < pixels.size(); x += kRowPixels) {
            const int count = static_cast<int>(std::min<std::size_t>(kRowPixels, pixels.size() - x));
            grader.gradeRow(&pixels[x], &output[x], count, p, plan, false);
        }
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pixels.size()));
    state.SetLabel(grader.name);
}

Parameters hueTwistGrade() {
    Parameters p;
    p.inputSpace = varnel::Rec709Gamma24;
    p.twistLow = -25.0f;
    p.twistHigh = 40.0f;
    p.fanLow = 20.0f;
    p.fanHigh = -30.0f;
    p.hueRange = varnel::SelectedHueRange;
    p.preserveSkinTones = true;
    p.preserveLuminance = 0.5f;
    return p;
}

Parameters rollbackDefaults() {
    Parameters p;
    p.rollbackVariant = true;
    p.corvaEnabled = true;
    return p;
}

// The spiral build's describe-time defaults, with cohesion.
Parameters spiralDefaultsWithCohesion() {
    Parameters p = varnel::describeDefaults(varnel::EffectBuild::Spiral);
    p.spinCohesion = 0.5f;
    return p;
}

// Each grade with each row grader, named GRADE/WIDTH.
void registerAll() {
    const struct {
        const char* name;
        Parameters settings;
    } grades[] = {{"BM_PassThroughDefaults", Parameters{}},
                  {"BM_HueTwistGrade", hueTwistGrade()},
                  {"BM_RollbackDefaults", rollbackDefaults()},
                  {"BM_SpiralDefaultsWithCohesion", spiralDefaultsWithCohesion()}};
    const varnel::RowGraderList graders = varnel::availableRowGraders();
    for (const auto& g : grades) {
        for (int i = 0; i < graders.count; ++i) {
            const varnel::RowGrader grader = graders.graders[i];
            const Parameters settings = g.settings;
            benchmark::RegisterBenchmark(
                (std::string(g.name) + "/" + grader.name).c_str(),
                [settings, grader](benchmark::State& state) { gradeFrame(state, settings, grader); })
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
