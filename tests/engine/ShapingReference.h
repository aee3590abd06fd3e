#pragma once
// The easing curves in double precision, written from their formulas, for
// expected values in the engine tests.
#include <algorithm>

namespace varnel {
namespace testingReference {

inline double clamp01(double x) { return std::min(1.0, std::max(0.0, x)); }

// a^2 (3 - 2a)
inline double smoothstepD(double x) {
    const double a = clamp01(x);
    return a * a * (3 - 2 * a);
}

// a^3 (a (6a - 15) + 10)
inline double smootherstepD(double x) {
    const double a = clamp01(x);
    return a * a * a * (a * (6 * a - 15) + 10);
}

}  // namespace testingReference
}  // namespace varnel
