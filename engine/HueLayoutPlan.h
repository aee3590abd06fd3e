#pragma once
// buildHueLayoutPlan: the hue targeting of one render, computed once per frame
// from the settings. The record and its parts are in HueTargets.h,
// HueOrderLimits.h and GradeActivity.h.
#include "Clamp.h"
#include "GradeActivity.h"
#include "HostDevice.h"
#include "HueOrderLimits.h"
#include "HueTargets.h"
#include "Parameters.h"

namespace varnel {

namespace detail {

// The spokes of a colour harmony around the anchor hue, in a fixed order.
VARNEL_HD inline void addHarmonyTargets(HueLayoutPlan& plan, const Parameters& p, float fraction) {
    const float c = p.hueCenter;
    const float w = p.harmonyHalfWidth;
    const float e = clampf(p.harmonySpread, 0.1f, 90.0f);
    addHueTarget(plan, c, w, fraction);
    switch (p.hueLayout) {
        case Complementary: addHueTarget(plan, c + 180.0f, w, fraction); break;
        case Analogous:
            addHueTarget(plan, c - 2.0f * e, w, fraction);
            addHueTarget(plan, c - e, w, fraction);
            addHueTarget(plan, c + e, w, fraction);
            addHueTarget(plan, c + 2.0f * e, w, fraction);
            break;
        case SplitComplementary:
            addHueTarget(plan, c + 180.0f - e, w, fraction);
            addHueTarget(plan, c + 180.0f + e, w, fraction);
            break;
        case Triad:
            addHueTarget(plan, c + 120.0f, w, fraction);
            addHueTarget(plan, c + 240.0f, w, fraction);
            break;
        default:  // an unknown layout targets the anchor alone
            break;
    }
}

}  // namespace detail

VARNEL_HD inline HueLayoutPlan buildHueLayoutPlan(const Parameters& p) {
    HueLayoutPlan plan;
    // The single range matches hues against hueCenter/hueWidth directly and
    // keeps an empty target list; it always has hues to act on.
    bool hasTargets = true;
    if (p.hueLayout != SingleHueRange) {
        const float fraction = clampf(p.hueFeather, 0.01f, 1.0f);
        if (p.hueLayout == NamedHueRanges) {
            for (int i = 0; i < kNamedHueRangeCount; ++i) {
                const HueBand& band = p.namedHueRanges[i];
                if (band.enabled) addHueTarget(plan, band.center, band.halfWidth, fraction);
            }
        } else {
            detail::addHarmonyTargets(plan, p, fraction);
        }
        measureTargetEdges(plan);
        hasTargets = plan.count > 0;
    }

    plan.turnLimit = computeTurnLimit(p, plan);
    plan.spiralStrengthLimit = computeSpiralStrengthLimit(p, plan);

    const bool identity = isIdentityGrade(p, hasTargets);
    const bool cleanup = cleanupRequested(p);
    // Without targets the cleanup has no hue to act on. The selection
    // preview always renders.
    plan.passThrough = !p.showAffectedColors && (!(p.mix > 0.0f) || (identity && (!hasTargets || !cleanup)));
    plan.cleanupActive = hasTargets && cleanup;
    plan.gradeActive = !identity;
    return plan;
}

}  // namespace varnel
