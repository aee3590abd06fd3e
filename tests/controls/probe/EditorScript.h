#pragma once
// What the scripted editor windows of the probe bundles do when a runner
// opens one, and what they saw. A test fills a script and hands it to the
// loaded probe through corvaSetEditorScript; the same header is compiled on
// both sides.
#include <cstdint>

#include "editors/BrightnessRange.h"
#include "editors/SourceHistogram.h"
#include "engine/Parameters.h"

namespace varnel::test {

enum class WindowOutcome : int { CannotOpen, Cancel, Apply };

struct EditorScript {
    WindowOutcome outcome = WindowOutcome::CannotOpen;

    // Curve editor: the edit the user makes before Apply (may be null).
    void (*editCurve)(varnel::Parameters& settings) = nullptr;
    // Brightness-range editor: the range on Apply; unset keeps what it opened with.
    bool setRange = false;
    varnel::BrightnessRange range{0.0f, 0.0f, 0.0f};
    // Source preview: the hue accepted on Apply, or when samplePosition is set
    // the hue the sampler measures there (the window refuses a position with
    // no stable hue, as the window does).
    float hue = 0.0f;
    bool samplePosition = false;
    int sampleX = 0, sampleY = 0;
    // Exposure step the user picks before accepting (0: none).
    int exposureStops = 0;

    // What the windows were given.
    int windowsRun = 0;
    varnel::Parameters curveSettings{};
    bool curveRollbackLayout = false;
    float histogramBins[varnel::kHistogramBinCount] = {};
    wchar_t histogramStatus[96] = {};
    varnel::BrightnessRange openedRange{0.0f, 0.0f, 0.0f};
    int sourceWidth = 0, sourceHeight = 0, previewWidth = 0, previewHeight = 0;
    double pixelAspect = 0.0;
    std::uint32_t firstPreviewPixel = 0;        // as the window opened
    std::uint32_t firstPixelAfterExposure = 0;  // after the exposure step, through the same buffer
    bool sampled = false;                       // the sampler found a hue at the position
};

// Exported by the probe bundles.
using SetEditorScriptFunction = void (*)(EditorScript* script);
constexpr const char* kSetEditorScriptSymbol = "corvaSetEditorScript";

}  // namespace varnel::test
