#pragma once
// Rec.709 luminance, the brightness that the cleanup and the finishing keep.
// On one float or on every lane of a batch.
#include "Float3.h"
#include "GamutMatrices.h"
#include "HostDevice.h"

namespace varnel {

// Y of a linear Rec.709 colour.
template <class V>
VARNEL_HD inline V rec709Luminance(Triple<V> linearRec709) {
    return 0.212639f * linearRec709.x + 0.7151686549f * linearRec709.y + 0.0721923187f * linearRec709.z;
}

// Y of a linear colour in the working gamut of kind.
template <class V>
VARNEL_HD inline V workingRec709Luminance(Triple<V> workingLinear, int kind) {
    return rec709Luminance(workingToLinearRec709(workingLinear, kind));
}

// The float forms, which also take a braced colour.
VARNEL_HD inline float rec709Luminance(Float3 linearRec709) { return rec709Luminance<float>(linearRec709); }
VARNEL_HD inline float workingRec709Luminance(Float3 workingLinear, int kind) {
    return workingRec709Luminance<float>(workingLinear, kind);
}

}  // namespace varnel
