// Construction of the effect instance: the handles, then the parameters that
// the host does not save (colour chips, version text) and the derived
// labels, visibility and status texts.
#include "effect/VarnelEffect.h"

#include <locale>
#include <sstream>

#include "effect/DoubleParamTable.h"
#include "effect/GroupTable.h"
#include "effect/ParamNames.h"
#include "effect/ParamSetters.h"
#include "effect/PluginIdentity.h"
#include "effect/ThisBuild.h"
#include "ofxDialog.h"

namespace varnel {
namespace {

constexpr bool kSpiralBuild = kThisBuild == EffectBuild::Spiral;

// Groups whose numeric rows exist only in the hue-twist build.
bool isTwistFanGroup(int group) {
    return group == GroupTwoSided || group == GroupCurveTiming || group == GroupLinkedSaturation;
}

const char* yesNo(bool value) { return value ? "yes" : "no"; }

}  // namespace

VarnelEffect::VarnelEffect(OfxImageEffectHandle handle, bool rollbackVariant)
    : OFX::ImageEffect(handle), rollbackVariant(rollbackVariant) {
    sourceClip = fetchClip("Source");
    outputClip = fetchClip("Output");
    fetchParams();
    fetchDoubleParams();
    fetchHueBands();
    syncColourChips();
    writePluginInfo();
    refreshParamVisibility();
    refreshStatusTexts(currentTimeOrZero());
}

void VarnelEffect::fetchParams() {
    const bool hueTwist = !rollbackVariant;
    const GroupTable groups = groupTable(kThisBuild);
    auto fetchGroup = [&](int group) { return fetchGroupParam(groups[group].paramName); };
    inspectorView = fetchChoiceParam(param::kInspectorView);
    inputSpace = fetchChoiceParam(param::kInputSpace);
    inputStatus = fetchStringParam(param::kInputStatus);
    targetStatus = fetchStringParam(param::kTargetStatus);
    previewStatus = fetchStringParam(param::kPreviewStatus);
    if (hueTwist) {
        mode = fetchChoiceParam(param::kMode);
        response = fetchChoiceParam(param::kResponse);
        curveMode = fetchChoiceParam(param::kCurveMode);
        interpolation = fetchChoiceParam(param::kInterpolation);
    }
    hueLayout = fetchChoiceParam(param::kHueLayout);
    hueCenter = fetchDoubleParam(param::kHueCenter);
    hueCenterChip = fetchRGBParam(param::kHueCenterChip);
    if (kSpiralBuild) spinCohesion = fetchDoubleParam(param::kSpinCohesion);
    sampleHue = fetchPushButtonParam(param::kSampleHue);
    if (hueTwist) hueRange = fetchChoiceParam(param::kHueRange);
    alphaMode = fetchChoiceParam(param::kAlphaMode);
    preserveHueOrder = fetchBooleanParam(param::kPreserveHueOrder);
    preserveSkinTones = fetchBooleanParam(param::kPreserveSkinTones);
    skinToneWidth = fetchDoubleParam(param::kSkinToneWidth);
    skinToneFeather = fetchDoubleParam(param::kSkinToneFeather);
    protectCustomHue = fetchBooleanParam(param::kProtectCustomHue);
    protectedHueCenter = fetchDoubleParam(param::kProtectedHueCenter);
    protectedHueChip = fetchRGBParam(param::kProtectedHueChip);
    sampleProtectedHue = fetchPushButtonParam(param::kSampleProtectedHue);
    finishPreview = fetchPushButtonParam(param::kFinishPreview);
    showAffectedColors = fetchBooleanParam(param::kShowAffectedColors);
    if (hueTwist) corvaEnabled = fetchBooleanParam(param::kCorvaEnabled);
    corvaSaturation = fetchChoiceParam(param::kCorvaSaturation);
    corvaTargetHue = fetchBooleanParam(param::kCorvaTargetHue);
    smoothCorvaTurn = fetchBooleanParam(param::kSmoothCorvaTurn);
    protectCorvaDisplayGamut = fetchBooleanParam(param::kProtectCorvaDisplayGamut);
    if (hueTwist) {
        corva = fetchGroup(GroupCorva);
        twoSided = fetchGroup(GroupTwoSided);
        curveTiming = fetchGroup(GroupCurveTiming);
        twistPoints = fetchGroup(GroupTwistPoints);
        fanPoints = fetchGroup(GroupFanPoints);
    }
    namedHueRanges = fetchGroup(GroupNamedHueRanges);
    protection = fetchGroup(GroupProtection);
    advanced = fetchGroup(GroupAdvanced);
}

void VarnelEffect::fetchDoubleParams() {
    doubleParams.fill(nullptr);
    const DoubleParamTable table = doubleParamTable(kThisBuild);
    for (int row = 0; row < table.size(); ++row) {
        if (rollbackVariant && isTwistFanGroup(table[row].group)) continue;
        doubleParams[row] = fetchDoubleParam(table[row].paramName);
    }
    if (rollbackVariant) return;
    for (int j = 0; j < kCurvePointCount; ++j) {
        doubleParams[table.size() + j] = fetchDoubleParam(curvePointParamName(false, j));
        doubleParams[table.size() + kCurvePointCount + j] = fetchDoubleParam(curvePointParamName(true, j));
    }
}

void VarnelEffect::fetchHueBands() {
    for (int i = 0; i < kNamedHueRangeCount; ++i) {
        HueBandParams& band = hueBands[i];
        band = HueBandParams{};
        band.enabled = fetchBooleanParam(hueBandParamName(i, param::kHueBandEnabled));
        band.center = fetchDoubleParam(hueBandParamName(i, param::kHueBandCenter));
        band.chip = fetchRGBParam(hueBandParamName(i, param::kHueBandChip));
        band.halfWidth = fetchDoubleParam(hueBandParamName(i, param::kHueBandHalfWidth));
        band.sample = fetchPushButtonParam(hueBandParamName(i, param::kHueBandSample));
    }
}

OFX::DoubleParam* VarnelEffect::curvePointParam(bool fanCurve, int pointIndex) const {
    if (pointIndex < 0 || pointIndex >= kCurvePointCount) return nullptr;
    const int first = doubleParamTable(kThisBuild).size() + (fanCurve ? kCurvePointCount : 0);
    return doubleParams[first + pointIndex];
}

// The chips are not saved with the project: rebuild them from the saved angles.
void VarnelEffect::syncColourChips() {
    for (HueBandParams& band : hueBands) setChipFromHue(*band.chip, band.center->getValue());
    setChipFromHue(*hueCenterChip, hueCenter->getValue());
    setChipFromHue(*protectedHueChip, protectedHueCenter->getValue());
}

void VarnelEffect::writePluginInfo() {
    std::ostringstream text;
    text.imbue(std::locale::classic());  // plain digits whatever locale the host set
    text << pluginIdentity(kThisBuild).versionText;
    if (const OFX::ImageEffectHostDescription* host = OFX::getImageEffectHostDescription()) {
        const bool dialogSuite = OFX::fetchSuite(kOfxDialogSuite, 1, true) != nullptr;
        text << " | " << host->hostLabel << " " << host->versionMajor << "." << host->versionMinor
             << " | custom UI " << yesNo(host->supportsCustomInteract) << ", parametric "
             << yesNo(host->supportsParametricParameter) << ", dialog suite " << yesNo(dialogSuite);
    }
    setStringIfChanged(*fetchStringParam(param::kPluginInfo), text.str());
}

double VarnelEffect::currentTimeOrZero() {
    if (!OFX::getImageEffectHostDescription()) return 0.0;
    try {
        return timeLineGetTime();
    } catch (...) {
        // A host without a timeline, or one that fails to answer: status at time 0.
        return 0.0;
    }
}

bool VarnelEffect::getOutputColourspace(const std::vector<std::string>&, std::string& out) {
    out = "OfxColourspace_Source";
    return true;
}

}  // namespace varnel
