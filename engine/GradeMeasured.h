#pragma once
// The grade's stages between measuring and encoding: strength masks,
// protections, cleanup, preview, curves, the turn and the finishing. On one
// float or on every lane of a batch: a branch on a setting stays a branch, a
// branch on a pixel value selects between both sides, and a lane that leaves
// the grade early is marked finished and keeps its source colour. Where a
// costly side is needed by no lane it is not computed, so on one float the
// stages run as plain early exits.
//
// The hue, the single-range match and the layout weight are computed at most
// once and only by the stages that read them: most pixels of a typical grade
// never need all three.
#include <cmath>

#include "Clamp.h"
#include "Finishing.h"
#include "Finite.h"
#include "Float3.h"
#include "GamutMatrices.h"
#include "GradeSteps.h"
#include "HostDevice.h"
#include "HueLayoutPlan.h"
#include "HueMath.h"
#include "HueProtection.h"
#include "HueWeights.h"
#include "Lanes.h"
#include "Oklab.h"
#include "Parameters.h"
#include "Rec709Luminance.h"
#include "RollbackCurve.h"
#include "SaturationMeasure.h"
#include "Shaping.h"
#include "TransferFunctions.h"
#include "TwistFan.h"

namespace varnel {
namespace detail {

// What the measuring stage found: the source colour, decoded, as linear
// Rec.709, its cone responses, in Oklab, and its chroma.
template <class V>
struct MeasuredColour {
    Triple<V> colour;
    Triple<V> decoded;
    Triple<V> linear709;
    Triple<V> lms;
    Triple<V> lab;
    V chroma;
};

// The result of the stages: on each lane either the source colour (encode
// off) or a working-linear colour still to be encoded.
template <class V>
struct GradeOutcomeOf {
    Triple<V> value;
    typename Lanes<V>::Mask encode;
};

// Hue-dependent values of the lanes, each computed on first use.
template <class V>
struct HueLanes {
    V a;
    V b;
    const Parameters& settings;
    const HueLayoutPlan& plan;
    V hueValue = V(0.0f);
    HueRangeMatchOf<V> matchValue = {};
    TargetWeightOf<V> layoutValue = {};
    bool hueKnown = false;
    bool matchKnown = false;
    bool layoutKnown = false;

    VARNEL_HD HueLanes(V a_, V b_, const Parameters& s, const HueLayoutPlan& p) : a(a_), b(b_), settings(s), plan(p) {}

    VARNEL_HD V hue() {
        if (!hueKnown) {
            hueValue = hueDegrees(a, b);
            hueKnown = true;
        }
        return hueValue;
    }
    VARNEL_HD HueRangeMatchOf<V> match() {
        if (!matchKnown) {
            matchValue = matchSelectedHueRange(hue(), settings);
            matchKnown = true;
        }
        return matchValue;
    }
    VARNEL_HD TargetWeightOf<V> layout() {
        if (!layoutKnown) {
            layoutValue = hueLayoutWeight(hue(), plan);
            layoutKnown = true;
        }
        return layoutValue;
    }
};

// The grade of the lanes not yet finished, stage by stage. Each stage may
// finish more lanes; run() stops as soon as every lane is finished.
template <class V>
class MeasuredGrade {
public:
    using Lane = Lanes<V>;
    using Mask = typename Lane::Mask;

    VARNEL_HD MeasuredGrade(const MeasuredColour<V>& m, Mask finished, const Parameters& p, const HueLayoutPlan& plan)
        : m_(m), p_(p), plan_(plan), hues_(m.lab.y, m.lab.z, p, plan), finished_(finished) {}

    VARNEL_HD GradeOutcomeOf<V> run() {
        if (!strengthMasks()) return unchanged();
        protections();
        spiralHalo();
        cleanupShareOfLanes();
        if (p_.showAffectedColors) return selectionPreview();
        finish((!(gradeStrength_ > 0.0f)) & (!(cleanupShare_ > 0.0f)));
        if (Lane::all(finished_)) return unchanged();
        curves();
        hueAngle();
        if (!scaleAndTurn() || !rotate()) return unchanged();
        cohesionPull();
        if (!backToWorking()) return unchanged();
        displayGamutProtection();
        cleanupAndToeFloor();
        return outcome(out_);
    }

private:
    const MeasuredColour<V>& m_;
    const Parameters& p_;
    const HueLayoutPlan& plan_;
    HueLanes<V> hues_;
    Mask finished_;

