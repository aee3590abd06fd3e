#pragma once
// Helpers for the per-pixel grade tests: settings of the three builds,
// pixels made from Oklab lightness, chroma and hue, and measurements of a
// graded pixel back in Oklab.
#include <cmath>
#include <cstring>

#include "effect/DescribeDefaults.h"
#include "engine/GradePixel.h"

namespace varnel::test {

using varnel::Float3;
using varnel::Parameters;

constexpr double kPi = 3.14159265358979323846;

// The rollback build's resolved defaults.
inline Parameters rollbackBuild() {
    Parameters p;
    p.rollbackVariant = true;
    p.corvaEnabled = true;
    return p;
}

// The spiral build's resolved defaults: the values its parameters default to.
inline Parameters spiralBuild() { return varnel::describeDefaults(varnel::EffectBuild::Spiral); }

// Twist (or fan) at full strength for every saturation not within 0.001 of
// 0.5: both anchors sit next to the pivot.
inline void fullStrengthCurve(Parameters& p) {
    p.pivot = 0.5f;
    p.lowAnchor = 0.499f;
    p.highAnchor = 0.501f;
}

// The preview of a twist of Red alone (29 +- 18, feather 0.65 x 18 = 11.7).
inline Parameters redRangePreview(int kind) {
    Parameters p;
    p.inputSpace = kind;
    p.hueLayout = varnel::NamedHueRanges;
    p.namedHueRanges[0].enabled = true;
    p.twistLow = p.twistHigh = 20.0f;
    p.showAffectedColors = true;
    return p;
}

inline Float3 grade(Float3 c, const Parameters& p) { return varnel::gradePixel(c, p, varnel::buildHueLayoutPlan(p)); }

inline bool sameBits(Float3 a, Float3 b) { return std::memcmp(&a, &b, sizeof(Float3)) == 0; }

// Oklab of an encoded pixel, through the same chain as the grade.
inline Float3 oklabOf(Float3 encoded, int kind) {
    return varnel::linearRec709ToOklab(varnel::workingToLinearRec709(varnel::decodeToLinear(encoded, kind), kind));
}

inline float chromaOf(Float3 lab) { return std::hypot(lab.y, lab.z); }

inline double hueOf(Float3 lab) { return std::atan2(double(lab.z), double(lab.y)) * 180.0 / kPi; }

// b - a in degrees, wrapped to (-180, 180].
inline double hueDifference(double a, double b) {
    double d = std::fmod(b - a, 360.0);
    if (d <= -180.0) d += 360.0;
    if (d > 180.0) d -= 360.0;
    return d;
}

// Encoded pixel of the given Oklab lightness, chroma and hue (degrees).
inline Float3 pixelFromOklch(float L, float C, double hueDegrees, int kind) {
    const double h = hueDegrees * kPi / 180.0;
    const Float3 lab{L, float(C * std::cos(h)), float(C * std::sin(h))};
    return varnel::encodeFromLinear(varnel::oklabToWorkingLinear(lab, kind), kind);
}

inline double referenceLuminance(Float3 linear709) {
    return 0.212639 * linear709.x + 0.7151686549 * linear709.y + 0.0721923187 * linear709.z;
}

inline double smoothstep(double x) {
    const double a = x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x);
    return a * a * (3.0 - 2.0 * a);
}

}  // namespace varnel::test
