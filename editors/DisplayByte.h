#pragma once
// The 8-bit sRGB display value of a linear value in 0..1, as the preview's
// display copy stores it: the sRGB curve, x 255 + 0.5, truncated.
#include <cstdint>

namespace varnel {

// With the power function: the definition.
std::uint32_t displayByteDirect(float linear);

// The same byte from a table of the smallest value that reaches each byte
// (eight comparisons instead of a power), for re-encoding whole images.
std::uint32_t displayByte(float linear);

}  // namespace varnel
