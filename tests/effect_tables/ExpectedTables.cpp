/*
 * Holds the constant tables that the expected layout reads for labels, hints and numeric settings.
 * Each numeric row pairs a parameter name with its display text, numbers and a pointer to the
 * matching Parameters member. The Twist table serves every build, while the Spiral table's rows
 * take priority for Spiral when tableRow searches by name. The group table lists group names,
 * labels and open flags.
 */
#include "tests/effect_tables/ExpectedTables.h"

namespace varnel {
namespace expected {

using P = Parameters;

// tableRow matches rows by name with strcmp and stops at the first hit, so names must stay unique;
// a later row with a repeated name would never be returned. Row order here does not affect
// parameter order, which comes from the rows() lists in the layout. Labels such as "Amount (%)"
// and "Feather (%)" repeat across cleanup rows, and only the name tells them apart. Each member
// pointer names the Parameters field with the same name as its row. More initializers than
// kTwistRowCount would fail to compile.
const DoubleRow kTwistRows[kTwistRowCount] = {
    {"mix", "Effect Amount (%)", 0, 100, 1, 1, 100, 0, 100, &P::mix,
     "Scale the hue and saturation changes. Zero bypasses the effect."},
    {"saturationSensitivity", "Sensitivity (×)", 1, 5, 0.05, 2, 1, 0, 1, &P::saturationSensitivity,
     "Raise this so muted colors reach further along the curves. At 1×, the curves use the standard saturation scale."},
    {"corvaCurl", "Hue Turn (deg)", -360, 360, 0.5, 1, 1, 3, 50, &P::corvaCurl,
     "Set the maximum hue turn as saturation rises. Positive and negative values turn in opposite directions. Limit "
     "Turn Near Hue Edges can reduce the turn inside selected ranges."},
    {"corvaFold", "Saturation Rollback (%)", 0, 95, 1, 1, 100, 3, 55, &P::corvaFold,
     "How much saturation to take away past the peak. At 0%, saturation levels off at the peak."},
    {"corvaOnset", "Start (%)", 0, 95, 0.5, 1, 100, 13, 43, &P::corvaOnset,
     "The incoming saturation where the curve starts to shape a color."},
    {"corvaCrest", "Peak (%)", 1, 98, 0.5, 1, 100, 13, 58.999996, &P::corvaCrest,
     "The incoming saturation where the output peaks and starts rolling back. Set this above Start."},
    {"corvaReturn", "Tightness", 0.1, 8, 0.05, 2, 1, 13, 1, &P::corvaReturn,
     "Raise this for a tighter turn and quicker rollback. Lower it for a wider, slower turn."},
    {"twistLow", "Low Twist (deg)", -180, 180, 0.1, 1, 1, 5, 0, &P::twistLow,
     "How far to turn hue below the pivot or when Saturation Gain removes saturation."},
    {"twistHigh", "High Twist (deg)", -180, 180, 0.1, 1, 1, 5, 0, &P::twistHigh,
     "How far to turn hue above the pivot or when Saturation Gain adds saturation."},
    {"fanLow", "Low Fan (%)", -80, 80, 1, 1, 1, 5, 0, &P::fanLow,
     "Below the pivot or when removing saturation, use positive values to spread hues apart and negative values to "
     "squeeze them together."},
    {"fanHigh", "High Fan (%)", -80, 80, 1, 1, 1, 5, 0, &P::fanHigh,
     "Above the pivot or when adding saturation, use positive values to spread hues apart and negative values to "
     "squeeze them together."},
    {"pivot", "Zero Adjustment (%)", 1, 99, 0.1, 1, 100, 6, 48, &P::pivot,
     "The saturation where the Low and High sides meet. This part of the curve leaves hue alone."},
    {"lowAnchor", "Low Full Strength (%)", 0, 98, 0.1, 1, 100, 6, 14, &P::lowAnchor,
     "The saturation where the Low controls reach full strength."},
    {"highAnchor", "High Full Strength (%)", 2, 100, 0.1, 1, 100, 6, 76, &P::highAnchor,
     "The saturation where the High controls reach full strength."},
    {"lowShape", "Low Curve Shape", 0.15, 6, 0.05, 2, 1, 6, 1, &P::lowShape,
     "Below 1, the Low adjustment builds sooner. Above 1, it builds later."},
    {"highShape", "High Curve Shape", 0.15, 6, 0.05, 2, 1, 6, 1, &P::highShape,
     "Below 1, the High adjustment builds sooner. Above 1, it builds later."},
    {"hueCenter", "Hue Angle (deg)", 0, 360, 0.1, 1, 1, 1, 45, &P::hueCenter,
     "Set the angle for the selected source hue or the color harmony anchor."},
    {"hueWidth", "Hue Width per Side (deg)", 1, 180, 0.1, 1, 1, 1, 60, &P::hueWidth,
     "How far the range extends on either side of the Selected Hue color chip."},
    {"harmonyHalfWidth", "Spoke Width per Side (deg)", 1, 180, 0.1, 1, 1, 1, 14, &P::harmonyHalfWidth,
     "How far on each side of every harmony hue the adjustment reaches."},
    {"harmonySpread", "Spoke Spacing (deg)", 1, 60, 0.1, 1, 1, 1, 18, &P::harmonySpread,
     "Distance between neighboring Analogous hues, or the offset to either side of the opposite hue for Split "
     "Complementary."},
    {"hueFeather", "Hue Edge Feather (%)", 1, 100, 1, 1, 100, 1, 65, &P::hueFeather,
     "Raise this for a softer fade at the edges of the selected hue ranges."},
    {"protectedHueCenter", "Protected Hue Angle (deg)", 0, 360, 0.1, 1, 1, 12, 45, &P::protectedHueCenter,
     "Set the exact center of the protected hue range."},
    {"protectedHueWidth", "Protected Hue Width per Side (deg)", 1, 180, 0.1, 1, 1, 12, 25, &P::protectedHueWidth,
     "How far protection reaches on each side of the picked hue."},
    {"protectedHueFeather", "Protected Hue Feather (%)", 0, 100, 1, 1, 100, 12, 50, &P::protectedHueFeather,
     "How much of the protected range fades into the full effect. Use 0% for a hard edge."},
    {"preserveLuminance", "Preserve Luminance (%)", 0, 100, 1, 1, 100, 12, 0, &P::preserveLuminance,
     "Raise this to reduce brightness shifts as hue or saturation changes. At 0%, the effect keeps Oklab lightness."},
    {"cleanWhites", "Amount (%)", 0, 100, 1, 1, 100, 17, 0, &P::cleanWhites,
     "Remove color from bright areas while keeping their brightness. Zero turns Clean Whites off. Target Colors, "
     "protected hues and Effect Amount still apply."},
    {"cleanWhitesStart", "Start Brightness (%)", 0, 100, 0.5, 1, 100, 17, 70, &P::cleanWhitesStart,
     "Begin cleaning above this source brightness. Feather reaches full strength further into the highlights. This is "
     "a perceptual brightness scale: 0% is black and 100% is reference white, measured before this effect; it is not a "
     "waveform level."},
    {"cleanWhitesFeather", "Feather (%)", 0, 100, 0.5, 1, 100, 17, 20, &P::cleanWhitesFeather,
     "How much of the brightness scale to use for a smooth fade from Start to full cleaning. Zero makes a hard edge."},
    {"cleanBlacks", "Amount (%)", 0, 100, 1, 1, 100, 18, 0, &P::cleanBlacks,
     "Remove color from dark areas while keeping their brightness. Zero turns Clean Blacks off. Target Colors and "
     "protected hues still apply. This cleaning can reach below the normal Shadow Threshold."},
    {"cleanBlacksEnd", "End Brightness (%)", 0, 100, 0.5, 1, 100, 18, 15.000001, &P::cleanBlacksEnd,
     "Stop cleaning at this source brightness. Feather fades out on the darker side. This is a perceptual brightness "
     "scale: 0% is black and 100% is reference white, measured before this effect; it is not a waveform level."},
    {"cleanBlacksFeather", "Feather (%)", 0, 100, 0.5, 1, 100, 18, 10, &P::cleanBlacksFeather,
     "How much of the brightness scale to use for a smooth fade from full cleaning to End. Zero makes a hard edge."},
    {"rangeDesaturation", "Amount (%)", 0, 100, 1, 1, 100, 19, 0, &P::rangeDesaturation,
     "Remove color only between the selected source brightness edges. Zero turns this adjustment off. Target Colors, "
     "protected hues and Effect Amount still apply."},
    {"rangeDesaturationLow", "Darker Edge (%)", 0, 100, 0.5, 1, 100, 19, 25, &P::rangeDesaturationLow,
     "The dark end of the brightness range. Use Edit Brightness Range to drag both edges on one slider. The smaller "
     "edge is always the dark end. This perceptual source-brightness scale runs from black at 0% to reference white at "
     "100%; it is not a waveform level."},
    {"rangeDesaturationHigh", "Brighter Edge (%)", 0, 100, 0.5, 1, 100, 19, 75, &P::rangeDesaturationHigh,
     "The bright end of the brightness range, measured before this effect. If the edges cross, the larger value is "
     "used as the bright end. Feather stays inside the range."},
    {"rangeDesaturationFeather", "Edge Feather (%)", 0, 100, 0.5, 1, 100, 19, 10, &P::rangeDesaturationFeather,
     "Fade inward from both brightness edges by this much of the brightness scale. Feather is limited to half the "
     "selected range so the fades meet in the middle. Zero makes hard edges."},
    {"saturationGain", "Global Saturation Gain (%)", 0, 400, 1, 1, 100, 9, 100, &P::saturationGain,
     "Adjust saturation across all hues, including outside Target Colors. Skin, custom hue, neutral and shadow "
     "protection still apply. Choose Added / Removed Saturation to drive Twist and Fan with this control."},
    {"changeRange", "Change Range (%)", 0.5, 100, 0.1, 1, 100, 9, 20, &P::changeRange,
     "How much saturation you need to add or remove to reach the ends of the hue curve."},
    {"neutralFloor", "Neutral Threshold", 0, 0.25, 0.001, 4, 1, 10, 0.002, &P::neutralFloor,
     "Raise this to protect a wider range of shades near gray."},
    {"neutralFeather", "Neutral Fade", 0, 0.25, 0.001, 4, 1, 10, 0.018, &P::neutralFeather,
     "Raise this for a slower fade from protected grays to the full effect."},
    {"shadowFloor", "Shadow Threshold", 0, 0.5, 0.001, 4, 1, 10, 0.01, &P::shadowFloor,
     "Raise this to protect more of the darkest parts of the image."},
    {"shadowFeather", "Shadow Fade", 0, 0.5, 0.001, 4, 1, 10, 0.06, &P::shadowFeather,
     "Raise this for a slower fade from protected shadows to the full effect."},
    {"saturationScale", "Saturation Reference", 0.01, 2, 0.005, 3, 1, 11, 0.2, &P::saturationScale,
     "Raise this to make a color register as less saturated when using the Chroma / Lightness scale."},
    {"lightnessFloor", "Saturation Lightness Floor", 0.001, 0.5, 0.001, 4, 1, 11, 0.035, &P::lightnessFloor,
     "Raise this if slight color noise in dark areas registers as too saturated."},
};

// The first five rows reuse Twist names and member pointers (corvaCurl through corvaReturn), so
// for Spiral they replace the Twist text and numbers for the same Parameters fields. The last
// three rows, the spinCohesion ones, exist only here, and only Spiral's cohesion group requests
// them. A name missing from this table still resolves from the Twist table for Spiral, for example
// "mix" or "pivot".
const DoubleRow kSpiralChangedRows[8] = {
    {"corvaCurl", "Sweep (deg)", -1080, 1080, 1, 1, 1, 3, 900, &P::corvaCurl,
     "Travel around the spiral as input saturation rises. Negative values reverse its direction. Use more than 180 "
     "degrees to reach the outward return."},
    {"corvaFold", "Return Depth (%)", 0, 95, 1, 1, 100, 3, 75, &P::corvaFold,
     "How far saturation falls below the peak before returning outward. At 75%, the inner turn keeps 25% of peak "
     "chroma. Mix and protection can soften the depth."},
    {"corvaOnset", "Start (%)", 0, 95, 0.5, 1, 100, 13, 20, &P::corvaOnset,
     "The incoming saturation where the curve starts to shape a color."},
    {"corvaCrest", "Peak (%)", 1, 98, 0.5, 1, 100, 13, 40, &P::corvaCrest,
     "The incoming saturation where the output peaks and starts rolling back. Set this above Start."},
    {"corvaReturn", "Tightness", 0.1, 8, 0.05, 2, 1, 13, 2, &P::corvaReturn,
     "Raise this to travel further along the spiral at a lower input saturation. Lower it for a wider, slower "
     "response. Smooth Strong Turns can widen very tight curves."},
    {"spinCohesion", "Amount (%)", 0, 60, 1, 1, 100, 14, 0, &P::spinCohesion,
     "Bring similar output hues closer to Toward Hue while keeping variation. Zero turns cohesion off. Neutrals, "
     "shadows and protected colors receive less of the pull."},
    {"spinCohesionHue", "Toward Hue (deg)", 0, 360, 0.1, 1, 1, 14, 45, &P::spinCohesionHue,
     "The output hue to draw similar tones toward. Drag to choose the hue by eye, or enter its exact angle. This is "
     "separate from the source hue used for targeting."},
    {"spinCohesionWidth", "Width (deg)", 1, 90, 0.5, 1, 1, 14, 30, &P::spinCohesionWidth,
     "How far on either side of Toward Hue the pull reaches. It fades smoothly at both edges."},
};

// Each entry gives a group name, its label and the open flag that matches the argument
// Layout::group receives for that group, for example "curveTiming" closed and "twoSided" open. The
// entries span groups that different builds create: "twistFan" only for HueTwist, "cohesion" only
// for Spiral, "corvaShape" only outside Spiral, and "corva" with the label used outside HueTwist
// and Spiral. Entry order differs from the order in which layout() creates the groups.
const GroupRow kTwistGroups[20] = {
    {"main", "Effect Setup", true},
    {"hueSelection", "Target Colors", false},
    {"namedHueRanges", "Named Hue Ranges", true},
    {"corva", "Corva Rollback", true},
    {"twistFan", "Twist and Fan", true},
    {"twoSided", "Hue Amounts", true},
    {"curveTiming", "Curve Shape", false},
    {"twistPoints", "Twist Curve Points", true},
    {"fanPoints", "Fan Curve Points", true},
    {"linkedSaturation", "Saturation Response", false},
    {"protection", "Protect Neutrals and Shadows", false},
    {"advanced", "Technical Settings", false},
    {"colorProtection", "Protect Colors", false},
    {"corvaShape", "Shape", false},
    {"cohesion", "Hue Cohesion", false},
    {"curveRefinements", "Refinements", false},
    {"colorCleanup", "Color Cleanup", false},
    {"cleanWhitesGroup", "Clean Whites", true},
    {"cleanBlacksGroup", "Clean Blacks", true},
    {"rangeDesaturationGroup", "Reduce Saturation in Range", true},
};

}  // namespace expected
}  // namespace varnel
