#include "editors/DisplayByte.h"

#include <cmath>
#include <cstring>

namespace varnel {
namespace {

float fromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// threshold[k]: the smallest value whose byte is at least k (k = 1..255);
// threshold[0] is 0. The byte grows with the value, and non-negative floats
// are ordered as their bit patterns, so each is found by bisection.
struct Thresholds {
    float threshold[256];
    Thresholds() {
        threshold[0] = 0.0f;
        for (std::uint32_t k = 1; k < 256; ++k) {
            std::uint32_t below = 0, reaches = bitsOf(1.0f);  // byte(0) = 0 < k <= 255 = byte(1)
            while (reaches - below > 1) {
                const std::uint32_t middle = below + (reaches - below) / 2;
                (displayByteDirect(fromBits(middle)) >= k ? reaches : below) = middle;
            }
            threshold[k] = fromBits(reaches);
        }
    }
};

}  // namespace

std::uint32_t displayByteDirect(float linear) {
    const float encoded = linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 0.41666666f) - 0.055f;
    return static_cast<std::uint32_t>(encoded * 255.0f + 0.5f);
}

std::uint32_t displayByte(float linear) {
    static const Thresholds kTable;
    // The number of thresholds from 1 to 255 at or below the value.
    std::uint32_t byte = 0;
    for (std::uint32_t step = 128; step; step >>= 1)
        if (kTable.threshold[byte + step] <= linear) byte += step;
    return byte;
}

}  // namespace varnel
