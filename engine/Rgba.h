#pragma once
// One pixel of a float RGBA image, in memory order; RgbaLanes holds the
// channels of several pixels, one SIMD batch a channel.

namespace varnel {

template <class V>
struct RgbaLanes {
    V r;
    V g;
    V b;
    V a;
};

using Rgba = RgbaLanes<float>;

static_assert(sizeof(Rgba) == 16, "an RGBA float pixel is 16 bytes");

}  // namespace varnel
