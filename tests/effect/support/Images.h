#pragma once
// Test images: a chart of varied colours, and exact image comparison.
#include <gtest/gtest.h>

#include <memory>

#include "host/ImageBuffer.h"

namespace varnel::test {

enum class ChartAlpha {
    Opaque,         // alpha 1 everywhere
    Straight,       // varied alpha, colours not multiplied by it
    Premultiplied,  // varied alpha, colours multiplied by it
};

// Every pixel a different colour: hue around the wheel along x, chroma and
// lightness along y, with greys, out-of-range and (for varied alpha) alpha
// values 0, 1e-13, 0.25, 0.5, 1 and 2 mixed in. Reported as
// kOfxImageUnPreMultiplied, or kOfxImagePreMultiplied for Premultiplied.
std::shared_ptr<host::ImageBuffer> colourChart(OfxRectI bounds, ChartAlpha alpha = ChartAlpha::Opaque);

// What an output holds before a render: a value no render writes.
constexpr std::array<float, 4> kUntouched = {7.0f, -7.0f, 7.0f, 7.0f};

// A float RGBA image filled with one value (the output images start so, to
// see which pixels a render wrote).
std::shared_ptr<host::ImageBuffer> filledImage(OfxRectI bounds, std::array<float, 4> value);

// Same bounds and the same bits in every component of every pixel.
testing::AssertionResult sameImage(const host::ImageBuffer& expected, const host::ImageBuffer& actual);

// The images differ in at least one pixel (used to show that a comparison
// could have failed).
bool imagesDiffer(const host::ImageBuffer& a, const host::ImageBuffer& b);

}  // namespace varnel::test