    float neutralFade_ = 0.0f;
    V strength_;
    V cleanup_;
    V gradeStrength_;
    V cleanupShare_ = V(0.0f);
    V gain_;
    V twist_ = V(0.0f);
    V fan_ = V(0.0f);
    V chromaRatio_ = V(1.0f);
    V rollbackTurn_ = V(0.0f);
    V angle_;
    V weightedStrength_;
    float turnScale_ = 1.0f;
    V radians_;
    V a2_;
    V b2_;
    V cohesionTurn_ = V(0.0f);
    Triple<V> out_;

    VARNEL_HD bool cohesion() const { return p_.spiralMode && p_.spinCohesion > 0.0f; }
    VARNEL_HD bool spiralOrder() const { return p_.spiralMode && p_.preserveHueOrder; }

    VARNEL_HD void finish(Mask m) { finished_ = finished_ | m; }
    VARNEL_HD GradeOutcomeOf<V> unchanged() const { return GradeOutcomeOf<V>{m_.colour, Mask(false)}; }
    VARNEL_HD GradeOutcomeOf<V> outcome(Triple<V> value) const {
        return GradeOutcomeOf<V>{selectTriple<V>(finished_, m_.colour, value), !finished_};
    }

    // Strength masks: neutrals, shadows and imaginary colours fade the grade;
    // false when no lane has anything left to do.
    VARNEL_HD bool strengthMasks() {
        const float amount = p_.showAffectedColors ? 1.0f : clampf(p_.mix, 0.0f, 1.0f);
        neutralFade_ = spiralOrder() ? maxNum(p_.neutralFeather, 0.002f) : p_.neutralFeather;
        const float shadowFade = spiralOrder() ? maxNum(p_.shadowFeather, 0.01f) : p_.shadowFeather;
        const V neutralMask = smoothRamp(m_.chroma, p_.neutralFloor, neutralFade_);
        strength_ = neutralMask * amount * smoothRamp(m_.lab.x, p_.shadowFloor, shadowFade) * realColourShare(m_.lms);
        cleanup_ = plan_.cleanupActive ? neutralMask * amount : V(0.0f);
        if (!p_.showAffectedColors) finish((!(strength_ > 0.0f)) & (!(cleanup_ > 0.0f)));
        return !Lane::all(finished_);
    }

    // Protections fade both the grade and the cleanup.
    VARNEL_HD void protections() {
        if (p_.preserveSkinTones) {
            const float skinWidth = clampf(p_.skinToneWidth, 1.0f, 90.0f);
            const V f = skinToneFactor(hues_.hue(), p_.skinToneWidth,
                                       protectionFeatherFraction(skinWidth, p_.skinToneFeather, p_));
            strength_ = strength_ * f;
            cleanup_ = cleanup_ * f;
        }
        if (p_.protectCustomHue) {
            const float customWidth = clampf(p_.protectedHueWidth, 1.0f, 180.0f);
            const V f = hueProtectionFactor(hues_.hue(), protectedHueCentre(p_), customWidth,
                                            protectionFeatherFraction(customWidth, p_.protectedHueFeather, p_));
            strength_ = strength_ * f;
            cleanup_ = cleanup_ * f;
        }
    }

    // Spiral halo: a wider, softer fade of the grade (not the cleanup)
    // around each protection, keeping hue order across its edges.
    VARNEL_HD void spiralHalo() {
        gradeStrength_ = strength_;
        if (!spiralOrder() || plan_.turnLimit == 1.0f) return;
        V halo = V(1.0f);
        if (p_.preserveSkinTones)
            halo = halo * protectionHalo(hues_.hue(), 45.0f, clampf(p_.skinToneWidth, 1.0f, 90.0f), plan_.turnLimit);
        if (p_.protectCustomHue)
            halo = halo * protectionHalo(hues_.hue(), protectedHueCentre(p_),
                                         clampf(p_.protectedHueWidth, 1.0f, 180.0f), plan_.turnLimit);
        gradeStrength_ = strength_ * halo;
    }

