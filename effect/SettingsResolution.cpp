// Settings resolution: the parameter values at a time become one Parameters
// record, read through the handles and the numeric table rows.
#include <string>

#include "effect/DoubleParamTable.h"
#include "effect/HostColorSpaceNames.h"
#include "effect/ThisBuild.h"
#include "effect/VarnelEffect.h"
#include "ofxColour.h"

namespace varnel {

std::optional<ColorSpaceKind> VarnelEffect::resolveInputSpace() const {
    const int choice = inputSpace_->getValue();
    if (choice >= 0 && choice < kColorSpaceKindCount) return static_cast<ColorSpaceKind>(choice);
    if (choice != AutoHostTag) return std::nullopt;
    // A host that does not tag its clips reads as the empty tag: unresolved.
    const std::string tag = sourceClip_->getPropertySet().propGetString(kOfxImageClipPropColourspace, 0, false);
    return colorSpaceFromHostTag(tag.data(), tag.size());
}

Parameters VarnelEffect::resolveParameters(double time, bool forEditor) const {
    Parameters p;
    p.spiralMode = kThisBuild == EffectBuild::Spiral;

    const std::optional<ColorSpaceKind> space = resolveInputSpace();
    if (space) {
        p.inputSpace = *space;
    } else if (!forEditor) {
        p.mix = 0.0f;  // the engine passes every pixel through
        return p;
    }

    p.hueLayout = hueLayout_->getValue();
    if (!rollbackVariant_) {
        p.mode = mode_->getValue();
        p.response = response_->getValue();
        p.curveMode = curveMode_->getValue();
        p.interpolation = interpolation_->getValue();
        p.hueRange = hueRange_->getValue();
    }

    p.preserveHueOrder = preserveHueOrder_->getValueAtTime(time);
    p.preserveSkinTones = preserveSkinTones_->getValueAtTime(time);
    p.skinToneWidth = fieldFromShown(skinToneWidth_->getValueAtTime(time), kSkinToneWidthScale);
    p.skinToneFeather = fieldFromShownExact(skinToneFeather_->getValueAtTime(time), kSkinToneFeatherScale);
    p.protectCustomHue = protectCustomHue_->getValueAtTime(time);

    p.showAffectedColors = !forEditor && showAffectedColors_->getValue();

    p.rollbackVariant = rollbackVariant_;
    p.corvaEnabled = rollbackVariant_ || corvaEnabled_->getValueAtTime(time);
    p.corvaSaturation = corvaSaturation_->getValue();
    p.corvaTargetHue = corvaTargetHue_->getValueAtTime(time);
    p.smoothCorvaTurn = smoothCorvaTurn_->getValueAtTime(time);
    p.protectCorvaDisplayGamut = protectCorvaDisplayGamut_->getValueAtTime(time);

    const DoubleParamTable table = doubleParamTable(kThisBuild);
    for (int row = 0; row < table.size(); ++row) {
        if (doubleParams_[row]) storeShownValue(table[row], doubleParams_[row]->getValueAtTime(time), p);
    }

    if (!rollbackVariant_ && (forEditor || p.curveMode == NinePoints)) {
        for (int j = 0; j < kCurvePointCount; ++j) {
            p.twistPoints[j] = static_cast<float>(curvePointParam(false, j)->getValueAtTime(time));
            p.fanPoints[j] = static_cast<float>(curvePointParam(true, j)->getValueAtTime(time));
        }
    }

    if (p.hueLayout == NamedHueRanges) {
        for (int i = 0; i < kNamedHueRangeCount; ++i) {
            HueBand& band = p.namedHueRanges[i];
            band.enabled = hueBands_[i].enabled->getValueAtTime(time);
            if (!band.enabled) continue;
            band.center = static_cast<float>(hueBands_[i].center->getValueAtTime(time));
            band.halfWidth = static_cast<float>(hueBands_[i].halfWidth->getValueAtTime(time));
        }
    }
    return p;
}

}  // namespace varnel
