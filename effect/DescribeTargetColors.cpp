// The Target Colors section: the hue layout, the selected hue or harmony
// anchor, and the eight named hue ranges.
#include <string>

#include "effect/DescribePages.h"
#include "effect/ParamNames.h"
#include "effect/TableDefinitions.h"

namespace varnel {
namespace {

void describeNamedRange(DescribeContext& context, int index) {
    const std::string name = kNamedHueRangeNames[index];
    const HueBand& band = context.defaults.namedHueRanges[index];
    const ParamPlace place = context.in(GroupNamedHueRanges);
    addBoolean(place, hueBandParamName(index, param::kHueBandEnabled), name,
               "Turn on this hue range to show its color, sampler, and width.", band.enabled);
    addHueChip(place, hueBandParamName(index, param::kHueBandChip), name + " Hue", band.center);
    addDouble(place, hueBandParamName(index, param::kHueBandCenter), name + " Center (deg)",
              "Move the center of this range around the Oklab hue wheel.", band.center, 0, 360, 0.1, 1);
    addDouble(place, hueBandParamName(index, param::kHueBandHalfWidth), name + " Width (±°)",
              "How many degrees of hue to include on either side of this range's center.", band.halfWidth, 1, 180, 0.1,
              1);
    addSampleButton(place, hueBandParamName(index, param::kHueBandSample), "Sample " + name + " Source (5x5)...");
}

void describeShowAffectedColors(DescribeContext& context) {
    const ParamPlace place = context.in(GroupHueSelection);
    OFX::BooleanParamDescriptor* param = place.desc.defineBooleanParam(param::kShowAffectedColors);
    param->setLabel("Show Affected Colors");
    param->setHint(
        "Show the selection in the viewer and video output. Protected and excluded colors fade to "
        "gray. Turn off before exporting the grade.");
    param->setParent(place.parent);
    param->setDefault(context.defaults.showAffectedColors);
    // A preview: it re-renders, but a reopened project starts without it and
    // switching it is no undo step.
    param->setAnimates(false);
    param->setIsPersistant(false);
    param->setEvaluateOnChange(true);
    param->setCanUndo(false);
    place.page.addChild(*param);
}

}  // namespace

void describeTargetColors(DescribeContext& context) {
    const bool hueTwist = context.build == EffectBuild::HueTwist;
    const Parameters& defaults = context.defaults;

    addGroup(context, GroupHueSelection, NoGroup);
    const ParamPlace place = context.in(GroupHueSelection);
    addStatusString(place, param::kTargetStatus, "Working On", "");
    describeShowAffectedColors(context);
    addChoice(place, param::kHueLayout, "Hue Layout",
              "Choose a single range, turn on specific named ranges, or rotate a color harmony around "
              "the anchor hue.",
              defaults.hueLayout,
              {"Single Hue Range", "Named Hue Ranges", "Complementary", "Analogous", "Split Complementary", "Triad"});
    if (hueTwist) {
        addChoice(place, param::kHueRange, "Apply Twist To",
                  "Choose All Hues or use the hue picked here. Fan always uses the selected hue range.",
                  defaults.hueRange, {"All Hues", "Selected Hue Range"});
    }
    addBoolean(place, param::kCorvaTargetHue, hueTwist ? "Limit Legacy Corva to Selected Hue" : "Selected Hue Only",
               "Apply the Corva adjustment only to the range shown below. Leave off to work on all hues.",
               defaults.corvaTargetHue);
    addHueChip(place, param::kHueCenterChip, "Selected Hue", defaults.hueCenter);
    addTableDoubles(context, GroupHueSelection, NoGroup);
    addSampleButton(place, param::kSampleHue, "Sample Source (5x5)...");

    addGroup(context, GroupNamedHueRanges, GroupHueSelection);
    for (int i = 0; i < kNamedHueRangeCount; ++i) describeNamedRange(context, i);
}

}  // namespace varnel
