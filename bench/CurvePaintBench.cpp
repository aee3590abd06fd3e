// What one paint of the curve canvas computes in the rollback layout at
// 960 x 660: the curve context, 161 authored samples, 161 complete grades
// for the processed curve, the hue path (161 samples and 161 grades), the
// markers, the handles and the tick labels. The GDI drawing itself runs only
// in the Windows build.
#include <benchmark/benchmark.h>

#include "editors/CurveEditorState.h"
#include "editors/CurveEditorTexts.h"
#include "editors/CurvePlotSamples.h"
#include "editors/HuePathGeometry.h"

namespace varnel {
namespace {

void paintComputation(const CurveEditorState& state, const PixelRect& client) {
    const CurvePlotRects rects = curvePlotRects(state.rollbackLayout, state.dpi, client);
    const RollbackCurveContext ctx = buildRollbackCurveContext(state.settings, state.referenceHue());
    benchmark::DoNotOptimize(rollbackCurveHeights(ctx));
    benchmark::DoNotOptimize(processedCurveHeights(ctx));
    const HuePathFrame frame = huePathFrame(rects.huePathRect, state.dpi, ctx.peakChroma);
    benchmark::DoNotOptimize(authoredHuePath(ctx, frame));
    benchmark::DoNotOptimize(processedHuePath(ctx, frame));
    benchmark::DoNotOptimize(huePathMarker(ctx, frame, ctx.start));
    benchmark::DoNotOptimize(huePathMarker(ctx, frame, ctx.peak));
    benchmark::DoNotOptimize(huePathMarker(ctx, frame, innerTurnPosition(ctx)));
    benchmark::DoNotOptimize(buildCurvePoints(state));
    for (int i = 0; i < 5; ++i) {
        benchmark::DoNotOptimize(verticalTickLabel(state, i));
        benchmark::DoNotOptimize(horizontalTickLabel(state, i));
    }
}

void BM_CurveCanvasPaintComputation(benchmark::State& run, bool spiral) {
    Parameters settings;
    settings.rollbackVariant = true;
    settings.spiralMode = spiral;
    settings.corvaCurl = spiral ? 540.0f : 50.0f;
    const CurveEditorState state(settings, true, nullptr);
    const PixelRect client{0, 0, 960, 660};
    for (auto _ : run) paintComputation(state, client);
}

BENCHMARK_CAPTURE(BM_CurveCanvasPaintComputation, rollback, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CurveCanvasPaintComputation, spiral, true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnel

BENCHMARK_MAIN();
