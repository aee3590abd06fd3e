// Which parameters the inspector shows, enables and how it labels them, for
// the views, modes, layouts and switches that make a difference, in each
// build. Every case lists all the parameters it expects hidden; every other
// parameter must be shown and enabled (groups carry only the hidden flag),
// and every label is the defined one unless the case names another.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "effect/ParamNames.h"
#include "engine/Parameters.h"
#include "tests/controls/ControlsHost.h"

namespace varnel::test {

namespace param = varnel::param;

namespace {

using Names = std::set<std::string>;
using Labels = std::map<std::string, std::string>;
using varnel::EffectBuild;

// Returns the union of the given sets. Because the result is a set, a name listed in several parts
// appears once, so cases can combine overlapping groups freely.
Names join(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts) all.insert(part.begin(), part.end());
    return all;
}

// Adds four names for each listed band: chip, sample, center and half width. For example, {1, 2}
// gives eight names. The same band index may repeat without adding duplicates.
Names bandControls(std::initializer_list<int> bands) {
    Names names;
    for (int i : bands)
        for (const char* suffix :
             {param::kHueBandChip, param::kHueBandSample, param::kHueBandCenter, param::kHueBandHalfWidth})
            names.insert(hueBandParamName(i, suffix));
    return names;
}

// Covers band indices 0 through 7. Cases that show one band pass the other seven to bandControls
// instead.
Names allBandControls() { return bandControls({0, 1, 2, 3, 4, 5, 6, 7}); }

// Builds the enable switch names. Unlike the controls, their count comes from kNamedHueRangeCount
// rather than a fixed list.
Names bandSwitches() {
    Names names;
    for (int i = 0; i < kNamedHueRangeCount; ++i) names.insert(hueBandParamName(i, param::kHueBandEnabled));
    return names;
}

// The named ranges outside their layout: the group, the switches and the controls.
Names namedRangesHidden() { return join({{"namedHueRanges"}, bandSwitches(), allBandControls()}); }

// Skin tone sliders. A case hides them unless skin protection is on or animated, as
// ProtectionsSimple shows.
const Names kSkin = {param::kSkinToneWidth, param::kSkinToneFeather};
// Custom protected hue controls. They are shown only in cases that switch kProtectCustomHue on.
const Names kCustomHue = {param::kProtectedHueChip, param::kSampleProtectedHue, param::kProtectedHueCenter,
                          param::kProtectedHueWidth, param::kProtectedHueFeather};
// What only the Advanced view shows, whatever else is set.
const Names kTechnical = {param::kAlphaMode, "protection", "neutralFloor",    "neutralFeather", "shadowFloor",
                          "shadowFeather",   "advanced",   "saturationScale", "lightnessFloor"};
// Resolved input space and the selection preview off.
const Names kSimpleStatus = {param::kInputStatus};
// Preview status and finish controls. Every case in every build lists them as hidden.
const Names kPreview = {param::kPreviewStatus, param::kFinishPreview};
// Hue anchor controls. Cases hide them where no hue range is in use, and where named ranges or a
// non-targeted rollback supply the hues instead.
const Names kAnchor = {param::kHueCenterChip, param::kSampleHue, param::kHueCenter};

// Hue-twist build.
const Names kLegacy = {"corva",      param::kCorvaEnabled, param::kCorvaCurl,  param::kCorvaFold,
                       "corvaOnset", "corvaCrest",         param::kCorvaReturn};
// Refinements of the legacy curve. Every hue-twist case hides them except
// LegacyOnTargetedTwistAdvanced.
const Names kLegacyRefinements = {"curveRefinements", param::kCorvaSaturation, param::kSmoothCorvaTurn,
                                  param::kProtectCorvaDisplayGamut};
// Timing curve controls. Hue-twist cases hide the whole set in the Simple view. In the Advanced
// view they stay shown, except that the response-1 low/high case hides only pivot and anchors.
const Names kCurveShape = {"curveTiming",      param::kPivot,    param::kLowAnchor,
                           param::kHighAnchor, param::kLowShape, param::kHighShape};
// Low/high twist and fan controls. These are hidden in the cases that set kCurveMode to 1, where
// the nine points replace them.
const Names kLowHigh = {"twoSided", param::kTwistLow, param::kTwistHigh, param::kFanLow, param::kFanHigh};

// Builds curve point names. fanCurve false gives the twist points and true gives the fan points,
// matching the labels twistFanLabels assigns to each.
Names points(bool fanCurve, std::initializer_list<int> indices) {
    Names names;
    for (int j : indices) names.insert(curvePointParamName(fanCurve, j));
    return names;
}
// The nine points of one curve, indices 0 through 8.
Names allPoints(bool fanCurve) { return points(fanCurve, {0, 1, 2, 3, 4, 5, 6, 7, 8}); }
// Everything the nine-point layout adds: interpolation, both point groups and all 18 points. This
// is the hidden set whenever kCurveMode stays at its default.
Names ninePointsHidden() {
    return join({{param::kInterpolation, "twistPoints", "fanPoints"}, allPoints(false), allPoints(true)});
}

// Rollback and spiral builds (the refinements group's name differs).
Names rollbackRefinements(EffectBuild build) {
    // The spiral build names its refinements group "spinRefinements". Every other build uses
    // "curveRefinements"; the three member sliders are the same.
    return {build == EffectBuild::Spiral ? "spinRefinements" : "curveRefinements", param::kCorvaSaturation,
            param::kSmoothCorvaTurn, param::kProtectCorvaDisplayGamut};
}
// The shape group stays hidden in every build: its sliders sit in the rollback group.
Names shapeGroup(EffectBuild build) {
    // Spiral gets "spinShape". Hue-twist and every other build get "corvaShape".
    return {build == EffectBuild::HueTwist ? "corvaShape" : build == EffectBuild::Spiral ? "spinShape" : "corvaShape"};
}

// Labels of the hue-twist curve controls, which follow the response.
Labels twistFanLabels(bool addedRemoved) {
    // Input positions in 12.5% steps for points 0 through 8. For example, j = 2 reads "25%".
    static const char* kInput[9] = {"0%", "12.5%", "25%", "37.5%", "50%", "62.5%", "75%", "87.5%", "100%"};
    // Change positions in 25% steps, centred on point 4 at "0% change". For example, j = 2 reads
    // "-50% change", so that label becomes "-50% change Twist (deg)".
    static const char* kChange[9] = {"-100% change", "-75% change", "-50% change", "-25% change", "0% change",
                                     "+25% change",  "+50% change", "+75% change", "+100% change"};
    Labels labels;
    for (int j = 0; j < 9; ++j) {
        // The response switch chooses which of the two position tables prefixes both curves'
        // labels for the same j.
        const std::string position = addedRemoved ? kChange[j] : kInput[j];
        labels[curvePointParamName(false, j)] = position + " Twist (deg)";
        labels[curvePointParamName(true, j)] = position + " Fan (%)";
    }
    // The four low/high sliders are renamed as well. With the added/removed response they speak of
    // saturation falling or rising instead of muted or vivid colour.
    labels[param::kTwistLow] = addedRemoved ? "Twist as Saturation Falls (deg)" : "Muted Color Twist (deg)";
    labels[param::kTwistHigh] = addedRemoved ? "Twist as Saturation Rises (deg)" : "Vivid Color Twist (deg)";
    labels[param::kFanLow] = addedRemoved ? "Fan as Saturation Falls (%)" : "Muted Color Fan (%)";
    labels[param::kFanHigh] = addedRemoved ? "Fan as Saturation Rises (%)" : "Vivid Color Fan (%)";
    return labels;
}

// Takes the labels by value and returns a copy with the chip and hue center labels set. This lets
// one label map serve several cases with different anchor wording, such as "Fan Hue" or "Anchor
// Color".
Labels with(Labels labels, const std::string& chip, const std::string& hueCenter) {
    labels[param::kHueCenterChip] = chip;
    labels[param::kHueCenter] = hueCenter;
    return labels;
}

// One expectation. setup may be null for the defaults. hidden must hold every hidden parameter.
// labels holds only overrides, and every other label is checked against the definition.
struct VisibilityCase {
    const char* name;
    EffectBuild build;
    std::function<void(ControlsHost&)> setup;  // silent changes; the test then notifies a driver
    Names hidden;
    Labels labels;
};

// Two keys, both false, leave the switch off at every time but animated. The cases then expect the
// controls it governs to stay shown, for example band 5 in NamedRangesAdvanced.
void animateSwitchOff(ControlsHost& h, const std::string& name) {
    h.param(name).setKey(0.0, false);
    h.param(name).setKey(20.0, false);
}

// Built once into a function-local static. allCases copies from it for every instantiation.
const std::vector<VisibilityCase>& hueTwistCases() {
    static const std::vector<VisibilityCase> kCases = {
        {"DefaultsSimple", EffectBuild::HueTwist, nullptr,
         join({kLegacy,
               kLegacyRefinements,
               {param::kCorvaTargetHue, "corvaShape"},
               kCurveShape,
               ninePointsHidden(),
               namedRangesHidden(),
               kSkin,
               kCustomHue,
               kTechnical,
               kSimpleStatus,
               kPreview,
               {param::kCurveStatus, param::kPreserveHueOrder, param::kHarmonyHalfWidth, param::kHarmonySpread,
                param::kHueFeather, param::kChangeRange}}),
         with(twistFanLabels(false), "Fan Hue", "Hue Angle (deg)")},
        {"SelectedRangeSimple", EffectBuild::HueTwist, [](ControlsHost& h) { h.setSilently(param::kHueRange, 1); },
         join({kLegacy,
               kLegacyRefinements,
               {param::kCorvaTargetHue, "corvaShape"},
               kCurveShape,
               ninePointsHidden(),
               namedRangesHidden(),
               kSkin,
               kCustomHue,
               kTechnical,
               kSimpleStatus,
               kPreview,
               {param::kCurveStatus, param::kPreserveHueOrder, param::kHarmonyHalfWidth, param::kHarmonySpread,
                param::kChangeRange}}),
         with(twistFanLabels(false), "Selected Hue", "Hue Angle (deg)")},
        {"DefaultsAdvanced", EffectBuild::HueTwist, [](ControlsHost& h) { h.setSilently(param::kInspectorView, 1); },
         // No hue limit, skin or custom hue: the hue order switch stays hidden.
         join({kLegacy,
               kLegacyRefinements,
               {param::kCorvaTargetHue, "corvaShape"},
               ninePointsHidden(),
               namedRangesHidden(),
               kSkin,
               kCustomHue,
               kPreview,
               {param::kCurveStatus, param::kPreserveHueOrder, param::kHarmonyHalfWidth, param::kHarmonySpread,
                param::kHueFeather, param::kChangeRange}}),
         with(twistFanLabels(false), "Fan Hue", "Hue Angle (deg)")},
        {"FanSimple", EffectBuild::HueTwist, [](ControlsHost& h) { h.setSilently(param::kMode, 1); },
         join({kLegacy,
               kLegacyRefinements,
               {param::kCorvaTargetHue, "corvaShape"},
               kCurveShape,
               ninePointsHidden(),
               namedRangesHidden(),
               kSkin,
               kCustomHue,
               kTechnical,
               kSimpleStatus,
               kPreview,
               {param::kCurveStatus, param::kPreserveHueOrder, param::kHarmonyHalfWidth, param::kHarmonySpread,
                param::kHueFeather, param::kChangeRange, param::kHueRange, param::kTwistLow, param::kTwistHigh}}),
         with(twistFanLabels(false), "Selected Hue", "Hue Angle (deg)")},
        {"TwistAllHuesSimple", EffectBuild::HueTwist, [](ControlsHost& h) { h.setSilently(param::kMode, 0); },
         // Nothing uses a hue range: no anchor, no width, no target text.
         join({kLegacy,
               kLegacyRefinements,
               {param::kCorvaTargetHue, "corvaShape"},
               kCurveShape,
               ninePointsHidden(),
               namedRangesHidden(),
               kSkin,
               kCustomHue,
               kTechnical,
               kSimpleStatus,
               kPreview,
               kAnchor,
               {param::kCurveStatus, param::kPreserveHueOrder, param::kHueWidth, param::kHarmonyHalfWidth,
                param::kHarmonySpread, param::kHueFeather, param::kChangeRange, param::kFanLow, param::kFanHigh,
                param::kTargetStatus}}),
         with(twistFanLabels(false), "Selected Hue", "Hue Angle (deg)")},
        {"NinePointsAddedRemovedAdvanced", EffectBuild::HueTwist,
         [](ControlsHost& h) {
             // Advanced view with kCurveMode 1 and kResponse 1. The nine points become visible
             // with change labels, and the low/high set disappears.
             h.setSilently(param::kInspectorView, 1);
             h.setSilently(param::kCurveMode, 1);
             h.setSilently(param::kResponse, 1);
         },
         // Point 4 is 0% change on both curves.
         join({kLegacy,
               kLegacyRefinements,
               {param::kCorvaTargetHue, "corvaShape"},
               kCurveShape,
               kLowHigh,
               namedRangesHidden(),
               kSkin,
               kCustomHue,
               kPreview,
               points(false, {4}),
               points(true, {4}),
               {param::kCurveStatus, param::kPreserveHueOrder, param::kHarmonyHalfWidth, param::kHarmonySpread,
                param::kHueFeather}}),
         with(twistFanLabels(true), "Fan Hue", "Hue Angle (deg)")},
        {"NinePointsTwistSimple", EffectBuild::HueTwist,
         [](ControlsHost& h) {
             // Nine points in the Simple view with mode 0. Only the twist points show; the fan
             // group and its nine points stay hidden, as do the anchor and width.
             h.setSilently(param::kCurveMode, 1);
             h.setSilently(param::kMode, 0);
         },
         join({kLegacy,
               kLegacyRefinements,
               {param::kCorvaTargetHue, "corvaShape"},
               kCurveShape,
               kLowHigh,
               {"fanPoints"},
               allPoints(true),
               namedRangesHidden(),
               kSkin,
               kCustomHue,
               kTechnical,
               kSimpleStatus,
               kPreview,
               kAnchor,
               {param::kCurveStatus, param::kPreserveHueOrder, param::kHueWidth, param::kHarmonyHalfWidth,
                param::kHarmonySpread, param::kHueFeather, param::kChangeRange, param::kTargetStatus}}),
         with(twistFanLabels(false), "Selected Hue", "Hue Angle (deg)")},
        {"AddedRemovedLowHighAdvanced", EffectBuild::HueTwist,
         [](ControlsHost& h) {
             // Response 1 without nine points. The low/high sliders take their saturation labels
             // and kChangeRange shows, while pivot and both anchors stay hidden.
             h.setSilently(param::kInspectorView, 1);
             h.setSilently(param::kResponse, 1);
         },
         join({kLegacy,
               kLegacyRefinements,
               {param::kCorvaTargetHue, "corvaShape"},
               ninePointsHidden(),
               namedRangesHidden(),
               kSkin,
               kCustomHue,
               kPreview,
               {param::kPivot, param::kLowAnchor, param::kHighAnchor},
               {param::kCurveStatus, param::kPreserveHueOrder, param::kHarmonyHalfWidth, param::kHarmonySpread,
                param::kHueFeather}}),
         with(twistFanLabels(true), "Fan Hue", "Hue Angle (deg)")},
        {"NamedRangesAdvanced", EffectBuild::HueTwist,
         [](ControlsHost& h) {
             // Named range layout in the Advanced view. The named range groups and switches show,
             // and band controls show only for band 0 (switched on) and band 5 (animated), so
             // bands 1–4, 6 and 7 stay hidden.
             h.setSilently(param::kInspectorView, 1);
             h.setSilently(param::kHueLayout, 1);
             h.setSilently(hueBandParamName(0, param::kHueBandEnabled), true);
             animateSwitchOff(h, hueBandParamName(5, param::kHueBandEnabled));  // off now, but animated
         },
         join({kLegacy,
               kLegacyRefinements,
               {param::kCorvaTargetHue, "corvaShape"},
               ninePointsHidden(),
               bandControls({1, 2, 3, 4, 6, 7}),
               kSkin,
               kCustomHue,
               kPreview,
               kAnchor,
               {param::kCurveStatus, param::kHueRange, param::kHueWidth, param::kHarmonyHalfWidth,
                param::kHarmonySpread, param::kChangeRange}}),
         with(twistFanLabels(false), "Fan Hue", "Hue Angle (deg)")},
        {"AnalogousSimple", EffectBuild::HueTwist, [](ControlsHost& h) { h.setSilently(param::kHueLayout, 3); },
         join({kLegacy,
               kLegacyRefinements,
               {param::kCorvaTargetHue, "corvaShape"},
               kCurveShape,
               ninePointsHidden(),
               namedRangesHidden(),
               kSkin,
               kCustomHue,
               kTechnical,
               kSimpleStatus,
               kPreview,
               {param::kCurveStatus, param::kPreserveHueOrder, param::kHueRange, param::kHueWidth,
                param::kChangeRange}}),
         with(twistFanLabels(false), "Anchor Color", "Anchor Hue (deg)")},
        {"TriadSimple", EffectBuild::HueTwist, [](ControlsHost& h) { h.setSilently(param::kHueLayout, 5); },
         join({kLegacy,
               kLegacyRefinements,
               {param::kCorvaTargetHue, "corvaShape"},
               kCurveShape,
               ninePointsHidden(),
               namedRangesHidden(),
               kSkin,
               kCustomHue,
               kTechnical,
               kSimpleStatus,
               kPreview,
               {param::kCurveStatus, param::kPreserveHueOrder, param::kHueRange, param::kHueWidth,
                param::kHarmonySpread, param::kChangeRange}}),
         with(twistFanLabels(false), "Anchor Color", "Anchor Hue (deg)")},
        {"SplitComplementaryAdvanced", EffectBuild::HueTwist,
         [](ControlsHost& h) {
             // Layout 4 in the Advanced view. Spread and half width show, and the chip and center
             // take the anchor labels.
             h.setSilently(param::kInspectorView, 1);
             h.setSilently(param::kHueLayout, 4);
         },
         join({kLegacy,
               kLegacyRefinements,
               {param::kCorvaTargetHue, "corvaShape"},
               ninePointsHidden(),
               namedRangesHidden(),
               kSkin,
               kCustomHue,
               kPreview,
               {param::kCurveStatus, param::kHueRange, param::kHueWidth, param::kChangeRange}}),
         with(twistFanLabels(false), "Anchor Color", "Anchor Hue (deg)")},
        {"LegacyOnTargetedTwistAdvanced", EffectBuild::HueTwist,
         [](ControlsHost& h) {
             // Legacy switched on and targeted with mode 0. The legacy group and its refinements
             // show, leaving only the shape group, fan sliders and layout extras hidden.
             h.setSilently(param::kInspectorView, 1);
             h.setSilently(param::kMode, 0);
             h.setSilently(param::kCorvaEnabled, true);
             h.setSilently(param::kCorvaTargetHue, true);
         },
         join({{"corvaShape"},
               ninePointsHidden(),
               namedRangesHidden(),
               kSkin,
               kCustomHue,
               kPreview,
               {param::kCurveStatus, param::kFanLow, param::kFanHigh, param::kHarmonyHalfWidth, param::kHarmonySpread,
                param::kChangeRange}}),
         with(twistFanLabels(false), "Selected Hue", "Hue Angle (deg)")},
        {"LegacyAnimatedSimple", EffectBuild::HueTwist,
         [](ControlsHost& h) { animateSwitchOff(h, param::kCorvaEnabled); },
         join({kLegacyRefinements,
               {"corvaShape"},
               kCurveShape,
               ninePointsHidden(),
               namedRangesHidden(),
               kSkin,
               kCustomHue,
               kTechnical,
               kSimpleStatus,
               kPreview,
               {param::kCurveStatus, param::kPreserveHueOrder, param::kHarmonyHalfWidth, param::kHarmonySpread,
                param::kHueFeather, param::kChangeRange}}),
         with(twistFanLabels(false), "Fan Hue", "Hue Angle (deg)")},
        {"ProtectionsSimple", EffectBuild::HueTwist,
         [](ControlsHost& h) {
             // Skin protection animated off still shows the skin sliders. Custom hue on shows its
             // five controls, so neither kSkin nor kCustomHue is in this case's hidden set.
             animateSwitchOff(h, param::kPreserveSkinTones);
             h.setSilently(param::kProtectCustomHue, true);
         },
         join({kLegacy,
               kLegacyRefinements,
               {param::kCorvaTargetHue, "corvaShape"},
               kCurveShape,
               ninePointsHidden(),
               namedRangesHidden(),
               kTechnical,
               kSimpleStatus,
               kPreview,
               {param::kCurveStatus, param::kPreserveHueOrder, param::kHarmonyHalfWidth, param::kHarmonySpread,
                param::kHueFeather, param::kChangeRange}}),
         with(twistFanLabels(false), "Fan Hue", "Hue Angle (deg)")},
        {"ProtectionsTwistAllHuesAdvanced", EffectBuild::HueTwist,
         [](ControlsHost& h) {
             h.setSilently(param::kInspectorView, 1);
             h.setSilently(param::kMode, 0);
             h.setSilently(param::kPreserveSkinTones, true);
         },
         // A protection alone makes the hue order switch and the target text useful.
         join({kLegacy,
               kLegacyRefinements,
               {param::kCorvaTargetHue, "corvaShape"},
               ninePointsHidden(),
               namedRangesHidden(),
               kCustomHue,
               kPreview,
               kAnchor,
               {param::kCurveStatus, param::kHueWidth, param::kHarmonyHalfWidth, param::kHarmonySpread,
                param::kHueFeather, param::kChangeRange, param::kFanLow, param::kFanHigh}}),
         with(twistFanLabels(false), "Selected Hue", "Hue Angle (deg)")},
    };
    // Returns the static list built on the first call.
    return kCases;
}

// Hidden in every rollback and spiral case: the build's shape group, the preview pair and the
// curve status.
Names rollbackCommonHidden(EffectBuild build) { return join({shapeGroup(build), kPreview, {param::kCurveStatus}}); }

const std::vector<VisibilityCase>& rollbackCases() {
    // An immediately invoked lambda fills the static once. Rollback and Spiral share the same case
    // names; caseName prefixes the build so each instantiated test name stays distinct.
    static const std::vector<VisibilityCase> kCases = [] {
        std::vector<VisibilityCase> all;
        for (EffectBuild build : {EffectBuild::Rollback, EffectBuild::Spiral}) {
            // In these cases the spiral build differs in the refinements group name, the cohesion
            // detail, the curve status label and two extra cases.
            const bool spiral = build == EffectBuild::Spiral;
            // The spiral build offers the cohesion amount always; its hue and
            // width in the Advanced view or once the amount acts.
            const Names cohesionDetail = spiral ? Names{"spinCohesionHue", "spinCohesionWidth"} : Names{};
            // Only the spiral build overrides the curve status label. The rollback build keeps the
            // defined one.
            const Labels labelsOf = spiral ? Labels{{param::kCurveStatus, "Check Curve Settings"}} : Labels{};
            // Defaults in the Simple view. The technical set, refinements, anchor, width and
            // target text all stay hidden.
            all.push_back({"DefaultsSimple", build, nullptr,
                           join({rollbackCommonHidden(build),
                                 rollbackRefinements(build),
                                 namedRangesHidden(),
                                 kSkin,
                                 kCustomHue,
                                 kTechnical,
                                 kSimpleStatus,
                                 kAnchor,
                                 cohesionDetail,
                                 {param::kPreserveHueOrder, param::kHueWidth, param::kHarmonyHalfWidth,
                                  param::kHarmonySpread, param::kHueFeather, param::kTargetStatus}}),
                           with(labelsOf, "Selected Hue", "Hue Angle (deg)")});
            // In the Advanced view, technical controls and refinements show. The cohesion detail
            // shows in the spiral build because the view alone reveals it.
            all.push_back(
                {"DefaultsAdvanced", build, [](ControlsHost& h) { h.setSilently(param::kInspectorView, 1); },
                 // The hue order switch needs a hue limit or protection, except in the spiral build.
                 join({rollbackCommonHidden(build),
                       namedRangesHidden(),
                       kSkin,
                       kCustomHue,
                       kAnchor,
                       spiral ? Names{} : Names{param::kPreserveHueOrder},
                       {param::kHueWidth, param::kHarmonyHalfWidth, param::kHarmonySpread, param::kHueFeather}}),
                 with(labelsOf, "Selected Hue", "Hue Angle (deg)")});
            // Targeting a hue shows the anchor, width, feather and target text. The order switch
            // and harmony controls stay hidden.
            all.push_back({"SelectedHueSimple", build,
                           [](ControlsHost& h) { h.setSilently(param::kCorvaTargetHue, true); },
                           join({rollbackCommonHidden(build),
                                 rollbackRefinements(build),
                                 namedRangesHidden(),
                                 kSkin,
                                 kCustomHue,
                                 kTechnical,
                                 kSimpleStatus,
                                 cohesionDetail,
                                 {param::kPreserveHueOrder, param::kHarmonyHalfWidth, param::kHarmonySpread}}),
                           with(labelsOf, "Selected Hue", "Hue Angle (deg)")});
            // Layout 2 hides the target switch and the width. It shows the half width and switches
            // the anchor labels.
            all.push_back(
                {"ComplementarySimple", build, [](ControlsHost& h) { h.setSilently(param::kHueLayout, 2); },
                 join({rollbackCommonHidden(build),
                       rollbackRefinements(build),
                       namedRangesHidden(),
                       kSkin,
                       kCustomHue,
                       kTechnical,
                       kSimpleStatus,
                       cohesionDetail,
                       {param::kPreserveHueOrder, param::kCorvaTargetHue, param::kHueWidth, param::kHarmonySpread}}),
                 with(labelsOf, "Anchor Color", "Anchor Hue (deg)")});
            // Named ranges with band 3 on. Only band 3's controls show, and the target switch and
            // the width are hidden.
            all.push_back(
                {"NamedRangeAdvanced", build,
                 [](ControlsHost& h) {
                     h.setSilently(param::kInspectorView, 1);
                     h.setSilently(param::kHueLayout, 1);
                     h.setSilently(hueBandParamName(3, param::kHueBandEnabled), true);
                 },
                 join({rollbackCommonHidden(build),
                       bandControls({0, 1, 2, 4, 5, 6, 7}),
                       kSkin,
                       kCustomHue,
                       kAnchor,
                       {param::kCorvaTargetHue, param::kHueWidth, param::kHarmonyHalfWidth, param::kHarmonySpread}}),
                 with(labelsOf, "Selected Hue", "Hue Angle (deg)")});
            // Custom hue protection shows its controls. The hue order switch stays hidden in both
            // builds here.
            all.push_back({"CustomHueSimple", build,
                           [](ControlsHost& h) { h.setSilently(param::kProtectCustomHue, true); },
                           join({rollbackCommonHidden(build),
                                 rollbackRefinements(build),
                                 namedRangesHidden(),
                                 kSkin,
                                 kTechnical,
                                 kSimpleStatus,
                                 kAnchor,
                                 cohesionDetail,
                                 {param::kPreserveHueOrder, param::kHueWidth, param::kHarmonyHalfWidth,
                                  param::kHarmonySpread, param::kHueFeather}}),
                           with(labelsOf, "Selected Hue", "Hue Angle (deg)")});
            // The rollback build stops here. The two cohesion cases apply only to the spiral
            // build.
            if (!spiral) continue;
            // A nonzero cohesion amount shows the cohesion hue and width in the Simple view, so
            // cohesionDetail is left out of hidden.
            all.push_back({"CohesionAmountSimple", build,
                           [](ControlsHost& h) { h.setSilently(param::kSpinCohesion, 20.0); },
                           join({rollbackCommonHidden(build),
                                 rollbackRefinements(build),
                                 namedRangesHidden(),
                                 kSkin,
                                 kCustomHue,
                                 kTechnical,
                                 kSimpleStatus,
                                 kAnchor,
                                 {param::kPreserveHueOrder, param::kHueWidth, param::kHarmonyHalfWidth,
                                  param::kHarmonySpread, param::kHueFeather, param::kTargetStatus}}),
                           with(labelsOf, "Selected Hue", "Hue Angle (deg)")});
            // Cohesion zero at the first key but animated. The expected set still shows its hue
            // and width.
            all.push_back({"CohesionAnimatedAtZeroSimple", build,
                           [](ControlsHost& h) {
                               // Keys at times 0 and 10 with values 0 and 30.
                               h.param(param::kSpinCohesion).setKey(0.0, 0.0);
                               h.param(param::kSpinCohesion).setKey(10.0, 30.0);
                           },
                           join({rollbackCommonHidden(build),
                                 rollbackRefinements(build),
                                 namedRangesHidden(),
                                 kSkin,
                                 kCustomHue,
                                 kTechnical,
                                 kSimpleStatus,
                                 kAnchor,
                                 {param::kPreserveHueOrder, param::kHueWidth, param::kHarmonyHalfWidth,
                                  param::kHarmonySpread, param::kHueFeather, param::kTargetStatus}}),
                           with(labelsOf, "Selected Hue", "Hue Angle (deg)")});
        }
        // Six rollback cases plus eight spiral cases.
        return all;
    }();
    return kCases;
}

// Returns a copy: the hue-twist cases first, then rollback and spiral in build order. Both suites
// filter or name from this list.
std::vector<VisibilityCase> allCases() {
    std::vector<VisibilityCase> all = hueTwistCases();
    for (const VisibilityCase& c : rollbackCases()) all.push_back(c);
    return all;
}

// Looks up the inspector build description. An EffectBuild with no entry in inspectorBuilds throws
// std::logic_error, which fails the test.
const InspectorBuild& buildOf(EffectBuild build) {
    for (const InspectorBuild& b : inspectorBuilds())
        if (b.build == build) return b;
    throw std::logic_error("unknown build");
}

// Every parameter's label, enabled and hidden state against the case.
void expectInspectorState(ControlsHost& h, const VisibilityCase& c) {
    // Every listed hidden name must exist in the build. Otherwise a misspelt or foreign name would
    // pass unnoticed, since the loop below visits only the instance's own parameters.
    for (const std::string& name : c.hidden) EXPECT_TRUE(h.has(name)) << name << " is not a parameter of the build";
    // Visits every parameter of the instance, so anything not listed in hidden is checked for
    // being shown and enabled.
    for (const std::string& name : h.instance().paramNames()) {
        const host::Param& p = h.param(name);
        const bool hidden = c.hidden.count(name) > 0;
        EXPECT_EQ(p.secret(), hidden) << name << (hidden ? " should be hidden" : " should be shown");
        // Groups and pages keep enabled true even when hidden. Any other parameter must be enabled
        // exactly when it is shown.
        const bool isGroup = p.type() == kOfxParamTypeGroup || p.type() == kOfxParamTypePage;
        EXPECT_EQ(p.enabled(), isGroup || !hidden) << name << " enabled";
        const auto label = c.labels.find(name);
        // Without an override in the case, the expected label is the one in the parameter's
        // definition. Labels changed by an earlier refresh must therefore be restored.
        const std::string expected = label != c.labels.end() ? label->second : h.definition(name).label();
        EXPECT_EQ(p.label(), expected) << name << " label";
    }
}

// Setup changes values silently. The single notification on the view parameter, with a user-edited
// reason, then triggers the refresh being tested.
void applyCase(ControlsHost& h, const VisibilityCase& c) {
    if (c.setup) c.setup(h);
    // Any driving parameter's change recomputes everything.
    ASSERT_EQ(h.notify(param::kInspectorView, kOfxChangeUserEdited), kOfxStatOK);
}

// Parameterized over VisibilityCase. Each instantiated case runs on a fresh host.
class Visibility : public testing::TestWithParam<VisibilityCase> {};

// A fresh host per case, so only this case's settings can shape the result.
TEST_P(Visibility, MatchesTheSettings) {
    const VisibilityCase& c = GetParam();
    ControlsHost h(buildOf(c.build));
    // Marks before setup and the notification, so every later parameter write is recorded and
    // checked below.
    h.mark();
    applyCase(h, c);
    expectInspectorState(h, c);
    // Only user-interface properties change: no value is written but status texts.
    for (const host::ParamWrite& w : h.writesSinceMark())
        EXPECT_TRUE(w.param == param::kInputStatus || w.param == param::kTargetStatus || w.param == param::kCurveStatus)
            << w.param << " written";
    // The host records calls it treats as misuse. Any recorded misuse fails the case and prints
    // the report.
    EXPECT_TRUE(h.host().misuses().empty()) << h.host().misuseReport();
}

// Build name, underscore and case name, for example the build's name followed by
// "_DefaultsSimple".
std::string caseName(const testing::TestParamInfo<VisibilityCase>& info) {
    return buildName(buildOf(info.param.build)) + "_" + info.param.name;
}

// One test per case from allCases, named by caseName.
INSTANTIATE_TEST_SUITE_P(Cases, Visibility, testing::ValuesIn(allCases()), caseName);

// The same cases one after another on one instance: each refresh sets every
// property it manages, whatever the previous settings showed.
class VisibilityInSequence : public testing::TestWithParam<InspectorBuild> {};

// Runs one build's cases on a single host instance. Passing shows that each refresh resets what
// the previous case changed.
TEST_P(VisibilityInSequence, DependsOnlyOnTheCurrentSettings) {
    // The host is created once and reused for every case in the loop.
    ControlsHost h(GetParam());
    std::vector<VisibilityCase> cases;
    for (const VisibilityCase& c : allCases())
        if (c.build == GetParam().build) cases.push_back(c);
    // Reversed so the defaults cases run last, after settings that hide or relabel the most. This
    // catches any property a refresh fails to restore.
    std::reverse(cases.begin(), cases.end());
    for (const VisibilityCase& c : cases) {
        // Back to the defined values, without keys, before the next case.
        for (const std::string& name : h.instance().paramNames()) {
            host::Param& p = h.param(name);
            // String parameters and those whose value kind is None are left as they are. Every
            // other parameter loses its keys and returns to its default, so animated switches from
            // an earlier case do not carry over.
            if (p.type() == kOfxParamTypeString || p.info().kind == host::ValueKind::None) continue;
            p.clearKeys();
            p.setValue(p.defaultValue());
        }
        // All cases share one test. The trace names the failing case in every failure message.
        SCOPED_TRACE(c.name);
        // Setup and notification run against the reset values, and the state check then holds each
        // case to its own hidden list.
        applyCase(h, c);
        expectInspectorState(h, c);
    }
}

// One sequence test per inspector build, named by buildName.
INSTANTIATE_TEST_SUITE_P(Builds, VisibilityInSequence, testing::ValuesIn(inspectorBuilds()),
                         [](const testing::TestParamInfo<InspectorBuild>& info) { return buildName(info.param); });

}  // namespace
}  // namespace varnel::test
