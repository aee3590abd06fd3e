#pragma once
// A colour triple: red, green, blue for RGB colours, or L, a, b for Oklab
// colours. Passed and returned by value by every colour function; the colour
// functions that also run on SIMD batches take the Triple of any lane type.
#include "Lanes.h"

namespace varnel {

using Float3 = Triple<float>;

}  // namespace varnel
