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
    : OFX::ImageEffect(handle), rollbackVariant_(rollbackVariant) {
    sourceClip_ = fetchClip("Source");
    outputClip_ = fetchClip("Output");
    fetchParams();
    fetchDoubleParams();
    fetchHueBands();
    syncColourChips();
    writePluginInfo();
    refreshParamVisibility();
    refreshStatusTexts(currentTimeOrZero());
}

void VarnelEffect::fetchParams() {
    const bool hueTwist = !rollbackVariant_;
    const GroupTable groups = groupTable(kThisBuild);
    auto fetchGroup = [&](int group) { return fetchGroupParam(groups[group].paramName); };
    inspectorView_ = fetchChoiceParam(param::kInspectorView);
    inputSpace_ = fetchChoiceParam(param::kInputSpace);
    inputStatus_ = fetchStringParam(param::kInputStatus);
    targetStatus_ = fetchStringParam(param::kTargetStatus);
    previewStatus_ = fetchStringParam(param::kPreviewStatus);
    if (hueTwist) {
        mode_ = fetchChoiceParam(param::kMode);
        response_ = fetchChoiceParam(param::kResponse);
        curveMode_ = fetchChoiceParam(param::kCurveMode);
        interpolation_ = fetchChoiceParam(param::kInterpolation);
    }
    hueLayout_ = fetchChoiceParam(param::kHueLayout);
    hueCenter_ = fetchDoubleParam(param::kHueCenter);
    hueCenterChip_ = fetchRGBParam(param::kHueCenterChip);
    if (kSpiralBuild) spinCohesion_ = fetchDoubleParam(param::kSpinCohesion);
    sampleHue_ = fetchPushButtonParam(param::kSampleHue);
    if (hueTwist) hueRange_ = fetchChoiceParam(param::kHueRange);
    alphaMode_ = fetchChoiceParam(param::kAlphaMode);
    preserveHueOrder_ = fetchBooleanParam(param::kPreserveHueOrder);
    preserveSkinTones_ = fetchBooleanParam(param::kPreserveSkinTones);
    skinToneWidth_ = fetchDoubleParam(param::kSkinToneWidth);
    skinToneFeather_ = fetchDoubleParam(param::kSkinToneFeather);
    protectCustomHue_ = fetchBooleanParam(param::kProtectCustomHue);
    protectedHueCenter_ = fetchDoubleParam(param::kProtectedHueCenter);
    protectedHueChip_ = fetchRGBParam(param::kProtectedHueChip);
    sampleProtectedHue_ = fetchPushButtonParam(param::kSampleProtectedHue);
    finishPreview_ = fetchPushButtonParam(param::kFinishPreview);
    showAffectedColors_ = fetchBooleanParam(param::kShowAffectedColors);
    if (hueTwist) corvaEnabled_ = fetchBooleanParam(param::kCorvaEnabled);
    corvaSaturation_ = fetchChoiceParam(param::kCorvaSaturation);
    corvaTargetHue_ = fetchBooleanParam(param::kCorvaTargetHue);
    smoothCorvaTurn_ = fetchBooleanParam(param::kSmoothCorvaTurn);
    protectCorvaDisplayGamut_ = fetchBooleanParam(param::kProtectCorvaDisplayGamut);
    if (hueTwist) {
        corva_ = fetchGroup(GroupCorva);
        twoSided_ = fetchGroup(GroupTwoSided);
        curveTiming_ = fetchGroup(GroupCurveTiming);
        twistPoints_ = fetchGroup(GroupTwistPoints);
        fanPoints_ = fetchGroup(GroupFanPoints);
    }
    namedHueRanges_ = fetchGroup(GroupNamedHueRanges);
    protection_ = fetchGroup(GroupProtection);
    advanced_ = fetchGroup(GroupAdvanced);
}

void VarnelEffect::fetchDoubleParams() {
    doubleParams_.fill(nullptr);
    const DoubleParamTable table = doubleParamTable(kThisBuild);
    for (int row = 0; row < table.size(); ++row) {
        if (rollbackVariant_ && isTwistFanGroup(table[row].group)) continue;
        doubleParams_[row] = fetchDoubleParam(table[row].paramName);
    }
    if (rollbackVariant_) return;
    for (int j = 0; j < kCurvePointCount; ++j) {
        doubleParams_[table.size() + j] = fetchDoubleParam(curvePointParamName(false, j));
        doubleParams_[table.size() + kCurvePointCount + j] = fetchDoubleParam(curvePointParamName(true, j));
    }
}

void VarnelEffect::fetchHueBands() {
    for (int i = 0; i < kNamedHueRangeCount; ++i) {
        HueBandParams& band = hueBands_[i];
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
    return doubleParams_[first + pointIndex];
}

// The chips are not saved with the project: rebuild them from the saved angles.
void VarnelEffect::syncColourChips() {
    for (HueBandParams& band : hueBands_) setChipFromHue(*band.chip, band.center->getValue());
    setChipFromHue(*hueCenterChip_, hueCenter_->getValue());
    setChipFromHue(*protectedHueChip_, protectedHueCenter_->getValue());
}

void VarnelEffect::writePluginInfo() {
    std::ostringstream text;
    text.imbue(std::locale::classic());  // plain digits whatever locale the host set
    text << pluginIdentity(kThisBuild).versionText;
    if (const OFX::ImageEffectHostDescription* host = OFX::getImageEffectHostDescription()) {
        const bool dialogSuite = OFX::fetchSuite(kOfxDialogSuite, 1, true) != nullptr;
        text << " | " << host->hostLabel << " " << host->versionMajor << "." << host->versionMinor << " | custom UI "
             << yesNo(host->supportsCustomInteract) << ", parametric " << yesNo(host->supportsParametricParameter)
             << ", dialog suite " << yesNo(dialogSuite);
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
