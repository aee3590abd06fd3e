#pragma once
// The per-pixel grade: one pixel in the working encoding in, the graded pixel
// in the same encoding out. Shared by the CPU processor, the CUDA kernel and
// the curve editor's plots: single-precision arithmetic over the settings
// record and a hue plan built once per frame. The measuring and encoding
// stages are written over a lane type (Lanes.h), so the CPU runs them on SIMD
// batches; the stages between them run one pixel at a time.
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
#include "HostDevice.h"
#include "HueLayoutPlan.h"
#include "HueMath.h"
#include "HueProtection.h"
#include "HueWeights.h"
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

// Oklab hue in degrees of one float or of every lane of a batch.
template <class V>
VARNEL_HD inline V hueDegrees(V a, V b) {
    return Lanes<V>::atan2(b, a) * 57.2957764f;
}

// Hue-dependent values of one pixel, each computed on first use.
struct PixelHueCache {
    float a;
    float b;
    const Parameters& settings;
    const HueLayoutPlan& plan;
    float hueValue = 0.0f;
    HueRangeMatch matchValue = {};
    TargetWeight layoutValue = {};
    bool hueKnown = false;
    bool matchKnown = false;
    bool layoutKnown = false;

    VARNEL_HD PixelHueCache(float a_, float b_, const Parameters& s, const HueLayoutPlan& p)
        : a(a_), b(b_), settings(s), plan(p) {}
    // With a hue already measured (the SIMD path measures every lane's).
    VARNEL_HD PixelHueCache(float a_, float b_, float hue_, const Parameters& s, const HueLayoutPlan& p)
        : a(a_), b(b_), settings(s), plan(p), hueValue(hue_), hueKnown(true) {}

    VARNEL_HD float hue() {
        if (!hueKnown) {
            hueValue = hueDegrees(a, b);
            hueKnown = true;
        }
        return hueValue;
    }
    VARNEL_HD HueRangeMatch match() {
        if (!matchKnown) {
            matchValue = matchSelectedHueRange(hue(), settings);
            matchKnown = true;
        }
        return matchValue;
    }
    VARNEL_HD TargetWeight layout() {
        if (!layoutKnown) {
            layoutValue = hueLayoutWeight(hue(), plan);
            layoutKnown = true;
        }
        return layoutValue;
    }
};

// Share of the hue and saturation grade that a colour may take, from its
// cone responses. A colour with a response at or below 0 is imaginary: its
// Oklab lightness and chroma swing far between neighbouring pixels, so it
// is not graded. The grade fades in while the least response is under 2% of
// the three together. Over a gamut that share is least at a primary, and the
// bluest primaries of Rec.2020 and ACES AP1 have 2.8% and 2.3%, so every
// colour of those gamuts is graded in full.
constexpr float kConeShareFade = 0.02f;

VARNEL_HD inline float realColourShare(Float3 lms) {
    const float least = minNum(lms.x, minNum(lms.y, lms.z));
    if (!(least > 0.0f)) return 0.0f;
    return smoothstep(least / ((lms.x + lms.y + lms.z) * kConeShareFade));
}

// The log encodings carry negative linear values through a steep straight
// toe, so a turn that pushes a bright colour out of the working gamut would
// come back far below the encoded zero. A graded channel ends no lower than
// 0, or than its own input where that is lower.
VARNEL_HD inline float logToeFloor(float graded, float input) {
    const float floor = input < 0.0f ? input : 0.0f;
    return graded < floor ? floor : graded;
}

// Centre of the custom protected hue; a non-finite setting falls back to 45.
VARNEL_HD inline float protectedHueCentre(const Parameters& p) {
    return isFinite(p.protectedHueCenter) ? wrapHue180(p.protectedHueCenter) : 45.0f;
}

// How much of the colour cleanup acts at perceptual brightness l (0 black,
// 1 reference white), before the neutral mask and hue weight in c.
VARNEL_HD inline float cleanupAmount(float l, float c, const Parameters& p) {
    const float whites = smoothRamp(l, clampf(p.cleanWhitesStart, 0.0f, 1.0f),
                                    clampf(p.cleanWhitesFeather, 0.00001f, 1.0f)) *
                         clampf(p.cleanWhites, 0.0f, 1.0f);
    // Full at or below End - Feather, none at or above End.
    const float blacks = smoothstep((clampf(p.cleanBlacksEnd, 0.0f, 1.0f) - l) /
                                    clampf(p.cleanBlacksFeather, 0.00001f, 1.0f)) *
                         clampf(p.cleanBlacks, 0.0f, 1.0f);
    const float range = brightnessRangeWeight(l, p) * clampf(p.rangeDesaturation, 0.0f, 1.0f);
    return (1.0f - (1.0f - range) * ((1.0f - blacks) * (1.0f - whites))) * c;
}

