#pragma once
// Lengths of the editor windows are written at 96 dpi and scaled to the
// window's dpi with the rounding of Win32's MulDiv, so the portable geometry
// and the windows agree to the pixel.
#include <cstdint>

namespace varnel {

// value x numerator / denominator, rounded half away from zero (-1 for a zero
// denominator, as MulDiv answers).
inline int mulDivRound(int value, int numerator, int denominator) {
    if (denominator == 0) return -1;
    std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    std::int64_t divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const std::int64_t half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

// A 96-dpi length at the window's dpi.
inline int dpiScale(int length, int dpi) { return mulDivRound(length, dpi, 96); }

// A device length back in 96-dpi pixels.
inline int dpiUnscale(int length, int dpi) { return mulDivRound(length, 96, dpi); }

}  // namespace varnel
