/*
 * Counts the values a conversion to half float turns from finite into infinity, and prints one
 * warning with that count out of all the values checked.
 */
#include "tools/render/writing/HalfRange.h"

#include <OpenImageIO/half.h>

#include <cmath>

namespace varnel::render {

std::size_t valuesBeyondHalf(const RgbaImage& image, int channels) {
    std::size_t count = 0;
    // Steps one RGBA pixel at a time but looks only at the first channels values, so an alpha left
    // out of the file is not counted.
    for (std::size_t pixel = 0; pixel < image.pixels.size(); pixel += kRgbaChannels)
        for (int c = 0; c < channels; ++c) {
            const float value = image.pixels[pixel + c];
            // The conversion decides, so a value that rounds down to 65504 is not counted.
            if (std::isfinite(value) && half(value).isInfinity()) ++count;
        }
    return count;
}

void warnIfBeyondHalf(const std::string& path, const RgbaImage& image, int channels, std::ostream& out) {
    const std::size_t count = valuesBeyondHalf(image, channels);
    if (count == 0) return;
    // For example, a 2x2 image written with 3 channels has 16 floats, and 16 / 4 * 3 = 12 values.
    const std::size_t total = image.pixels.size() / kRgbaChannels * static_cast<std::size_t>(channels);
    out << "warning   '" << path << "': " << count << " of " << total << " values are beyond the largest half float ("
        << HALF_MAX << ") and are written as infinities\n";
}

}  // namespace varnel::render