// Ratio of input to output luminance, softened beyond 2 and below 0.5 so a
// near-black output is never blown up (bounded by 4 and 0.25).
VARNEL_HD inline float softenedLuminanceRatio(float z) {
    if (z > 2.0f) return 4.0f - 4.0f / z;
    if (z < 0.5f) return 1.0f / (4.0f - 4.0f * z);
    return z;
}

// Scales O toward the input luminance; skipped when either luminance is not
// finite or too small to divide by.
VARNEL_HD inline Float3 preserveLuminanceOf(Float3 out, float inputLuminance, const Parameters& p) {
    const float yi = inputLuminance;
    const float yo = workingRec709Luminance(out, p.inputSpace);
    if (!isFinite(yi) || !isFinite(yo) || !(yi > 0.00001f) || !(yo > 0.00001f)) return out;
    const float w =
        smoothstep((minNum(yi, yo) - 0.00001f) / 0.00099f) * clampf(p.preserveLuminance, 0.0f, 1.0f);
    const float f = 1.0f + w * (softenedLuminanceRatio(yi / yo) - 1.0f);
    return Float3{out.x * f, out.y * f, out.z * f};
}

// Share of the display-gamut soft clip: none for colours already outside the
// display range before the grade, fading in with the size of the turn.
VARNEL_HD inline float gamutProtectionShare(Float3 decoded, float rollbackTurn, float cohesionTurn,
                                            float weightedStrength, float turnScale, float angle) {
    const float lo = minNum(decoded.x, minNum(decoded.y, decoded.z));
    const float hi = maxNum(decoded.x, maxNum(decoded.y, decoded.z));
    const float excursion = maxNum(0.0f, maxNum(-lo, hi - 1.0f));
    const float q1 = clampf(excursion / 0.05f, 0.0f, 1.0f);
    const float q2 = clampf(
        fabsf(rollbackTurn * weightedStrength * turnScale + cohesionTurn) / 10.0f, 0.0f, 1.0f);
    const float q3 = clampf(
        fabsf(sinf((cohesionTurn + angle) * 0.5f * 0.0174532924f)) / 0.0871557444f, 0.0f, 1.0f);
    return (1.0f - smoothstep(q1)) * smoothstep(q3) * smoothstep(q2);
}

// Pull of the output hue toward the cohesion hue, in degrees.
VARNEL_HD inline float cohesionTurnDegrees(float a, float b, float strength, float neutralFeather,
                                           const Parameters& p) {
    const float v = smoothRamp(hypotf(a, b), p.neutralFloor, neutralFeather) * strength;
    const float outputHue = hueDegrees(a, b);
    const float x = wrapHue180(outputHue - wrapHue180(p.spinCohesionHue));
    const float hw = clampf(p.spinCohesionWidth, 1.0f, 90.0f);
    const float r = x / hw;
    if (fabsf(r) >= 1.0f) return 0.0f;
    const float fall = 1.0f - r * r;
    return -clampf(v, 0.0f, 0.6f) * x * (fall * fall * fall);
}

// What the grade's measuring stage found for one pixel: the source colour,
// decoded, as linear Rec.709, its cone responses, in Oklab, its chroma, and
// maybe its hue.
struct MeasuredPixel {
    Float3 colour;
    Float3 decoded;
    Float3 linear709;
    Float3 lms;
    Float3 lab;
    float chroma;
    float hue;
    bool hueKnown;
};

// The result of the grade's per-pixel stages: either the final colour, or a
// working-linear colour still to be encoded (kept only when its encoding is
// finite, else the source colour).
struct GradeOutcome {
    Float3 value;
    bool encode;
};

