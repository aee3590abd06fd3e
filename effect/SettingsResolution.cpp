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
    const int choice = inputSpace->getValue();
    if (choice >= 0 && choice < kColorSpaceKindCount) return static_cast<ColorSpaceKind>(choice);
    if (choice != AutoHostTag) return std::nullopt;
    // A host that does not tag its clips reads as the empty tag: unresolved.
    const std::string tag = sourceClip->getPropertySet().propGetString(kOfxImageClipPropColourspace, 0, false);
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

    p.hueLayout = hueLayout->getValue();
    if (!rollbackVariant) {
        p.mode = mode->getValue();
        p.response = response->getValue();
        p.curveMode = curveMode->getValue();
        p.interpolation = interpolation->getValue();
        p.hueRange = hueRange->getValue();
    }

    p.preserveHueOrder = preserveHueOrder->getValueAtTime(time);
    p.preserveSkinTones = preserveSkinTones->getValueAtTime(time);
    p.skinToneWidth = fieldFromShown(skinToneWidth->getValueAtTime(time), kSkinToneWidthScale);
    p.skinToneFeather = fieldFromShownExact(skinToneFeather->getValueAtTime(time), kSkinToneFeatherScale);
    p.protectCustomHue = protectCustomHue->getValueAtTime(time);

    p.showAffectedColors = !forEditor && showAffectedColors->getValue();

    p.rollbackVariant = rollbackVariant;
    p.corvaEnabled = rollbackVariant || corvaEnabled->getValueAtTime(time);
    p.corvaSaturation = corvaSaturation->getValue();
    p.corvaTargetHue = corvaTargetHue->getValueAtTime(time);
    p.smoothCorvaTurn = smoothCorvaTurn->getValueAtTime(time);
    p.protectCorvaDisplayGamut = protectCorvaDisplayGamut->getValueAtTime(time);

    const DoubleParamTable table = doubleParamTable(kThisBuild);
    for (int row = 0; row < table.size(); ++row) {
        if (doubleParams[row]) storeShownValue(table[row], doubleParams[row]->getValueAtTime(time), p);
    }

    if (!rollbackVariant && (forEditor || p.curveMode == NinePoints)) {
        for (int j = 0; j < kCurvePointCount; ++j) {
            p.twistPoints[j] = static_cast<float>(curvePointParam(false, j)->getValueAtTime(time));
            p.fanPoints[j] = static_cast<float>(curvePointParam(true, j)->getValueAtTime(time));
        }
    }

    if (p.hueLayout == NamedHueRanges) {
        for (int i = 0; i < kNamedHueRangeCount; ++i) {
            HueBand& band = p.namedHueRanges[i];
            band.enabled = hueBands[i].enabled->getValueAtTime(time);
            if (!band.enabled) continue;
            band.center = static_cast<float>(hueBands[i].center->getValueAtTime(time));
            band.halfWidth = static_cast<float>(hueBands[i].halfWidth->getValueAtTime(time));
        }
    }
    return p;
}

}  // namespace varnel
