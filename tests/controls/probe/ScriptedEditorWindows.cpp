// Editor windows that follow a script instead of a user, so the runners'
// source reading and write-back can be driven through a host. Replaces the
// no-window stand-in in the probe bundles only.
#include <cwchar>

#include "editors/EditorWindows.h"
#include "tests/controls/probe/EditorScript.h"
#include "tests/support/ProbeExport.h"

namespace {

varnel::test::EditorScript* gScript = nullptr;

// Runs the window's outcome: true for Apply; failed for a window that cannot open.
bool finish(bool& failed) {
    failed = gScript->outcome == varnel::test::WindowOutcome::CannotOpen;
    return gScript->outcome == varnel::test::WindowOutcome::Apply;
}

}  // namespace

CORVA_PROBE_EXPORT void corvaSetEditorScript(varnel::test::EditorScript* script) { gScript = script; }

namespace varnel {

bool runCurveEditorDialog(Parameters& settings, bool rollbackLayout, const SourceHistogram& histogram, bool& failed) {
    if (!gScript) {
        failed = true;
        return false;
    }
    ++gScript->windowsRun;
    gScript->curveSettings = settings;
    gScript->curveRollbackLayout = rollbackLayout;
    for (int i = 0; i < kHistogramBinCount; ++i) gScript->histogramBins[i] = histogram.bins[i];
    std::wcsncpy(gScript->histogramStatus, histogram.status.c_str(), 95);
    if (gScript->outcome == varnel::test::WindowOutcome::Apply && gScript->editCurve) gScript->editCurve(settings);
    return finish(failed);
}

bool runBrightnessRangeDialog(BrightnessRange& range, bool& failed) {
    if (!gScript) {
        failed = true;
        return false;
    }
    ++gScript->windowsRun;
    range = sanitizeBrightnessRange(range);  // the window opens with the sanitised range
    gScript->openedRange = range;
    if (gScript->outcome == varnel::test::WindowOutcome::Apply && gScript->setRange) range = gScript->range;
    return finish(failed);
}

bool runSourcePreviewDialog(const SourceSnapshot& snapshot, const HueSampler& sampler, float& hue, bool& failed,
                            const ExposureSetter& exposure) {
    failed = false;
    if (!isUsableSnapshot(snapshot, sampler)) return false;
    if (!gScript) {
        failed = true;
        return false;
    }
    ++gScript->windowsRun;
    gScript->sourceWidth = snapshot.sourceWidth;
    gScript->sourceHeight = snapshot.sourceHeight;
    gScript->previewWidth = snapshot.previewWidth;
    gScript->previewHeight = snapshot.previewHeight;
    gScript->pixelAspect = snapshot.pixelAspect;
    gScript->firstPreviewPixel = snapshot.previewPixels[0];
    if (gScript->exposureStops != 0 && exposure) {
        exposure(gScript->exposureStops);
        gScript->firstPixelAfterExposure = snapshot.previewPixels[0];
    }
    float accepted = gScript->hue;
    if (gScript->samplePosition) {
        gScript->sampled = sampler(gScript->sampleX, gScript->sampleY, accepted);
        if (!gScript->sampled) return false;  // nothing to accept: as Cancel
    }
    if (!finish(failed)) return false;
    hue = accepted;
    return true;
}

}  // namespace varnel
