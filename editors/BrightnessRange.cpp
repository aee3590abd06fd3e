#include "editors/BrightnessRange.h"

#include <algorithm>
#include <cmath>

namespace varnel {
namespace {

float sanitizeFraction(float value, float fallback) {
    if (!std::isfinite(value)) return fallback;
    return std::min(std::max(value, 0.0f), 1.0f);
}

}  // namespace

BrightnessRange sanitizeBrightnessRange(BrightnessRange range) {
    const float a = sanitizeFraction(range.low, 0.25f);
    const float b = sanitizeFraction(range.high, 0.75f);
    return BrightnessRange{std::min(a, b), std::max(a, b), sanitizeFraction(range.feather, 0.10f)};
}

void setRangeEdge(BrightnessRange& range, int edge, float value) {
    if (!std::isfinite(value)) return;
    if (edge == kDarkerEdge)
        range.low = value > range.high ? range.high : value < 0.0f ? 0.0f : value;
    else
        range.high = value > 1.0f ? 1.0f : value < range.low ? range.low : value;
}

}  // namespace varnel