    // Cleanup: hue weight, then the amount from the brightness before the grade.
    VARNEL_HD void cleanupShareOfLanes() {
        if (!plan_.cleanupActive) return;
        V weight;
        if (p_.hueLayout != SingleHueRange) {
            weight = hues_.layout().weight;
        } else if ((p_.corvaEnabled && !p_.corvaTargetHue) ||
                   (!p_.rollbackVariant && !p_.spiralMode && p_.mode != Fan && p_.hueRange == AllHues)) {
            weight = V(1.0f);
        } else {
            weight = hues_.match().weight;
        }
        cleanup_ = cleanup_ * weight;
        const Mask cleans = cleanup_ > 0.0f;
        if (!Lane::any(cleans)) return;
        const V y = rec709Luminance(m_.linear709);
        const V brightness = Lane::select(isFinite(y), Lane::cbrt(maxNum(y, 0.0f)), V(0.0f));
        cleanupShare_ = Lane::select(cleans, cleanupAmount(brightness, cleanup_, p_), V(0.0f));
    }

    // Selection preview: keep lightness and hue, scale chroma by the weight.
    // The grey of an imaginary colour whose lightness is negative lies below
    // black, so the preview is held at the log toe's floor as the grade is.
    VARNEL_HD GradeOutcomeOf<V> selectionPreview() {
        V weight;
        if (!plan_.cleanupActive) {
            weight = affectedColorWeight(hues_.hue(), p_, plan_) * gradeStrength_;
        } else if (plan_.gradeActive) {
            weight = maxNum(affectedColorWeight(hues_.hue(), p_, plan_) * gradeStrength_, cleanupShare_);
        } else {
            weight = maxNum(0.0f, cleanupShare_);
        }
        finish(weight == 1.0f);
        if (Lane::all(finished_)) return unchanged();
        const Triple<V>& lab = m_.lab;
        return outcome(
            heldAtLogToeFloor(oklabToWorkingLinear(Triple<V>{lab.x, lab.y * weight, lab.z * weight}, p_.inputSpace)));
    }

    // Gain and the twist, fan and rollback curves.
    VARNEL_HD void curves() {
        gain_ = (clampf(p_.saturationGain, 0.0f, 8.0f) - 1.0f) * gradeStrength_ + 1.0f;
        if (!(p_.hueLayout == SingleHueRange || plan_.count > 0)) return;
        const V chroma = m_.chroma;
        const V L = m_.lab.x;
        V s = V(0.0f);
        V s2 = s;
        if (!twistFanAmountsAreConstant(p_)) {
            s = saturationFromChroma(chroma, L, p_);
            s2 = s;
            if (p_.response == AddedRemovedSaturation) {
                const Mask gains = !(gain_ == 1.0f);
                if (Lane::any(gains)) s2 = Lane::select(gains, saturationFromChroma(gain_ * chroma, L, p_), s);
            }
        }
        const TwistFanAmountsOf<V> amounts = twistFanAmounts(s, s2, p_);
        twist_ = amounts.twist;
        fan_ = amounts.fan;
        // The rollback curve is the identity while it is switched off, so its
        // hue is only computed when it acts.
        if (p_.corvaEnabled) {
            const RollbackSampleOf<V> sample = rollbackCurve(chroma, L, hues_.hue(), p_);
            chromaRatio_ = sample.chromaRatio;
            rollbackTurn_ = sample.hueTurn;
        }
    }

    // Hue angle and weight by layout.
    VARNEL_HD void hueAngle() {
        const Mask rollbackChanges = !((chromaRatio_ == 1.0f) & (rollbackTurn_ == 0.0f));
        const V fanFraction = clampf(fan_ * 0.01f, -0.8f, 0.8f) * gradeStrength_;
        const V fanGuard = Lane::select(fanFraction >= 0.0f, 0.8f * fanFraction, -fanFraction);
        V weight;
        if (p_.hueLayout != SingleHueRange) {
            weight = layoutAngle(rollbackChanges, fanFraction, fanGuard);
        } else {
            weight = singleRangeAngle(rollbackChanges, fanFraction, fanGuard);
        }
        weightedStrength_ = weight * gradeStrength_;
    }

