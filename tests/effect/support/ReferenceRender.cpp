#include "tests/effect/support/ReferenceRender.h"

#include <array>
#include <cmath>

#include "engine/HueLayoutPlan.h"
#include "engine/RowGrader.h"

namespace varnel::test {
namespace {

using varnel::Float3;

bool allFinite(Float3 c) { return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z); }

// NaN compares unequal, so a NaN result counts as a change.
bool changed(Float3 a, Float3 b) { return !(a.x == b.x) || !(a.y == b.y) || !(a.z == b.z); }

// The colour graded alone by the row grader the bundles choose on this CPU
// (a straight pixel is graded as it is), so the frame's bits are those of
// the grade at the width the render ran at.
Float3 gradeColour(Float3 c, const varnel::Parameters& s, const varnel::HueLayoutPlan& plan) {
    const varnel::Rgba in{c.x, c.y, c.z, 1.0f};
    varnel::Rgba out;
    varnel::bestRowGrader().gradeRow(&in, &out, 1, s, plan, false);
    return Float3{out.r, out.g, out.b};
}

std::array<float, 4> gradeOne(std::array<float, 4> p, const varnel::Parameters& s, const varnel::HueLayoutPlan& plan,
                              bool premultiplied) {
    const Float3 colour{p[0], p[1], p[2]};
    const float alpha = p[3];
    Float3 result = colour;
    if (!premultiplied || alpha == 1.0f) {
        result = gradeColour(colour, s, plan);
    } else if (alpha > 1e-12f && std::isfinite(alpha)) {
        // Grade the colour without its alpha, then put the alpha back on.
        const Float3 straight{colour.x / alpha, colour.y / alpha, colour.z / alpha};
        const Float3 graded = gradeColour(straight, s, plan);
        if (changed(graded, straight) && allFinite(graded)) {
            const Float3 back{graded.x * alpha, graded.y * alpha, graded.z * alpha};
            if (allFinite(back)) result = back;
        }
    }
    return {result.x, result.y, result.z, alpha};
}

}  // namespace

void referenceRender(const host::ImageBuffer* source, host::ImageBuffer& output, OfxRectI window,
                     const varnel::Parameters& settings, bool premultiplied) {
    const varnel::HueLayoutPlan plan = varnel::buildHueLayoutPlan(settings);
    for (int y = window.y1; y < window.y2; ++y) {
        for (int x = window.x1; x < window.x2; ++x) {
            const bool inside = source && x >= source->bounds().x1 && x < source->bounds().x2 &&
                                y >= source->bounds().y1 && y < source->bounds().y2 && !source->nullData();
            output.setPixel(x, y,
                            inside ? gradeOne(source->pixel(x, y), settings, plan, premultiplied)
                                   : std::array<float, 4>{0.0f, 0.0f, 0.0f, 0.0f});
        }
    }
}

}  // namespace varnel::test
