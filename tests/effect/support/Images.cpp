/*
 * Makes test images and compares them: a colour chart whose hue runs across the width and whose
 * value runs down the height, with greys, values outside 0 to 1 and an optional pattern of alphas,
 * plus solid fills and a bit-exact comparison. The comparison reports how many pixels differ and
 * describes the first one.
 */
#include "tests/effect/support/Images.h"

#include <cmath>
#include <cstring>
#include <sstream>

namespace varnel::test {
namespace {

// Bits rather than ==: a NaN matches an identical NaN, but +0 and -0 count as different, so
// determinism checks must produce the very same bits.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

std::string describe(const std::array<float, 4>& p) {
    std::ostringstream s;
    // Nine significant digits are enough to tell any two floats apart.
    s.precision(9);
    s << "(" << p[0] << ", " << p[1] << ", " << p[2] << ", " << p[3] << ")";
    return s.str();
}

}  // namespace

std::shared_ptr<host::ImageBuffer> colourChart(OfxRectI bounds, ChartAlpha alpha) {
    auto image = std::make_shared<host::ImageBuffer>(bounds);
    const int width = bounds.x2 - bounds.x1;
    const int height = bounds.y2 - bounds.y1;
    // Indexed by (i + 2j) % 7, so e.g. i = 1, j = 0 picks 1e-13; the table includes zero, a tiny
    // alpha and an alpha above 1.
    const float alphas[] = {0.0f, 1e-13f, 0.25f, 0.5f, 1.0f, 2.0f, 0.8f};
    for (int y = bounds.y1; y < bounds.y2; ++y) {
        for (int x = bounds.x1; x < bounds.x2; ++x) {
            const int i = x - bounds.x1;
            const int j = y - bounds.y1;
            // Hue is sampled at each pixel's centre and completes one turn across the width; the
            // width guard avoids division by zero.
            const float hue = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(width > 0 ? width : 1);
            const float v = (static_cast<float>(j) + 0.5f) / static_cast<float>(height > 0 ? height : 1);
            // At v = 0.5 the chroma is 0.6 * 0.5 * 0.75 = 0.225.
            const float chroma = 0.6f * v * (1.0f - 0.5f * v);
            // Lightness wraps within 0.05 to 0.95, and the i % 5 term offsets neighbouring columns
            // so that value alone does not decide it.
            const float light = 0.05f + 0.9f * std::fmod(v * 3.7f + 0.13f * static_cast<float>(i % 5), 1.0f);
            std::array<float, 4> p = {light + chroma * std::cos(hue), light + chroma * std::cos(hue - 2.0943951f),
                                      light + chroma * std::cos(hue + 2.0943951f), 1.0f};
            // A few greys and values outside the display range.
            if ((i + 3 * j) % 23 == 0) p[1] = p[2] = p[0];
            // Pixel (0, 0) matches both patterns, so it is first made grey and then gets red 1.4
            // and blue -0.1.
            if ((i + 5 * j) % 31 == 0) p[0] = 1.4f, p[2] = -0.1f;
            if (alpha != ChartAlpha::Opaque) {
                p[3] = alphas[(i + 2 * j) % 7];
                // Premultiplying scales colour by alpha, so a zero alpha leaves black colour.
                if (alpha == ChartAlpha::Premultiplied)
                    for (int c = 0; c < 3; ++c) p[c] *= p[3];
            }
            image->setPixel(x, y, p);
        }
    }
    // Opaque charts are marked unpremultiplied as well.
    image->setPremultiplication(alpha == ChartAlpha::Premultiplied ? kOfxImagePreMultiplied : kOfxImageUnPreMultiplied);
    return image;
}

std::shared_ptr<host::ImageBuffer> filledImage(OfxRectI bounds, std::array<float, 4> value) {
    auto image = std::make_shared<host::ImageBuffer>(bounds);
    image->fill(value);
    return image;
}

testing::AssertionResult sameImage(const host::ImageBuffer& expected, const host::ImageBuffer& actual) {
    const OfxRectI e = expected.bounds();
    const OfxRectI a = actual.bounds();
    // Different bounds fail at once, before any pixel is read.
    if (e.x1 != a.x1 || e.y1 != a.y1 || e.x2 != a.x2 || e.y2 != a.y2)
        return testing::AssertionFailure() << "the images have different bounds";
    int mismatches = 0;
    std::ostringstream first;
    for (int y = e.y1; y < e.y2; ++y) {
        for (int x = e.x1; x < e.x2; ++x) {
            const std::array<float, 4> p = expected.pixel(x, y);
            const std::array<float, 4> q = actual.pixel(x, y);
            bool same = true;
            for (int c = 0; c < 4; ++c) same = same && sameBits(p[c], q[c]);
            if (same) continue;
            // Every mismatch is counted, but only the first is described, to keep the message
            // short.
            if (mismatches++ == 0)
                first << "first at (" << x << ", " << y << "): expected " << describe(p) << ", got " << describe(q);
        }
    }
    if (mismatches == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << mismatches << " pixels differ; " << first.str();
}

// Also true when only the bounds differ.
bool imagesDiffer(const host::ImageBuffer& a, const host::ImageBuffer& b) { return !sameImage(a, b); }

}  // namespace varnel::test