    // The layout's targets: fan pull plus the weighted, order-limited turn.
    VARNEL_HD V layoutAngle(Mask rollbackChanges, V fanFraction, V fanGuard) {
        TargetWeightOf<V> target{V(0.0f), V(0.0f)};
        const Mask needed = rollbackChanges | Mask(cohesion()) | !(twist_ == 0.0f) | !(fan_ == 0.0f);
        if (Lane::any(needed)) {
            const TargetWeightOf<V> t = hues_.layout();
            target = TargetWeightOf<V>{Lane::select(needed, t.weight, V(0.0f)), Lane::select(needed, t.pull, V(0.0f))};
        }
        V turn = (clampf(twist_, -180.0f, 180.0f) + rollbackTurn_) * gradeStrength_;
        if (p_.preserveHueOrder && plan_.maxEdgeSlope > 0.0f) {
            const V limit = (0.99f - fanGuard) / plan_.maxEdgeSlope;
            turn = clampf(turn, -limit, limit);
        }
        angle_ = fanFraction * target.pull + target.weight * turn;
        return target.weight;
    }

    // The single hue range: weighted and unweighted turns, the fan spread.
    VARNEL_HD V singleRangeAngle(Mask rollbackChanges, V fanFraction, V fanGuard) {
        const bool selectedTwist = p_.hueRange == SelectedHueRange;
        HueRangeMatchOf<V> m{V(0.0f), V(1.0f), V(1.0f), V(0.0f)};
        const Mask needed = (Mask(p_.corvaTargetHue) & (rollbackChanges | Mask(cohesion()))) | !(fan_ == 0.0f) |
                            (Mask(selectedTwist) & !(twist_ == 0.0f));
        if (Lane::any(needed)) {
            const HueRangeMatchOf<V> h = hues_.match();
            m = HueRangeMatchOf<V>{
                Lane::select(needed, h.delta, m.delta), Lane::select(needed, h.halfWidth, m.halfWidth),
                Lane::select(needed, h.featherWidth, m.featherWidth), Lane::select(needed, h.weight, m.weight)};
        }
        const V twistTurn = clampf(twist_, -180.0f, 180.0f) * gradeStrength_;
        const V curveTurn = rollbackTurn_ * gradeStrength_;
        const V unweighted = (p_.corvaTargetHue ? V(0.0f) : curveTurn) + (selectedTwist ? V(0.0f) : twistTurn);
        V weighted = (p_.corvaTargetHue ? curveTurn : V(0.0f)) + (selectedTwist ? twistTurn : V(0.0f));
        const Mask plain = (m.weight == 0.0f) | ((weighted == 0.0f) & (fanFraction == 0.0f));
        if (p_.preserveHueOrder) {
            const V limit = (2.0f * m.featherWidth / 3.14159274f) * (0.99f - fanGuard);
            weighted = Lane::select(!(weighted == 0.0f), clampf(weighted, -limit, limit), weighted);
        }
        const V r = m.delta / m.halfWidth;
        const V fall = 1.0f - r * r;
        const V spread = m.weight * weighted + unweighted + m.delta * fanFraction * (fall * fall);
        angle_ = Lane::select(plain, unweighted, spread);
        return p_.corvaTargetHue ? m.weight : V(1.0f);
    }

    // Chroma scale and turn scale; false when no lane changes.
    VARNEL_HD bool scaleAndTurn() {
        const V r = weightedStrength_ * plan_.spiralStrengthLimit;
        gain_ = Lane::select(!(chromaRatio_ == 1.0f), (chromaRatio_ * r + (1.0f - r)) * gain_, gain_);
        turnScale_ = p_.spiralMode ? 1.0f : plan_.turnLimit;
        angle_ = angle_ * turnScale_;
        radians_ = angle_ * 0.0174532924f;
        if (!cohesion()) finish((radians_ == 0.0f) & (gain_ == 1.0f) & !(cleanupShare_ > 0.0f));
        return !Lane::all(finished_);
    }

    // Rotate and scale in Oklab; a lane whose result is not finite keeps its
    // colour. False when no lane is left.
    VARNEL_HD bool rotate() {
        const V a = m_.lab.y;
        const V b = m_.lab.z;
        a2_ = a * gain_;
        b2_ = b * gain_;
        const Mask turns = !(radians_ == 0.0f);
        if (Lane::any(turns)) {
            // Finished lanes may hold any value; xsimd's cosine of a huge
            // one shifts a negative integer.
            const V turn = Lane::select(finished_, V(0.0f), radians_);
            const CosSin<V> r = Lane::cosSin(turn);
            a2_ = Lane::select(turns, (a * r.cos - b * r.sin) * gain_, a2_);
            b2_ = Lane::select(turns, (a * r.sin + b * r.cos) * gain_, b2_);
        }
        finish((!isFinite(a2_)) | (!isFinite(b2_)));
        return !Lane::all(finished_);
    }

