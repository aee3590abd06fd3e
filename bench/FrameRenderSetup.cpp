/*
 * Builds the cases the whole-frame timings measure and the objects that run them. Each
 * kRenderCases entry pairs a bundle with a grade; setupFor turns the grade into instance parameter
 * values, and FrameRender loads the bundle into a host of its own, creates a filter instance with
 * those values, and attaches the shared chart as source and a new frame as output. The constructor
 * throws on any failed step, so render is only reachable on a fully set-up instance.
 */
#include "bench/FrameRenderSetup.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "effect/ParamNames.h"

namespace varnel::bench {
namespace {

using host::ImageBuffer;
using host::InstanceSetup;

constexpr const char* kHueTwistBundle = "CorvaHueNimba";

// Named ranges, skin and custom-hue protection, colour cleanup, luminance
// preservation, and in the hue-twist build both sides of twist and fan.
InstanceSetup heavyGrade(bool hueTwist) {
    InstanceSetup s;
    s.values[param::kInputSpace] = 1;  // Rec.709 / Gamma 2.4
    s.values[param::kHueLayout] = 1;   // Named Hue Ranges
    s.values[hueBandParamName(0, param::kHueBandEnabled)] = true;
    s.values[hueBandParamName(2, param::kHueBandEnabled)] = true;
    s.values[hueBandParamName(5, param::kHueBandEnabled)] = true;
    s.values[hueBandParamName(5, param::kHueBandHalfWidth)] = 40.0;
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

InstanceSetup setupFor(const RenderCase& renderCase) {
    // The bundle is compared by string content, so a case naming the hue-twist bundle by its own
    // literal still gets the twist and fan values.
    if (renderCase.grade == Grade::Heavy) return heavyGrade(std::strcmp(renderCase.bundle, kHueTwistBundle) == 0);
    InstanceSetup s;
    // Defaults gets an empty setup, so no value is set at creation.
    if (renderCase.grade == Grade::PassThrough) s.values[param::kInputSpace] = 10;  // Auto, and the clip has no tag
    return s;
}

host::HostConfig configWithThreads(unsigned threads) {
    host::HostConfig config;
    // The requested thread count reaches the host as its CPU count; the 1-to-8 thread runs differ
    // only here.
    config.cpuCount = threads;
    return config;
}

}  // namespace

// clang-format off
const std::array<RenderCase, 7> kRenderCases = {{
    {"HueTwistDefaults", kHueTwistBundle,  Grade::Defaults},
    {"HueTwistHeavy",    kHueTwistBundle,  Grade::Heavy},
    {"RollbackDefaults", "CorvaNimba",     Grade::Defaults},
    {"RollbackHeavy",    "CorvaNimba",     Grade::Heavy},
    {"SpiralDefaults",   "CorvaSpinNimba", Grade::Defaults},
    {"SpiralHeavy",      "CorvaSpinNimba", Grade::Heavy},
    {"PassThrough",      kHueTwistBundle,  Grade::PassThrough},
}};
// clang-format on

std::string bundleDir() {
    const char* dir = std::getenv("CORVA_BUNDLE_DIR");
    return dir ? dir : CORVA_DEFAULT_BUNDLE_DIR;
}

std::shared_ptr<ImageBuffer> frameChart() {
    static const std::shared_ptr<ImageBuffer> kChart = [] {
        auto image = std::make_shared<ImageBuffer>(kFrame);
        for (int y = kFrame.y1; y < kFrame.y2; ++y) {
            // v runs from about 0.0002 at the top row to just under 1 at the bottom. Chroma is
            // half of v, and lightness sweeps 0.1 to 0.9 about 5.3 times down the frame. So
            // channels can fall below 0, for example light 0.1 with chroma 0.45 gives -0.35.
            const float v = (y + 0.5f) / kFrame.y2;
            const float chroma = 0.5f * v;
            const float light = 0.1f + 0.8f * std::fmod(v * 5.3f, 1.0f);
            auto* row = static_cast<float*>(image->pixelAddress(0, y));
            for (int x = kFrame.x1; x < kFrame.x2; ++x) {
                // Hue makes one full turn across the width, and the three channels are 120 degrees
                // apart.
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

void copyFrame(const ImageBuffer& source, ImageBuffer& output) {
    // One memcpy of the whole buffer, so the output must have the source's row bytes and height.
    const size_t bytes = static_cast<size_t>(source.rowBytes()) * static_cast<size_t>(source.height());
    std::memcpy(output.data(), source.data(), bytes);
}

FrameRender::FrameRender(const RenderCase& renderCase, unsigned threads) : host_(configWithThreads(threads)) {
    host::Plugin& plugin = host_.loadBundle(bundleDir() + "/" + renderCase.bundle + ".ofx.bundle").plugin(0);
    if (plugin.load() != kOfxStatOK || plugin.describe() != kOfxStatOK ||
        plugin.describeInContext(kOfxImageEffectContextFilter) != kOfxStatOK)
        throw std::runtime_error(std::string(renderCase.bundle) + " did not load");
    // instance_ points into the plug-in that host_ owns, so it stays valid only while this
    // FrameRender lives.
    instance_ = &plugin.createInstance(kOfxImageEffectContextFilter, setupFor(renderCase));
    if (instance_->createStatus() != kOfxStatOK)
        throw std::runtime_error(std::string(renderCase.bundle) + " made no instance");
    instance_->setClipImage("Source", frameChart());
    // The chart is built once and shared by every FrameRender, while each gets its own output
    // frame.
    instance_->setClipImage("Output", std::make_shared<ImageBuffer>(kFrame));
    args_.window = kFrame;
    args_.bracketWithSequence = false;
}

OfxStatus FrameRender::render() { return instance_->render(args_); }

}  // namespace varnel::bench
