#pragma once
// The OFX names of the parameters the code refers to one by one, and the
// names and labels of those that come in numbered families: the eight named
// hue ranges and the two nine-point curves. The description, the tables, the
// instance's fetches, change handling, visibility, status texts, the editors'
// write-back and the renderer all take their names from here; a project
// saved by a host stores these names. Group names are rows of groupTable.
#include <string>

namespace varnel {

namespace param {

// Effect setup.
inline constexpr char kInspectorView[] = "inspectorView";
inline constexpr char kInputSpace[] = "inputSpace";
inline constexpr char kInputStatus[] = "inputStatus";
inline constexpr char kPreviewStatus[] = "previewStatus";
inline constexpr char kFinishPreview[] = "finishPreview";

// Target colours.
inline constexpr char kTargetStatus[] = "targetStatus";
inline constexpr char kHueLayout[] = "hueLayout";
inline constexpr char kHueRange[] = "hueRange";
inline constexpr char kCorvaTargetHue[] = "corvaTargetHue";
inline constexpr char kHueCenterChip[] = "hueCenterChip";
inline constexpr char kHueCenter[] = "hueCenter";
inline constexpr char kHueWidth[] = "hueWidth";
inline constexpr char kHueFeather[] = "hueFeather";
inline constexpr char kHarmonyHalfWidth[] = "harmonyHalfWidth";
inline constexpr char kHarmonySpread[] = "harmonySpread";
inline constexpr char kSampleHue[] = "sampleHue";
inline constexpr char kShowAffectedColors[] = "showAffectedColors";

// Hue twist and fan.
inline constexpr char kMode[] = "mode";
inline constexpr char kCurveMode[] = "curveMode";
inline constexpr char kCurveStatus[] = "curveStatus";
inline constexpr char kInterpolation[] = "interpolation";
inline constexpr char kResponse[] = "response";
inline constexpr char kEditCurve[] = "editCurve";
inline constexpr char kTwistLow[] = "twistLow";
inline constexpr char kTwistHigh[] = "twistHigh";
inline constexpr char kFanLow[] = "fanLow";
inline constexpr char kFanHigh[] = "fanHigh";
inline constexpr char kPivot[] = "pivot";
inline constexpr char kLowAnchor[] = "lowAnchor";
inline constexpr char kHighAnchor[] = "highAnchor";
inline constexpr char kLowShape[] = "lowShape";
inline constexpr char kHighShape[] = "highShape";
inline constexpr char kChangeRange[] = "changeRange";

// Rollback and spiral.
inline constexpr char kCorvaEnabled[] = "corvaEnabled";
inline constexpr char kCorvaCurl[] = "corvaCurl";
inline constexpr char kCorvaFold[] = "corvaFold";
inline constexpr char kCorvaReturn[] = "corvaReturn";
inline constexpr char kCorvaSaturation[] = "corvaSaturation";
inline constexpr char kSmoothCorvaTurn[] = "smoothCorvaTurn";
inline constexpr char kProtectCorvaDisplayGamut[] = "protectCorvaDisplayGamut";
inline constexpr char kSpinCohesion[] = "spinCohesion";

// Colour protection.
inline constexpr char kPreserveSkinTones[] = "preserveSkinTones";
inline constexpr char kSkinToneWidth[] = "skinToneWidth";
inline constexpr char kSkinToneFeather[] = "skinToneFeather";
inline constexpr char kProtectCustomHue[] = "protectCustomHue";
inline constexpr char kProtectedHueChip[] = "protectedHueChip";
inline constexpr char kProtectedHueCenter[] = "protectedHueCenter";
inline constexpr char kProtectedHueWidth[] = "protectedHueWidth";
inline constexpr char kProtectedHueFeather[] = "protectedHueFeather";
inline constexpr char kSampleProtectedHue[] = "sampleProtectedHue";
inline constexpr char kPreserveHueOrder[] = "preserveHueOrder";

// Colour cleanup.
inline constexpr char kRangeDesaturationLow[] = "rangeDesaturationLow";
inline constexpr char kRangeDesaturationHigh[] = "rangeDesaturationHigh";
inline constexpr char kRangeDesaturationFeather[] = "rangeDesaturationFeather";
inline constexpr char kBrightnessRangeStatus[] = "brightnessRangeStatus";
inline constexpr char kEditBrightnessRange[] = "editBrightnessRange";

// Technical settings.
inline constexpr char kAlphaMode[] = "alphaMode";
inline constexpr char kPluginInfo[] = "pluginInfo";

// Every name above, for the test that each build describes the ones it uses.
// clang-format off
inline constexpr const char* kNamedParams[] = {
    kInspectorView, kInputSpace, kInputStatus, kPreviewStatus, kFinishPreview, kTargetStatus, kHueLayout,
    kHueRange, kCorvaTargetHue, kHueCenterChip, kHueCenter, kHueWidth, kHueFeather, kHarmonyHalfWidth,
    kHarmonySpread, kSampleHue, kShowAffectedColors, kMode, kCurveMode, kCurveStatus, kInterpolation,
    kResponse, kEditCurve, kTwistLow, kTwistHigh, kFanLow, kFanHigh, kPivot, kLowAnchor, kHighAnchor,
    kLowShape, kHighShape, kChangeRange, kCorvaEnabled, kCorvaCurl, kCorvaFold, kCorvaReturn,
    kCorvaSaturation, kSmoothCorvaTurn, kProtectCorvaDisplayGamut, kSpinCohesion, kPreserveSkinTones,
    kSkinToneWidth, kSkinToneFeather, kProtectCustomHue, kProtectedHueChip, kProtectedHueCenter,
    kProtectedHueWidth, kProtectedHueFeather, kSampleProtectedHue, kPreserveHueOrder, kRangeDesaturationLow,
    kRangeDesaturationHigh, kRangeDesaturationFeather, kBrightnessRangeStatus, kEditBrightnessRange,
    kAlphaMode, kPluginInfo};
// clang-format on

// Suffixes of a named hue range's parameters (hueBandParamName).
inline constexpr char kHueBandEnabled[] = "Enabled";
inline constexpr char kHueBandCenter[] = "Center";
inline constexpr char kHueBandChip[] = "Chip";
inline constexpr char kHueBandHalfWidth[] = "HalfWidth";
inline constexpr char kHueBandSample[] = "Sample";

}  // namespace param

// "hueBand" + band index + suffix (param::kHueBand...), e.g. hueBand0Enabled;
// indices are not padded.
std::string hueBandParamName(int bandIndex, const char* suffix);

// twistPoint0..twistPoint8, or fanPoint0..fanPoint8 for the fan curve.
std::string curvePointParamName(bool fanCurve, int pointIndex);

// Where point 0..8 sits on the saturation axis, then the curve's unit:
// "12.5% Twist (deg)", or with the added/removed response "-75% change Twist (deg)".
std::string curvePointLabel(bool fanCurve, int pointIndex, bool addedRemoved);

}  // namespace varnel
