// Loading a bundle and describing it through the test host: what a host pays
// when it scans its plug-in folder and opens the effect's inspector.
#include "host/Host.h"
#include "ofxImageEffect.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string bundlePath(const char* name) { return std::string(CORVA_DEFAULT_BUNDLE_DIR) + "/" + name + ".ofx.bundle"; }

// Open the library, load, describe, unload.
void loadAndDescribe(benchmark::State& state, const char* bundle) {
    for (auto _ : state) {
        varnel::host::Host host;
        varnel::host::Plugin& plugin = host.loadBundle(bundlePath(bundle)).plugin(0);
        if (plugin.load() != kOfxStatOK || plugin.describe() != kOfxStatOK) state.SkipWithError("describe failed");
        benchmark::DoNotOptimize(plugin.descriptor().properties().names().size());
    }
}

// The same, plus describe-in-context (every parameter) and one instance.
void describeAllAndCreate(benchmark::State& state, const char* bundle) {
    for (auto _ : state) {
        varnel::host::Host host;
        varnel::host::Plugin& plugin = host.loadBundle(bundlePath(bundle)).plugin(0);
        if (plugin.load() != kOfxStatOK || plugin.describe() != kOfxStatOK ||
            plugin.describeInContext(kOfxImageEffectContextFilter) != kOfxStatOK)
            state.SkipWithError("describe failed");
        varnel::host::Instance& instance = plugin.createInstance(kOfxImageEffectContextFilter);
        if (instance.createStatus() != kOfxStatOK) state.SkipWithError("create failed");
    }
}

}  // namespace

BENCHMARK_CAPTURE(loadAndDescribe, CorvaHueNimba, "CorvaHueNimba")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadAndDescribe, CorvaNimba, "CorvaNimba")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadAndDescribe, CorvaSpinNimba, "CorvaSpinNimba")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(describeAllAndCreate, CorvaHueNimba, "CorvaHueNimba")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(describeAllAndCreate, CorvaNimba, "CorvaNimba")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(describeAllAndCreate, CorvaSpinNimba, "CorvaSpinNimba")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
