// Which parameters the inspector shows, and the labels whose meaning follows
// the settings. Only user-interface properties are written here, never a
// value, and every managed property is set on every call.
#include <string>

#include "effect/DoubleParamTable.h"
#include "effect/GroupTable.h"
#include "effect/ParamNames.h"
#include "effect/ThisBuild.h"
#include "effect/VarnelEffect.h"

namespace varnel {
namespace {

// A shown parameter is also enabled; a hidden one is disabled and secret.
void show(OFX::Param* param, bool shown) {
    if (!param) return;
    param->setEnabled(shown);
    param->setIsSecret(!shown);
}

// Groups carry only the secret flag.
void showGroup(OFX::GroupParam* group, bool shown) {
    if (group) group->setIsSecret(!shown);
}

// A switch that is animated counts as on: some frame uses what it reveals.
bool switchOn(const OFX::BooleanParam* param) { return param && (param->getValue() || param->getNumKeys() > 0); }

// The settings that decide what is shown, from the current values.
struct VisibilityState {
    bool advanced = false;
    bool twistActive = false;
    bool fanActive = false;
    bool addedRemoved = false;
    bool ninePoints = false;
    int layout = SingleHueRange;
    bool harmony = false;
    bool twistLimited = false;
    bool legacyActive = false;
    bool legacyLimited = false;
    bool hueLimitUsed = false;
    bool singleRangeUsed = false;
    bool anchorUsed = false;
    bool skin = false;
    bool custom = false;
};

bool isRow(const DoubleParamSpec& row, const char* name) { return std::string(row.paramName) == name; }

}  // namespace

void VarnelEffect::refreshParamVisibility() {
    const bool hueTwist = !rollbackVariant_;
    VisibilityState st;
    st.advanced = inspectorView_->getValue() == 1;
    if (hueTwist) {
        const int adjustment = mode_->getValue();
        st.twistActive = adjustment != Fan;
        st.fanActive = adjustment != Twist;
        st.addedRemoved = response_->getValue() == AddedRemovedSaturation;
        st.ninePoints = curveMode_->getValue() == NinePoints;
    }
    st.layout = hueLayout_->getValue();
    st.harmony = st.layout > NamedHueRanges;
    st.twistLimited = st.twistActive && hueRange_->getValue() == SelectedHueRange;
    st.legacyActive = rollbackVariant_ || switchOn(corvaEnabled_);
    st.legacyLimited = st.legacyActive && switchOn(corvaTargetHue_);
    st.hueLimitUsed = st.layout != SingleHueRange ? (st.twistActive || st.legacyActive)
                                                  : (st.twistLimited || st.legacyLimited);
    st.singleRangeUsed = st.layout == SingleHueRange && (st.twistLimited || st.fanActive || st.legacyLimited);
    st.anchorUsed = st.harmony || st.singleRangeUsed;
    st.skin = switchOn(preserveSkinTones_);
    st.custom = switchOn(protectCustomHue_);

    show(hueCenterChip_, st.anchorUsed);
    if (st.harmony)
        hueCenterChip_->setLabel("Anchor Color");
    else if (st.fanActive && st.twistActive && !st.twistLimited && !st.legacyLimited)
        hueCenterChip_->setLabel("Fan Hue");  // the chip only picks the fan's range
    else
        hueCenterChip_->setLabel("Selected Hue");
    show(sampleHue_, st.anchorUsed);
    show(hueRange_, st.layout == SingleHueRange && st.twistActive);
    show(interpolation_, st.ninePoints);
    showGroup(corva_, st.legacyActive);
    show(corvaEnabled_, st.legacyActive);
    showGroup(twoSided_, !st.ninePoints);
    showGroup(curveTiming_, st.advanced && !st.ninePoints);
    showGroup(twistPoints_, st.ninePoints && st.twistActive);
    showGroup(fanPoints_, st.ninePoints && st.fanActive);
    show(alphaMode_, st.advanced);
    showGroup(namedHueRanges_, st.layout == NamedHueRanges);
    showGroup(protection_, st.advanced);
    showGroup(advanced_, st.advanced);
    show(preserveHueOrder_,
         kThisBuild == EffectBuild::Spiral ? st.advanced : st.advanced && (st.hueLimitUsed || st.skin || st.custom));
    show(skinToneWidth_, st.skin);
    show(skinToneFeather_, st.skin);
    show(protectedHueChip_, st.custom);
    show(sampleProtectedHue_, st.custom);
    showGroup(fetchGroupParam(groupTable(kThisBuild)[GroupCurveRefinements].paramName), st.advanced && st.legacyActive);
    show(corvaSaturation_, st.advanced && st.legacyActive);
    show(smoothCorvaTurn_, st.advanced && st.legacyActive);
    show(protectCorvaDisplayGamut_, st.advanced && st.legacyActive);
    show(corvaTargetHue_, st.layout == SingleHueRange && st.legacyActive);
    for (HueBandParams& band : hueBands_) {
        const bool namedLayout = st.layout == NamedHueRanges;
        show(band.enabled, namedLayout);
        const bool bandShown = namedLayout && switchOn(band.enabled);
        show(band.chip, bandShown);
        show(band.sample, bandShown);
        show(band.center, bandShown);
        show(band.halfWidth, bandShown);
    }

    const DoubleParamTable table = doubleParamTable(kThisBuild);
    const bool cohesionAnimatedOrOn = spinCohesion_ &&
                                      (spinCohesion_->getValue() > 0.0 || spinCohesion_->getNumKeys() > 0);
    for (int index = 0; index < table.size(); ++index) {
        OFX::DoubleParam* param = doubleParams_[index];
        if (!param) continue;
        const DoubleParamSpec& row = table[index];
        bool v = true;
        if (isRow(row, param::kTwistLow)) {
            v = st.twistActive && !st.ninePoints;
            param->setLabel(st.addedRemoved ? "Twist as Saturation Falls (deg)" : "Muted Color Twist (deg)");
        } else if (isRow(row, param::kTwistHigh)) {
            v = st.twistActive && !st.ninePoints;
            param->setLabel(st.addedRemoved ? "Twist as Saturation Rises (deg)" : "Vivid Color Twist (deg)");
        } else if (isRow(row, param::kFanLow)) {
            v = st.fanActive && !st.ninePoints;
            param->setLabel(st.addedRemoved ? "Fan as Saturation Falls (%)" : "Muted Color Fan (%)");
        } else if (isRow(row, param::kFanHigh)) {
            v = st.fanActive && !st.ninePoints;
            param->setLabel(st.addedRemoved ? "Fan as Saturation Rises (%)" : "Vivid Color Fan (%)");
        } else if (isRow(row, param::kPivot) || isRow(row, param::kLowAnchor) || isRow(row, param::kHighAnchor)) {
            v = !st.ninePoints && !st.addedRemoved;
        } else if (isRow(row, param::kLowShape) || isRow(row, param::kHighShape)) {
            v = !st.ninePoints;
        } else if (isRow(row, param::kHueCenter)) {
            v = st.anchorUsed;
            param->setLabel(st.harmony ? "Anchor Hue (deg)" : row.label);
        } else if (isRow(row, param::kHueWidth)) {
            v = st.singleRangeUsed;
        } else if (isRow(row, param::kHarmonyHalfWidth)) {
            v = st.harmony;
        } else if (isRow(row, param::kHarmonySpread)) {
            v = st.layout == Analogous || st.layout == SplitComplementary;
        } else if (isRow(row, param::kHueFeather)) {
            v = st.hueLimitUsed;
        } else if (isRow(row, param::kChangeRange)) {
            v = st.addedRemoved;
        } else if (isRow(row, param::kProtectedHueCenter) || isRow(row, param::kProtectedHueWidth) ||
                   isRow(row, param::kProtectedHueFeather)) {
            v = st.custom;
        }

        switch (row.group) {
            case GroupCorva:
            case GroupCorvaShape: v = st.legacyActive; break;
            case GroupCohesion:
                // The amount is always offered; its hue and width once it acts or in the Advanced view.
                v = st.legacyActive && (isRow(row, param::kSpinCohesion) || st.advanced || cohesionAnimatedOrOn);
                break;
            case GroupCurveTiming:
            case GroupProtection:
            case GroupAdvanced: v = v && st.advanced; break;
            default: break;
        }
        show(param, v);
    }

    if (!hueTwist) return;
    for (int j = 0; j < kCurvePointCount; ++j) {
        // At 0% change the added/removed curve is zero by definition.
        const bool pointShown = st.ninePoints && !(st.addedRemoved && j == 4);
        OFX::DoubleParam* twistPoint = curvePointParam(false, j);
        OFX::DoubleParam* fanPoint = curvePointParam(true, j);
        twistPoint->setLabel(curvePointLabel(false, j, st.addedRemoved));
        fanPoint->setLabel(curvePointLabel(true, j, st.addedRemoved));
        show(twistPoint, st.twistActive && pointShown);
        show(fanPoint, st.fanActive && pointShown);
    }
}

}  // namespace varnel
