// What the whole-frame speed measurements render, shared by the render
// benchmark (Google Benchmark, Linux) and the plain timing program (every
// build, Windows under Wine among them): a 3840 x 2160 float RGBA chart
// rendered through the strict test host by each bundle at its defaults and
// at a heavy grade, beside a plain copy of the same frame.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "host/Host.h"

namespace varnel::bench {

constexpr OfxRectI kFrame{0, 0, 3840, 2160};

enum class Grade {
    Defaults,
    Heavy,        // named ranges, protection, cleanup, luminance, both curve sides
    PassThrough,  // unresolved host tag: the cost of the host, the images and the rows
};

struct RenderCase {
    const char* name;  // e.g. "HueTwistHeavy"
    const char* bundle;
    Grade grade;
};

// Each bundle at its defaults and heavy, then the pass-through render.
extern const std::array<RenderCase, 7> kRenderCases;

// CORVA_BUNDLE_DIR, else the build's bundle folder.
std::string bundleDir();

// Varied colours: hue around the wheel along x, chroma and lightness along y.
std::shared_ptr<host::ImageBuffer> frameChart();

// The plain copy of a frame of the same bounds: the floor no render can beat.
void copyFrame(const host::ImageBuffer& source, host::ImageBuffer& output);

// One case's instance in a host of its own with the given thread count, the
// chart as its source and a frame as its output. Throws std::runtime_error
// when the bundle does not load, describe or make the instance.
class FrameRender {
public:
    FrameRender(const RenderCase& renderCase, unsigned threads);
    OfxStatus render();

private:
    host::Host host_;
    host::Instance* instance_ = nullptr;
    host::RenderArgs args_;
};

}  // namespace varnel::bench