// The stages between measuring and encoding, one pixel at a time: strength
// masks, protections, cleanup, preview, curves, the turn and the finishing.
VARNEL_HD inline GradeOutcome gradeMeasuredPixel(const MeasuredPixel& m, const Parameters& p,
                                                 const HueLayoutPlan& plan) {
    const int kind = p.inputSpace;
    const bool hasTargets = p.hueLayout == SingleHueRange || plan.count > 0;
    const Float3 colour = m.colour;
    const Float3 decoded = m.decoded;
    const Float3 linear709 = m.linear709;
    const Float3 lms = m.lms;
    const Float3 lab = m.lab;
    const float L = lab.x;
    const float chroma = m.chroma;
    PixelHueCache hues = m.hueKnown ? PixelHueCache(lab.y, lab.z, m.hue, p, plan)
                                    : PixelHueCache(lab.y, lab.z, p, plan);

    // Strength masks.
    const float amount = p.showAffectedColors ? 1.0f : clampf(p.mix, 0.0f, 1.0f);
    const bool spiralOrder = p.spiralMode && p.preserveHueOrder;
    const float neutralFade = spiralOrder ? maxNum(p.neutralFeather, 0.002f) : p.neutralFeather;
    const float shadowFade = spiralOrder ? maxNum(p.shadowFeather, 0.01f) : p.shadowFeather;
    const float neutralMask = smoothRamp(chroma, p.neutralFloor, neutralFade);
    float strength =
        neutralMask * amount * smoothRamp(L, p.shadowFloor, shadowFade) * realColourShare(lms);
    float cleanup = plan.cleanupActive ? neutralMask * amount : 0.0f;
    if (!p.showAffectedColors && !(strength > 0.0f) && !(cleanup > 0.0f)) return GradeOutcome{colour, false};

    // Protections fade both the grade and the cleanup.
    const float skinWidth = clampf(p.skinToneWidth, 1.0f, 90.0f);
    const float customWidth = clampf(p.protectedHueWidth, 1.0f, 180.0f);
    const float customCentre = protectedHueCentre(p);
    if (p.preserveSkinTones) {
        const float f = skinToneFactor(hues.hue(), p.skinToneWidth,
                                       protectionFeatherFraction(skinWidth, p.skinToneFeather, p));
        strength *= f;
        cleanup *= f;
    }
    if (p.protectCustomHue) {
        const float f =
            hueProtectionFactor(hues.hue(), customCentre, customWidth,
                                protectionFeatherFraction(customWidth, p.protectedHueFeather, p));
        strength *= f;
        cleanup *= f;
    }

    // Spiral halo: a wider, softer fade of the grade (not the cleanup)
    // around each protection, keeping hue order across its edges.
    float gradeStrength = strength;
    if (spiralOrder && plan.turnLimit != 1.0f) {
        float halo = 1.0f;
        if (p.preserveSkinTones)
            halo *= protectionHalo(hues.hue(), 45.0f, skinWidth, plan.turnLimit);
        if (p.protectCustomHue)
            halo *= protectionHalo(hues.hue(), customCentre, customWidth, plan.turnLimit);
        gradeStrength = strength * halo;
    }

    // Cleanup: hue weight, then the amount from the brightness before the grade.
    float cleanupShare = 0.0f;
    if (plan.cleanupActive) {
        float weight;
        if (p.hueLayout != SingleHueRange) {
            weight = hues.layout().weight;
        } else if ((p.corvaEnabled && !p.corvaTargetHue) ||
                   (!p.rollbackVariant && !p.spiralMode && p.mode != Fan &&
                    p.hueRange == AllHues)) {
            weight = 1.0f;
        } else {
            weight = hues.match().weight;
        }
        cleanup *= weight;
        if (cleanup > 0.0f) {
            const float y = rec709Luminance(linear709);
            const float brightness = isFinite(y) ? cbrtf(maxNum(y, 0.0f)) : 0.0f;
            cleanupShare = cleanupAmount(brightness, cleanup, p);
        }
    }

    // Selection preview: keep lightness and hue, scale chroma by the weight.
    if (p.showAffectedColors) {
        float weight;
        if (!plan.cleanupActive) {
            weight = affectedColorWeight(hues.hue(), p, plan) * gradeStrength;
        } else if (plan.gradeActive) {
            weight = maxNum(affectedColorWeight(hues.hue(), p, plan) * gradeStrength, cleanupShare);
        } else {
            weight = maxNum(0.0f, cleanupShare);
        }
        if (weight == 1.0f) return GradeOutcome{colour, false};
        return GradeOutcome{oklabToWorkingLinear(Float3{L, lab.y * weight, lab.z * weight}, kind), true};
    }

    if (!(gradeStrength > 0.0f) && !(cleanupShare > 0.0f)) return GradeOutcome{colour, false};

    // Gain and saturation.
    float gain = (clampf(p.saturationGain, 0.0f, 8.0f) - 1.0f) * gradeStrength + 1.0f;

    // Curves.
    float twist = 0.0f;
    float fan = 0.0f;
    float chromaRatio = 1.0f;
    float rollbackTurn = 0.0f;
    if (hasTargets) {
        const float s = saturationFromChroma(chroma, L, p);
        const float s2 = (p.response == AddedRemovedSaturation && gain != 1.0f)
                             ? saturationFromChroma(gain * chroma, L, p)
                             : s;
        const TwistFanAmounts amounts = twistFanAmounts(s, s2, p);
        twist = amounts.twist;
        fan = amounts.fan;
        // The rollback curve is the identity while it is switched off, so its
        // hue is only computed when it acts.
        if (p.corvaEnabled) {
            const RollbackSample sample = rollbackCurve(chroma, L, hues.hue(), p);
            chromaRatio = sample.chromaRatio;
            rollbackTurn = sample.hueTurn;
        }
    }
    const bool rollbackChanges = !(chromaRatio == 1.0f && rollbackTurn == 0.0f);
    const bool cohesion = p.spiralMode && p.spinCohesion > 0.0f;

    // Hue angle and weight by layout.
    const float fanFraction = clampf(fan * 0.01f, -0.8f, 0.8f) * gradeStrength;
    const float fanGuard = fanFraction >= 0.0f ? 0.8f * fanFraction : -fanFraction;
    float angle;
    float weight;
    if (p.hueLayout != SingleHueRange) {
        TargetWeight target = {0.0f, 0.0f};
        if (rollbackChanges || cohesion || twist != 0.0f || fan != 0.0f) target = hues.layout();
        weight = target.weight;
        float turn = (clampf(twist, -180.0f, 180.0f) + rollbackTurn) * gradeStrength;
        if (p.preserveHueOrder && plan.maxEdgeSlope > 0.0f) {
            const float limit = (0.99f - fanGuard) / plan.maxEdgeSlope;
            turn = clampf(turn, -limit, limit);
        }
        angle = fanFraction * target.pull + weight * turn;
    } else {
        const bool selectedTwist = p.hueRange == SelectedHueRange;
        HueRangeMatch m = {0.0f, 1.0f, 1.0f, 0.0f};
        if ((p.corvaTargetHue && (rollbackChanges || cohesion)) || fan != 0.0f ||
            (selectedTwist && twist != 0.0f)) {
            m = hues.match();
        }
        weight = p.corvaTargetHue ? m.weight : 1.0f;
        const float twistTurn = clampf(twist, -180.0f, 180.0f) * gradeStrength;
        const float curveTurn = rollbackTurn * gradeStrength;
        const float unweighted =
            (p.corvaTargetHue ? 0.0f : curveTurn) + (selectedTwist ? 0.0f : twistTurn);
        float weighted = (p.corvaTargetHue ? curveTurn : 0.0f) + (selectedTwist ? twistTurn : 0.0f);
        if (m.weight == 0.0f || (weighted == 0.0f && fanFraction == 0.0f)) {
            angle = unweighted;
        } else {
            if (weighted != 0.0f && p.preserveHueOrder) {
                const float limit = (2.0f * m.featherWidth / 3.14159274f) * (0.99f - fanGuard);
                weighted = clampf(weighted, -limit, limit);
            }
            const float r = m.delta / m.halfWidth;
            const float fall = 1.0f - r * r;
            angle = m.weight * weighted + unweighted + m.delta * fanFraction * (fall * fall);
        }
    }

    // Chroma scale and turn scale.
    const float weightedStrength = weight * gradeStrength;
    if (chromaRatio != 1.0f) {
        const float r = weightedStrength * plan.spiralStrengthLimit;
        gain = (chromaRatio * r + (1.0f - r)) * gain;
    }
    const float turnScale = p.spiralMode ? 1.0f : plan.turnLimit;
    angle = angle * turnScale;
    const float radians = angle * 0.0174532924f;
    if (radians == 0.0f && gain == 1.0f && !cohesion && !(cleanupShare > 0.0f)) return GradeOutcome{colour, false};

    // Rotate and scale in Oklab.
    float a2;
    float b2;
    if (radians == 0.0f) {
        a2 = lab.y * gain;
        b2 = lab.z * gain;
    } else {
        const float cs = cosf(radians);
        const float sn = sinf(radians);
        a2 = (lab.y * cs - lab.z * sn) * gain;
        b2 = (lab.y * sn + lab.z * cs) * gain;
    }
    if (!isFinite(a2) || !isFinite(b2)) return GradeOutcome{colour, false};

    // Cohesion pulls similar output hues toward one hue.
    float cohesionTurn = 0.0f;
    if (cohesion && weightedStrength > 0.0f) {
        const float k = weightedStrength * p.spinCohesion * plan.spiralStrengthLimit;
        cohesionTurn = cohesionTurnDegrees(a2, b2, k, neutralFade, p);
        if (cohesionTurn != 0.0f) {
            const float ct = cohesionTurn * 0.0174532924f;
            const float cs = cosf(ct);
            const float sn = sinf(ct);
            const float a3 = a2 * cs - b2 * sn;
            const float b3 = a2 * sn + b2 * cs;
            a2 = a3;
            b2 = b3;
        }
    }

    // Back to the working space; luminance preservation.
    Float3 out;
    if (radians == 0.0f && gain == 1.0f && cohesionTurn == 0.0f) {
        if (!(cleanupShare > 0.0f)) return GradeOutcome{colour, false};
        out = decoded;
    } else {
        out = oklabToWorkingLinear(Float3{L, a2, b2}, kind);
        if (p.preserveLuminance > 0.0f)
            out = preserveLuminanceOf(out, rec709Luminance(linear709), p);
    }

    // Display-gamut protection of turned colours.
    if (p.protectCorvaDisplayGamut && (rollbackTurn != 0.0f || cohesionTurn != 0.0f) &&
        weightedStrength > 0.0f && isDisplayReferredKind(kind)) {
        const float q = gamutProtectionShare(decoded, rollbackTurn, cohesionTurn, weightedStrength,
                                             turnScale, angle);
        if (q > 0.0f) {
            const Float3 clipped = displayGamutSoftClip(out, kind);
            const float keep = 1.0f - q;
            out = Float3{q * clipped.x + keep * out.x, q * clipped.y + keep * out.y,
                         q * clipped.z + keep * out.z};
        }
    }

    // Cleanup and the floor of the log toe; the caller encodes.
    if (cleanupShare > 0.0f) out = desaturateKeepingLuminance(out, kind, cleanupShare);
    if (isLogEncodedKind(kind)) {
        out = Float3{logToeFloor(out.x, decoded.x), logToeFloor(out.y, decoded.y),
                     logToeFloor(out.z, decoded.z)};
    }
    return GradeOutcome{out, true};
}

