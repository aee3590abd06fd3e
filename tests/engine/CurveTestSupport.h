#pragma once
// Shared pieces of the rollback and spiral curve tests.
#include <cmath>

#include "engine/Parameters.h"

namespace varnel {
namespace curveTest {

// Start and peak chroma of a curve: a Start or Peak saturation s sits at the
// chroma s / (1 - s) x the reference chroma.
struct Chromas {
    double start;
    double peak;
    double span() const { return peak - start; }
    // The output at the peak: the rising ease reaches start + span / 2.
    double peakOutput() const { return start + 0.5 * span(); }
};

inline Chromas chromasFor(double reference, double onset, double crest) {
    return Chromas{onset / (1 - onset) * reference, crest / (1 - crest) * reference};
}

// Start chroma r and peak chroma u as the curves compute them, in single
// precision, from the reference chroma g: the Start s = clamp(onset, 0, 0.998)
// and the Peak min(max(crest, s + 0.001), 0.999) give s / (1 - s) x g each.
struct FloatChromas {
    float start;
    float peak;
};

inline FloatChromas floatChromasFor(float reference, float onset, float crest) {
    const float s = std::fmin(std::fmax(onset, 0.0f), 0.998f);
    const float p = std::fmin(std::fmax(crest, s + 0.001f), 0.999f);
    return FloatChromas{s / (1.0f - s) * reference, p / (1.0f - p) * reference};
}

// The spiral build's own starting point: Start 20 %, Peak 40 %, Return Depth
// 75 %, Sweep 900, Tightness 2, hue-relative reference.
inline Parameters spiralBuildSettings() {
    Parameters p;
    p.corvaEnabled = true;
    p.spiralMode = true;
    p.corvaSaturation = HueRelativeRec709;
    p.corvaOnset = 0.2f;
    p.corvaCrest = 0.4f;
    p.corvaFold = 0.75f;
    p.corvaCurl = 900.0f;
    p.corvaReturn = 2.0f;
    return p;
}

}  // namespace curveTest
}  // namespace varnel
