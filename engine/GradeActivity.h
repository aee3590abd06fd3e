#pragma once
// Whether the settings ask for any work: the colour cleanup, and the
// hue/saturation grade. The plan uses both to let a frame pass through.
#include "Finite.h"
#include "HostDevice.h"
#include "Parameters.h"

namespace varnel {

VARNEL_HD inline bool cleanupRequested(const Parameters& p) {
    return (isFinite(p.cleanWhites) && p.cleanWhites > 0.0f) || (isFinite(p.cleanBlacks) && p.cleanBlacks > 0.0f) ||
           (isFinite(p.rangeDesaturation) && p.rangeDesaturation > 0.0f);
}

// True when the grade changes no pixel's hue or saturation. hasTargets: the
// layout leaves some hue to act on (the single range always does). A NaN
// amount counts as acting.
VARNEL_HD inline bool isIdentityGrade(const Parameters& p, bool hasTargets) {
    if (!(p.saturationGain == 1.0f)) return false;
    if (!hasTargets) return true;
    if (p.corvaEnabled) return false;
    // With a gain of 1 there is no change of saturation to respond to.
    if (p.response == AddedRemovedSaturation) return true;
    const bool twists = p.mode != Fan;
    const bool fans = p.mode != Twist;
    if (p.curveMode != LowAndHigh) {
        for (int i = 0; i < kCurvePointCount; ++i) {
            if (twists && p.twistPoints[i] != 0.0f) return false;
            if (fans && p.fanPoints[i] != 0.0f) return false;
        }
        return true;
    }
    if (twists && (p.twistLow != 0.0f || p.twistHigh != 0.0f)) return false;
    if (fans && (p.fanLow != 0.0f || p.fanHigh != 0.0f)) return false;
    return true;
}

}  // namespace varnel