// The grade's per-pixel stages over the lanes of V; the SIMD path
// specialises it for its batches (engine/simd/SimdGrade.h).
template <class V>
struct MeasuredGradeLanes;

template <>
struct MeasuredGradeLanes<float> {
    using Encode = bool;
    // Called only when the pixel is still to be graded.
    VARNEL_HD static Float3 run(bool /*done*/, Float3 colour, Float3 decoded, Float3 linear709, Float3 lms,
                                Float3 lab, float chroma, bool& encode, const Parameters& p,
                                const HueLayoutPlan& plan) {
        const GradeOutcome o = gradeMeasuredPixel(
            MeasuredPixel{colour, decoded, linear709, lms, lab, chroma, 0.0f, false}, p, plan);
        encode = o.encode;
        return o.value;
    }
};

}  // namespace detail

// One pixel in the working encoding in, the graded pixel in the same encoding
// out; on one float or on every lane of a SIMD batch. The measuring and the
// encoding run on the lanes together; a lane that leaves early keeps its
// source colour.
template <class V>
VARNEL_HD inline Triple<V> gradePixel(Triple<V> colour, const Parameters& p, const HueLayoutPlan& plan) {
    using Lane = Lanes<V>;
    using Mask = typename Lane::Mask;
    const int kind = p.inputSpace;

    // Input checks: a neutral input is never graded, cleaned or previewed.
    Mask done = (!isFinite(colour)) | ((colour.x == colour.y) & (colour.y == colour.z));
    if (Lane::all(done) || plan.passThrough) return colour;

    // Decode and measure in Oklab.
    const Triple<V> decoded = decodeToLinear(colour, kind);
    done = done | (!isFinite(decoded));
    if (Lane::all(done)) return colour;
    const Triple<V> linear709 = workingToLinearRec709(decoded, kind);
    const Triple<V> lms = linearRec709ToLms(linear709);
    const Triple<V> lab = lmsToOklab(lms);
    const V chroma = Lane::hypot(lab.y, lab.z);
    done = done | (!(chroma > 0.0f)) | (!isFinite(chroma)) | (!isFinite(lab.x));
    if (Lane::all(done)) return colour;

    // The remaining stages; then encode what they left in working linear.
    typename detail::MeasuredGradeLanes<V>::Encode encode;
    const Triple<V> value = detail::MeasuredGradeLanes<V>::run(done, colour, decoded, linear709, lms, lab,
                                                                chroma, encode, p, plan);
    if (!Lane::any(encode)) return value;
    const Triple<V> encoded = encodeFromLinear(value, kind);
    return selectTriple<V>(encode & isFinite(encoded), encoded, selectTriple<V>(encode, colour, value));
}

}  // namespace varnel
