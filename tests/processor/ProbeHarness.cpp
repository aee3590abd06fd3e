/*
 * Loads the processor probe bundle into a host, creates one filter instance and binds the probe's
 * two exported functions, then passes setup, report reads, images and renders through to them.
 * Tests call configure before rendering, since the probe copies its setup at the start of each
 * render and configure also clears the report. The free helpers give the three builds' settings,
 * fill images with a seeded pattern of colours, alphas and extreme values, and compare pixels bit
 * for bit.
 */
#include "tests/processor/ProbeHarness.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "effect/DescribeDefaults.h"

namespace varnel::test {

using varnel::host::HostConfig;
using varnel::host::ImageBuffer;

// Load, describe and describe-in-filter-context must each return OK before an instance is made;
// any failure throws, so a test never runs against a half-loaded probe.
ProbeHarness::ProbeHarness(HostConfig config) : host_(new varnel::host::Host(std::move(config))) {
    varnel::host::Bundle& bundle = host_->loadBundle(CORVA_PROCESSOR_PROBE);
    varnel::host::Plugin& plugin = bundle.plugin(kProbeIdentifier);
    if (plugin.load() != kOfxStatOK || plugin.describe() != kOfxStatOK ||
        plugin.describeInContext(kOfxImageEffectContextFilter) != kOfxStatOK)
        throw std::runtime_error("the processor probe does not load");
    instance_ = &plugin.createInstance(kOfxImageEffectContextFilter);
    if (instance_->createStatus() != kOfxStatOK) throw std::runtime_error("no probe instance");
    // The bundle returns symbols as const void*; they are cast to the function pointer types of
    // ProbeInterface.h, so the probe's exports must keep exactly those signatures.
    configure_ = reinterpret_cast<ConfigureFunction>(const_cast<void*>(bundle.symbol(kConfigureSymbol)));
    report_ = reinterpret_cast<ReportFunction>(const_cast<void*>(bundle.symbol(kReportSymbol)));
    if (!configure_ || !report_) throw std::runtime_error("the probe does not export its functions");
}

ProbeHarness::~ProbeHarness() = default;

void ProbeHarness::configure(const ProbeSetup& setup) { configure_(&setup); }

// The probe copies its report under its own lock, so r is a snapshot taken at this call.
ProbeReport ProbeHarness::report() const {
    ProbeReport r;
    report_(&r);
    return r;
}

void ProbeHarness::setImages(std::shared_ptr<ImageBuffer> source, std::shared_ptr<ImageBuffer> output) {
    instance_->setClipImage("Source", std::move(source));
    instance_->setClipImage("Output", std::move(output));
}

OfxStatus ProbeHarness::render(const varnel::host::RenderArgs& args) { return instance_->render(args); }

// Everything but the window comes from a default RenderArgs.
OfxStatus ProbeHarness::render(OfxRectI window) {
    varnel::host::RenderArgs args;
    args.window = window;
    return render(args);
}

// The order of the returned list matters: tests pick builds by index, with 0 the hue twist, 1 the
// rollback and 2 the spiral.
std::vector<BuildSettings> buildSettings() {
    varnel::Parameters hueTwist = varnel::describeDefaults(varnel::EffectBuild::HueTwist);
    hueTwist.twistLow = -20.0f;
    hueTwist.twistHigh = 30.0f;
    hueTwist.fanLow = 40.0f;
    hueTwist.fanHigh = 40.0f;
    varnel::Parameters rollback = varnel::describeDefaults(varnel::EffectBuild::Rollback);
    rollback.rollbackVariant = true;
    rollback.corvaEnabled = true;
    const varnel::Parameters spiral = varnel::describeDefaults(varnel::EffectBuild::Spiral);
    return {{"hueTwist", hueTwist}, {"rollback", rollback}, {"spiral", spiral}};
}

namespace {

// A small fixed generator, so every platform draws the same pattern.
struct Lcg {
    unsigned int state;
    // A linear congruential step that wraps modulo 2^32; the top 24 bits over 2^24 give a float in
    // [0, 1) that converts exactly, e.g. a state of 0xFFFFFFFF gives 16777215 / 16777216.
    float next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// Cycles alpha by pixel index modulo 8; only indices 5 to 7 draw from the generator, giving alphas
// in [0.05, 1), so this order fixes the sequence of later colour draws.
float alphaFor(int i, Lcg& random) {
    switch (i % 8) {
        case 0: return 1.0f;
        case 1: return 0.0f;
        case 2: return 1e-12f;                        // the floor itself
        case 3: return std::nextafter(1e-12f, 1.0f);  // just above it
        case 4: return 1.5f;
        default: return 0.05f + 0.95f * random.next();
    }
}

}  // namespace

void fillTestPattern(ImageBuffer& image, unsigned int seed) {
    Lcg random{seed};
    const OfxRectI b = image.bounds();
    int i = 0;
    for (int y = b.y1; y < b.y2; ++y) {
        for (int x = b.x1; x < b.x2; ++x, ++i) {
            const float alpha = alphaFor(i, random);
            // Each channel lies in [-0.1, 1.3), so some colours fall just below 0 or above 1.
            std::array<float, 4> p{-0.1f + 1.4f * random.next(), -0.1f + 1.4f * random.next(),
                                   -0.1f + 1.4f * random.next(), alpha};
            // Index 4 (alpha 1.5) keeps its colour; alpha 0 also leaves the colour unscaled,
            // giving non-zero colour with zero alpha. For alpha 0.5 a drawn red of 0.8 is stored
            // as 0.4.
            if (i % 8 != 4 && alpha <= 1.0f) {  // premultiplied-looking colours
                for (int c = 0; c < 3; ++c) p[c] *= alpha > 0.0f ? alpha : 1.0f;
            }
            // 37 and 8 share no factor, so over 296 consecutive pixels each override meets each
            // alpha case once.
            switch (i % 37) {
                case 5: p[0] = std::numeric_limits<float>::quiet_NaN(); break;
                case 11: p[1] = std::numeric_limits<float>::infinity(); break;
                case 17: p[3] = std::numeric_limits<float>::quiet_NaN(); break;
                case 23: p[3] = -std::numeric_limits<float>::infinity(); break;
                case 29: p[0] = p[1] = p[2] = 0.18f; break;  // grey
                case 31: p[2] = 3e38f; break;
                default: break;
            }
            image.setPixel(x, y, p);
        }
    }
}

std::shared_ptr<ImageBuffer> untouchedImage(OfxRectI bounds) {
    auto image = std::make_shared<ImageBuffer>(bounds);
    image->fill(kUntouched);
    return image;
}

// memcmp over all 16 bytes, so a NaN matches only the same NaN bits and -0 differs from +0.
bool sameBits(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return std::memcmp(a.data(), b.data(), sizeof(float) * 4) == 0;
}

}  // namespace varnel::test
