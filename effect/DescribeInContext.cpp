// Describe-in-context: the two clips, then every parameter under the one
// page Controls, in a fixed order. Parameter names, types and defaults are
// what the host saves in its projects.
#include "effect/DescribeInContext.h"

#include "effect/DescribeDefaults.h"
#include "effect/DescribePages.h"
#include "effect/ParamNames.h"
#include "effect/PluginIdentity.h"
#include "effect/TableDefinitions.h"

namespace varnel {
namespace {

void describeClips(OFX::ImageEffectDescriptor& desc) {
    OFX::ClipDescriptor* source = desc.defineClip("Source");
    source->addSupportedComponent(OFX::ePixelComponentRGBA);
    source->setSupportsTiles(true);
    source->setTemporalClipAccess(false);
    OFX::ClipDescriptor* output = desc.defineClip("Output");
    output->addSupportedComponent(OFX::ePixelComponentRGBA);
    output->setSupportsTiles(true);
}

void describeEffectSetup(DescribeContext& context) {
    addGroup(context, GroupMain, NoGroup);
    const ParamPlace place = context.in(GroupMain);
    addChoice(place, param::kInspectorView, "Inspector View",
              "Simple shows everyday controls, including hue swatches and numeric curve editing. Advanced "
              "adds curve shaping, refinements, and technical settings. Switching views keeps the same grade.",
              0, {"Simple", "Advanced"});
    // Options 0..9 are the ColorSpaceKind values; the last takes the host's tag.
    addChoice(place, param::kInputSpace, "Input Color Space",
              "Match the signal entering this node. The result uses the same color space and gamma. Auto "
              "uses a supported host tag and passes the image through if the tag is missing or unknown.",
              context.defaults.inputSpace,
              {"DaVinci Wide Gamut / Intermediate", "Rec.709 / Gamma 2.4", "Linear Rec.709", "sRGB",
               "Rec.709 / Gamma 2.2", "ACEScct", "ACEScg", "Display P3", "Linear Rec.2020", "Rec.2020 / Gamma 2.4",
               "Auto (Host Tag)"});
    addStatusString(place, param::kInputStatus, "Color Space Status", "");
    addTableDoubles(context, GroupMain, NoGroup);
    addStatusString(place, param::kPreviewStatus, "Selection Preview ON", "");
    OFX::PushButtonParamDescriptor* finish = place.desc.definePushButtonParam(param::kFinishPreview);
    finish->setLabel("Finish Selection Preview");
    finish->setHint("Turn off Show Affected Colors and return to the graded image.");
    finish->setParent(place.parent);
    place.page.addChild(*finish);
}

bool feedsPreserveLuminance(const DoubleParamSpec& row) { return row.field == &Parameters::preserveLuminance; }

void describeProtectColors(DescribeContext& context) {
    const Parameters& defaults = context.defaults;
    addGroup(context, GroupColorProtection, NoGroup);
    const ParamPlace place = context.in(GroupColorProtection);
    addBoolean(place, param::kPreserveSkinTones, "Preserve Skin Tones",
               "Protect skin-tone colors from this effect. Other objects in the same hue range are protected too.",
               defaults.preserveSkinTones);
    addDouble(place, param::kSkinToneWidth, "Skin Tone Width per Side (deg)",
              "Widen to protect more hues around the center of the skin-tone range.",
              shownFromField(defaults.skinToneWidth, kSkinToneWidthScale), 1, 90, 1, 1);
    addDouble(place, param::kSkinToneFeather, "Skin Tone Feather (%)",
              "Set how much of the protected range fades out. At 0% the edge is hard.",
              shownFromFieldExact(defaults.skinToneFeather, kSkinToneFeatherScale), 0, 100, 1, 1);
    addBoolean(place, param::kProtectCustomHue, "Preserve Custom Hue",
               "Protect a hue of your choice from this effect. Pick the protected hue and set its width and feather.",
               defaults.protectCustomHue);
    addHueChip(place, param::kProtectedHueChip, "Protected Hue", defaults.protectedHueCenter);

    // The luminance slider follows the sampler although its row sits among
    // the protected-hue rows.
    const DoubleParamTable table = doubleParamTable(context.build);
    for (const DoubleParamSpec& row : table) {
        if (row.group == GroupColorProtection && !feedsPreserveLuminance(row)) {
            addTableDouble(context, row, GroupColorProtection);
        }
    }
    addSampleButton(place, param::kSampleProtectedHue, "Sample Protected Source (5x5)...");
    for (const DoubleParamSpec& row : table) {
        if (feedsPreserveLuminance(row)) addTableDouble(context, row, GroupColorProtection);
    }
    if (context.build == EffectBuild::HueTwist) describePreserveHueOrder(context, GroupColorProtection);
}

void describeColorCleanup(DescribeContext& context) {
    addGroup(context, GroupColorCleanup, NoGroup);
    for (int group : {GroupCleanWhites, GroupCleanBlacks, GroupRangeDesaturation}) {
        addGroup(context, group, GroupColorCleanup);
        addTableDoubles(context, group, NoGroup);
    }
    const ParamPlace place = context.in(GroupRangeDesaturation);
    addStatusString(place, param::kBrightnessRangeStatus, "Effective Range", "");
    OFX::PushButtonParamDescriptor* edit = place.desc.definePushButtonParam(param::kEditBrightnessRange);
    edit->setLabel("Edit Brightness Range...");
    edit->setHint(
        "Optional: open a separate range editor and drag the dark and bright handles on one slider. The "
        "numeric controls above edit the same range and feather. Apply saves edits; Cancel keeps the "
        "current settings.");
    edit->setParent(place.parent);
    place.page.addChild(*edit);
}

void describeTechnicalSettings(DescribeContext& context) {
    addGroup(context, GroupAdvanced, NoGroup);
    addTableDoubles(context, GroupAdvanced, NoGroup);
    const ParamPlace place = context.in(GroupAdvanced);
    // No Parameters field: the render reads the choice itself.
    addChoice(place, param::kAlphaMode, "Alpha Handling",
              "Auto uses the transparency format reported by Resolve. Choose Straight or Premultiplied if edges "
              "look wrong.",
              0, {"Auto", "Straight", "Premultiplied"});
    addStatusString(place, param::kPluginInfo, "Plugin Version", pluginIdentity(context.build).versionText);
}

}  // namespace

void describePreserveHueOrder(DescribeContext& context, int parentIndex) {
    const bool spiral = context.build == EffectBuild::Spiral;
    addBoolean(context.in(parentIndex), param::kPreserveHueOrder,
               spiral ? "Smooth Color Edges" : "Limit Turn Near Hue Edges",
               spiral ? "Ease hue and saturation changes near selected and protected color edges. Narrow "
                        "selections soften the effect. Protected hues recover the full grade through a soft "
                        "outer halo, up to 45 degrees wide. Retain a minimum soft feather for protection. Turn "
                        "off for unrestricted edge response. This does not remove lens fringing."
                      : "Reduce crossed hue transitions near selected and protected hue edges. Narrow ranges and "
                        "soft protection edges can shorten large turns. Turn off for unrestricted movement.",
               context.defaults.preserveHueOrder);
}

void describeColorEffectInContext(OFX::ImageEffectDescriptor& desc, EffectBuild build) {
    describeClips(desc);
    const Parameters defaults = describeDefaults(build);
    OFX::PageParamDescriptor* page = desc.definePageParam("Controls");
    DescribeContext context{desc, *page, build, defaults};

    describeEffectSetup(context);
    describeTargetColors(context);
    if (build == EffectBuild::HueTwist) {
        describeTwistAndFan(context);
    } else {
        describeRollback(context);
    }
    describeProtectColors(context);
    describeColorCleanup(context);
    addGroup(context, GroupProtection, NoGroup);
    addTableDoubles(context, GroupProtection, NoGroup);
    describeTechnicalSettings(context);
    if (build == EffectBuild::HueTwist) describeRollback(context);
}

}  // namespace varnel
