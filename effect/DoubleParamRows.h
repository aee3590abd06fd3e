#pragma once
// The rows of the numeric-slider tables (DoubleParamTable.h), visible at
// compile time so the instance can size its handle array from them. The
// spiral build is the hue-twist rows with named overrides and the cohesion
// rows added; nothing here is meant for use outside the table's own code and
// that array size.
#include <array>
#include <iterator>
#include <string_view>

#include "effect/DoubleParamTable.h"
#include "effect/GroupTable.h"
#include "effect/ParamNames.h"

namespace varnel::doubleRows {

using P = Parameters;

// Hue-twist and rollback builds.
// clang-format off
inline constexpr DoubleParamSpec kTwistRows[] = {
    {"mix", "Effect Amount (%)",
     "Scale the hue and saturation changes. Zero bypasses the effect.",
     &P::mix, 0, 100, 1, 1, 100, GroupMain},
    {"saturationSensitivity", "Sensitivity (×)",
     "Raise this so muted colors reach further along the curves. At 1×, the curves use the "
     "standard saturation scale.",
     &P::saturationSensitivity, 1, 5, 0.05, 2, 1, GroupMain},
    {param::kCorvaCurl, "Hue Turn (deg)",
     "Set the maximum hue turn as saturation rises. Positive and negative values turn in "
     "opposite directions. Limit Turn Near Hue Edges can reduce the turn inside selected ranges.",
     &P::corvaCurl, -360, 360, 0.5, 1, 1, GroupCorva},
    {param::kCorvaFold, "Saturation Rollback (%)",
     "How much saturation to take away past the peak. At 0%, saturation levels off at the peak.",
     &P::corvaFold, 0, 95, 1, 1, 100, GroupCorva},
    {"corvaOnset", "Start (%)",
     "The incoming saturation where the curve starts to shape a color.",
     &P::corvaOnset, 0, 95, 0.5, 1, 100, GroupCorvaShape},
    {"corvaCrest", "Peak (%)",
     "The incoming saturation where the output peaks and starts rolling back. Set this above "
     "Start.",
     &P::corvaCrest, 1, 98, 0.5, 1, 100, GroupCorvaShape},
    {param::kCorvaReturn, "Tightness",
     "Raise this for a tighter turn and quicker rollback. Lower it for a wider, slower turn.",
     &P::corvaReturn, 0.1, 8, 0.05, 2, 1, GroupCorvaShape},
    {param::kTwistLow, "Low Twist (deg)",
     "How far to turn hue below the pivot or when Saturation Gain removes saturation.",
     &P::twistLow, -180, 180, 0.1, 1, 1, GroupTwoSided},
    {param::kTwistHigh, "High Twist (deg)",
     "How far to turn hue above the pivot or when Saturation Gain adds saturation.",
     &P::twistHigh, -180, 180, 0.1, 1, 1, GroupTwoSided},
    {param::kFanLow, "Low Fan (%)",
     "Below the pivot or when removing saturation, use positive values to spread hues apart and "
     "negative values to squeeze them together.",
     &P::fanLow, -80, 80, 1, 1, 1, GroupTwoSided},
    {param::kFanHigh, "High Fan (%)",
     "Above the pivot or when adding saturation, use positive values to spread hues apart and "
     "negative values to squeeze them together.",
     &P::fanHigh, -80, 80, 1, 1, 1, GroupTwoSided},
    {param::kPivot, "Zero Adjustment (%)",
     "The saturation where the Low and High sides meet. This part of the curve leaves hue alone.",
     &P::pivot, 1, 99, 0.1, 1, 100, GroupCurveTiming},
    {param::kLowAnchor, "Low Full Strength (%)",
     "The saturation where the Low controls reach full strength.",
     &P::lowAnchor, 0, 98, 0.1, 1, 100, GroupCurveTiming},
    {param::kHighAnchor, "High Full Strength (%)",
     "The saturation where the High controls reach full strength.",
     &P::highAnchor, 2, 100, 0.1, 1, 100, GroupCurveTiming},
    {param::kLowShape, "Low Curve Shape",
     "Below 1, the Low adjustment builds sooner. Above 1, it builds later.",
     &P::lowShape, 0.15, 6, 0.05, 2, 1, GroupCurveTiming},
    {param::kHighShape, "High Curve Shape",
     "Below 1, the High adjustment builds sooner. Above 1, it builds later.",
     &P::highShape, 0.15, 6, 0.05, 2, 1, GroupCurveTiming},
    {param::kHueCenter, "Hue Angle (deg)",
     "Set the angle for the selected source hue or the color harmony anchor.",
     &P::hueCenter, 0, 360, 0.1, 1, 1, GroupHueSelection},
    {param::kHueWidth, "Hue Width per Side (deg)",
     "How far the range extends on either side of the Selected Hue color chip.",
     &P::hueWidth, 1, 180, 0.1, 1, 1, GroupHueSelection},
    {param::kHarmonyHalfWidth, "Spoke Width per Side (deg)",
     "How far on each side of every harmony hue the adjustment reaches.",
     &P::harmonyHalfWidth, 1, 180, 0.1, 1, 1, GroupHueSelection},
    {param::kHarmonySpread, "Spoke Spacing (deg)",
     "Distance between neighboring Analogous hues, or the offset to either side of the opposite "
     "hue for Split Complementary.",
     &P::harmonySpread, 1, 60, 0.1, 1, 1, GroupHueSelection},
    {param::kHueFeather, "Hue Edge Feather (%)",
     "Raise this for a softer fade at the edges of the selected hue ranges.",
     &P::hueFeather, 1, 100, 1, 1, 100, GroupHueSelection},
    {param::kProtectedHueCenter, "Protected Hue Angle (deg)",
     "Set the exact center of the protected hue range.",
     &P::protectedHueCenter, 0, 360, 0.1, 1, 1, GroupColorProtection},
    {param::kProtectedHueWidth, "Protected Hue Width per Side (deg)",
     "How far protection reaches on each side of the picked hue.",
     &P::protectedHueWidth, 1, 180, 0.1, 1, 1, GroupColorProtection},
    {param::kProtectedHueFeather, "Protected Hue Feather (%)",
     "How much of the protected range fades into the full effect. Use 0% for a hard edge.",
     &P::protectedHueFeather, 0, 100, 1, 1, 100, GroupColorProtection},
    {"preserveLuminance", "Preserve Luminance (%)",
     "Raise this to reduce brightness shifts as hue or saturation changes. At 0%, the effect "
     "keeps Oklab lightness.",
     &P::preserveLuminance, 0, 100, 1, 1, 100, GroupColorProtection},
    {"cleanWhites", "Amount (%)",
     "Remove color from bright areas while keeping their brightness. Zero turns Clean Whites "
     "off. Target Colors, protected hues and Effect Amount still apply.",
     &P::cleanWhites, 0, 100, 1, 1, 100, GroupCleanWhites},
    {"cleanWhitesStart", "Start Brightness (%)",
     "Begin cleaning above this source brightness. Feather reaches full strength further into "
     "the highlights. This is a perceptual brightness scale: 0% is black and 100% is reference "
     "white, measured before this effect; it is not a waveform level.",
     &P::cleanWhitesStart, 0, 100, 0.5, 1, 100, GroupCleanWhites},
    {"cleanWhitesFeather", "Feather (%)",
     "How much of the brightness scale to use for a smooth fade from Start to full cleaning. "
     "Zero makes a hard edge.",
     &P::cleanWhitesFeather, 0, 100, 0.5, 1, 100, GroupCleanWhites},
    {"cleanBlacks", "Amount (%)",
     "Remove color from dark areas while keeping their brightness. Zero turns Clean Blacks off. "
     "Target Colors and protected hues still apply. This cleaning can reach below the normal "
     "Shadow Threshold.",
     &P::cleanBlacks, 0, 100, 1, 1, 100, GroupCleanBlacks},
    {"cleanBlacksEnd", "End Brightness (%)",
     "Stop cleaning at this source brightness. Feather fades out on the darker side. This is a "
     "perceptual brightness scale: 0% is black and 100% is reference white, measured before "
     "this effect; it is not a waveform level.",
     &P::cleanBlacksEnd, 0, 100, 0.5, 1, 100, GroupCleanBlacks},
    {"cleanBlacksFeather", "Feather (%)",
     "How much of the brightness scale to use for a smooth fade from full cleaning to End. Zero "
     "makes a hard edge.",
     &P::cleanBlacksFeather, 0, 100, 0.5, 1, 100, GroupCleanBlacks},
    {"rangeDesaturation", "Amount (%)",
     "Remove color only between the selected source brightness edges. Zero turns this "
     "adjustment off. Target Colors, protected hues and Effect Amount still apply.",
     &P::rangeDesaturation, 0, 100, 1, 1, 100, GroupRangeDesaturation},
    {param::kRangeDesaturationLow, "Darker Edge (%)",
     "The dark end of the brightness range. Use Edit Brightness Range to drag both edges on one "
     "slider. The smaller edge is always the dark end. This perceptual source-brightness scale "
     "runs from black at 0% to reference white at 100%; it is not a waveform level.",
     &P::rangeDesaturationLow, 0, 100, 0.5, 1, 100, GroupRangeDesaturation},
    {param::kRangeDesaturationHigh, "Brighter Edge (%)",
     "The bright end of the brightness range, measured before this effect. If the edges cross, "
     "the larger value is used as the bright end. Feather stays inside the range.",
     &P::rangeDesaturationHigh, 0, 100, 0.5, 1, 100, GroupRangeDesaturation},
    {param::kRangeDesaturationFeather, "Edge Feather (%)",
     "Fade inward from both brightness edges by this much of the brightness scale. Feather is "
     "limited to half the selected range so the fades meet in the middle. Zero makes hard edges.",
     &P::rangeDesaturationFeather, 0, 100, 0.5, 1, 100, GroupRangeDesaturation},
    {"saturationGain", "Global Saturation Gain (%)",
     "Adjust saturation across all hues, including outside Target Colors. Skin, custom hue, "
     "neutral and shadow protection still apply. Choose Added / Removed Saturation to drive "
     "Twist and Fan with this control.",
     &P::saturationGain, 0, 400, 1, 1, 100, GroupLinkedSaturation},
    {param::kChangeRange, "Change Range (%)",
     "How much saturation you need to add or remove to reach the ends of the hue curve.",
     &P::changeRange, 0.5, 100, 0.1, 1, 100, GroupLinkedSaturation},
    {"neutralFloor", "Neutral Threshold",
     "Raise this to protect a wider range of shades near gray.",
     &P::neutralFloor, 0, 0.25, 0.001, 4, 1, GroupProtection},
    {"neutralFeather", "Neutral Fade",
     "Raise this for a slower fade from protected grays to the full effect.",
     &P::neutralFeather, 0, 0.25, 0.001, 4, 1, GroupProtection},
    {"shadowFloor", "Shadow Threshold",
     "Raise this to protect more of the darkest parts of the image.",
     &P::shadowFloor, 0, 0.5, 0.001, 4, 1, GroupProtection},
    {"shadowFeather", "Shadow Fade",
     "Raise this for a slower fade from protected shadows to the full effect.",
     &P::shadowFeather, 0, 0.5, 0.001, 4, 1, GroupProtection},
    {"saturationScale", "Saturation Reference",
     "Raise this to make a color register as less saturated when using the Chroma / Lightness "
     "scale.",
     &P::saturationScale, 0.01, 2, 0.005, 3, 1, GroupAdvanced},
    {"lightnessFloor", "Saturation Lightness Floor",
     "Raise this if slight color noise in dark areas registers as too saturated.",
     &P::lightnessFloor, 0.001, 0.5, 0.001, 4, 1, GroupAdvanced},
};

// The spiral build's cohesion sliders.
inline constexpr DoubleParamSpec kCohesionRows[] = {
    {param::kSpinCohesion, "Amount (%)",
     "Bring similar output hues closer to Toward Hue while keeping variation. Zero turns "
     "cohesion off. Neutrals, shadows and protected colors receive less of the pull.",
     &P::spinCohesion, 0, 60, 1, 1, 100, GroupCohesion},
    {"spinCohesionHue", "Toward Hue (deg)",
     "The output hue to draw similar tones toward. Drag to choose the hue by eye, or enter its "
     "exact angle. This is separate from the source hue used for targeting.",
     &P::spinCohesionHue, 0, 360, 0.1, 1, 1, GroupCohesion},
    {"spinCohesionWidth", "Width (deg)",
     "How far on either side of Toward Hue the pull reaches. It fades smoothly at both edges.",
     &P::spinCohesionWidth, 1, 90, 0.5, 1, 1, GroupCohesion},
};
// clang-format on

inline constexpr int kTwistRowCount = static_cast<int>(std::size(kTwistRows));
inline constexpr int kCohesionRowCount = static_cast<int>(std::size(kCohesionRows));
inline constexpr int kSpiralRowCount = kTwistRowCount + kCohesionRowCount;
// The most rows any build has.
inline constexpr int kMostRows = kSpiralRowCount > kTwistRowCount ? kSpiralRowCount : kTwistRowCount;

constexpr bool sameName(const char* a, const char* b) { return std::string_view(a) == b; }

constexpr const DoubleParamSpec& twistRow(const char* paramName) {
    for (const DoubleParamSpec& row : kTwistRows) {
        if (sameName(row.paramName, paramName)) return row;
    }
    throw "no hue-twist row of that name";  // in a constant expression: a compile error
}

constexpr DoubleParamSpec withHint(DoubleParamSpec row, const char* hint) {
    row.hint = hint;
    return row;
}

// The spiral build's own sweep, return depth and tightness rows, each
// replacing the hue-twist row of the same name.
// clang-format off
inline constexpr DoubleParamSpec kSpiralSweep = {
    param::kCorvaCurl, "Sweep (deg)",
    "Travel around the spiral as input saturation rises. Negative values reverse its "
    "direction. Use more than 180 degrees to reach the outward return.",
    &P::corvaCurl, -1080, 1080, 1, 1, 1, GroupCorva};
inline constexpr DoubleParamSpec kSpiralReturnDepth = {
    param::kCorvaFold, "Return Depth (%)",
    "How far saturation falls below the peak before returning outward. At 75%, the "
    "inner turn keeps 25% of peak chroma. Mix and protection can soften the depth.",
    &P::corvaFold, 0, 95, 1, 1, 100, GroupCorva};
// clang-format on
inline constexpr DoubleParamSpec kSpiralTightness =
    withHint(twistRow(param::kCorvaReturn),
             "Raise this to travel further along the spiral at a lower input saturation. Lower it for "
             "a wider, slower response. Smooth Strong Turns can widen very tight curves.");
inline constexpr DoubleParamSpec kSpiralOverrides[] = {kSpiralSweep, kSpiralReturnDepth, kSpiralTightness};

// The cohesion rows follow the rollback shape's last row; the remaining rows
// keep their order, so projects using only those read the same in every build.
inline constexpr const char* kCohesionFollows = param::kCorvaReturn;

constexpr DoubleParamSpec spiralVersionOf(const DoubleParamSpec& row) {
    for (const DoubleParamSpec& spiralRow : kSpiralOverrides) {
        if (sameName(spiralRow.paramName, row.paramName)) return spiralRow;
    }
    return row;
}

constexpr std::array<DoubleParamSpec, kSpiralRowCount> spiralRows() {
    std::array<DoubleParamSpec, kSpiralRowCount> rows{};
    int next = 0;
    for (const DoubleParamSpec& row : kTwistRows) {
        rows[next++] = spiralVersionOf(row);
        if (sameName(row.paramName, kCohesionFollows)) {
            for (const DoubleParamSpec& cohesion : kCohesionRows) rows[next++] = cohesion;
        }
    }
    return rows;
}
inline constexpr std::array<DoubleParamSpec, kSpiralRowCount> kSpiralRows = spiralRows();

}  // namespace varnel::doubleRows
