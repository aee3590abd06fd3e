#pragma once
// Every length of the editor windows is written in pixels at 96 dpi and
// scaled with the window's dpi, rounded as Windows' MulDiv rounds (nearest,
// halves away from zero).
#include <cstdint>

namespace varnel {

constexpr int kBaseDpi = 96;

// MulDiv(value, numerator, denominator) for a positive denominator.
constexpr int mulDivRounded(int value, int numerator, int denominator) {
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

constexpr int scaleForDpi(int length, int dpi) { return mulDivRounded(length, dpi, kBaseDpi); }

// A window reporting less than 96 dpi is laid out at 96.
constexpr int editorDpi(int reported) { return reported < kBaseDpi ? kBaseDpi : reported; }

}  // namespace varnel