    // Cohesion pulls similar output hues toward one hue.
    VARNEL_HD void cohesionPull() {
        if (!cohesion()) return;
        const Mask pulls = (weightedStrength_ > 0.0f) & !finished_;
        if (!Lane::any(pulls)) return;
        const V k = weightedStrength_ * p_.spinCohesion * plan_.spiralStrengthLimit;
        cohesionTurn_ = Lane::select(pulls, cohesionTurnDegrees(a2_, b2_, k, neutralFade_, p_), V(0.0f));
        const Mask turns = !(cohesionTurn_ == 0.0f);
        if (!Lane::any(turns)) return;
        const V ct = cohesionTurn_ * 0.0174532924f;
        const CosSin<V> r = Lane::cosSin(ct);
        const V a3 = a2_ * r.cos - b2_ * r.sin;
        const V b3 = a2_ * r.sin + b2_ * r.cos;
        a2_ = Lane::select(turns, a3, a2_);
        b2_ = Lane::select(turns, b3, b2_);
    }

    // Back to the working space, with luminance preservation; a lane that
    // neither turns nor scales keeps its decoded colour for the cleanup.
    // False when no lane is left.
    VARNEL_HD bool backToWorking() {
        const Mask still = (radians_ == 0.0f) & (gain_ == 1.0f) & (cohesionTurn_ == 0.0f);
        finish(still & !(cleanupShare_ > 0.0f));
        if (Lane::all(finished_)) return false;
        out_ = m_.decoded;
        const Mask moves = (!still) & (!finished_);
        if (!Lane::any(moves)) return true;
        Triple<V> moved = oklabToWorkingLinear(Triple<V>{m_.lab.x, a2_, b2_}, p_.inputSpace);
        if (p_.preserveLuminance > 0.0f) moved = preserveLuminanceOf(moved, rec709Luminance(m_.linear709), p_);
        out_ = selectTriple<V>(moves, moved, out_);
        return true;
    }

    // Display-gamut protection of turned colours.
    VARNEL_HD void displayGamutProtection() {
        const int kind = p_.inputSpace;
        if (!p_.protectCorvaDisplayGamut || !isDisplayReferredKind(kind)) return;
        const Mask turned = ((!(rollbackTurn_ == 0.0f)) | (!(cohesionTurn_ == 0.0f))) & (weightedStrength_ > 0.0f);
        if (!Lane::any(turned & !finished_)) return;
        const V angle = Lane::select(finished_, V(0.0f), angle_);  // as in rotate()
        const V q =
            gamutProtectionShare(m_.decoded, rollbackTurn_, cohesionTurn_, weightedStrength_, turnScale_, angle);
        const Mask clips = turned & (q > 0.0f);
        if (!Lane::any(clips)) return;
        const Triple<V> clipped = displayGamutSoftClip(out_, kind);
        const V keep = 1.0f - q;
        const Triple<V> blended{q * clipped.x + keep * out_.x, q * clipped.y + keep * out_.y,
                                q * clipped.z + keep * out_.z};
        out_ = selectTriple<V>(clips, blended, out_);
    }

    // Cleanup and the floor of the log toe; the caller encodes.
    VARNEL_HD void cleanupAndToeFloor() {
        const int kind = p_.inputSpace;
        if (Lane::any((cleanupShare_ > 0.0f) & !finished_))
            out_ = desaturateKeepingLuminance(out_, kind, cleanupShare_);
        out_ = heldAtLogToeFloor(out_);
    }

    // In the log encodings, each channel of a working-linear result no lower
    // than 0 or than its own decoded input where that is lower.
    VARNEL_HD Triple<V> heldAtLogToeFloor(Triple<V> linear) const {
        if (!isLogEncodedKind(p_.inputSpace)) return linear;
        const Triple<V>& d = m_.decoded;
        return Triple<V>{logToeFloor(linear.x, d.x), logToeFloor(linear.y, d.y), logToeFloor(linear.z, d.z)};
    }
};

template <class V>
VARNEL_HD inline GradeOutcomeOf<V> gradeMeasured(const MeasuredColour<V>& m, typename Lanes<V>::Mask finished,
                                                 const Parameters& p, const HueLayoutPlan& plan) {
    return MeasuredGrade<V>(m, finished, p, plan).run();
}

}  // namespace detail
}  // namespace varnel
