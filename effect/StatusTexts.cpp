// The read-only status texts of the inspector. Every call rebuilds all five
// from the parameters; a text is written only when it changes, so a refresh
// that finds nothing new adds no edit to the host's project.
#include "effect/ParamNames.h"
#include "effect/ParamSetters.h"
#include "effect/StatusTextFormat.h"
#include "effect/ThisBuild.h"
#include "effect/VarnelEffect.h"
#include "ofxsException.h"

namespace varnel {
namespace {

// Shown texts are enabled and visible; hidden ones are both disabled and secret.
void showParam(OFX::Param& param, bool shown) {
    param.setEnabled(shown);
    param.setIsSecret(!shown);
}

}  // namespace

void VarnelEffect::refreshStatusTexts(double time) {
    const bool advancedView = inspectorView_->getValue() == 1;

    const bool inputResolved = resolveInputSpace().has_value();
    setStringIfChanged(*inputStatus_, inputResolved ? kInputResolvedText : kInputBypassedText);
    inputStatus_->setLabel(inputResolved ? kInputResolvedLabel : kInputBypassedLabel);
    showParam(*inputStatus_, advancedView || !inputResolved);

    const Parameters s = resolveParameters(time, true);

    setStringIfChanged(*targetStatus_, targetStatusText(s, kThisBuild));
    showParam(*targetStatus_,
              advancedView || targetRangeInUse(s, kThisBuild) || s.preserveSkinTones || s.protectCustomHue);

    // The resolved record never has the preview on (editor reading), so ask the switch.
    const bool previewOn = showAffectedColors_->getValue();
    setStringIfChanged(*previewStatus_, previewOn ? kPreviewOnText : "");
    showParam(*previewStatus_, previewOn);
    showParam(*finishPreview_, previewOn);

    OFX::StringParam& curveStatus = *fetchStringParam(param::kCurveStatus);
    const std::string curveText = curveStatusText(s, kThisBuild);
    setStringIfChanged(curveStatus, curveText);
    if (kThisBuild == EffectBuild::Spiral) {
        curveStatus.setLabel(kSpiralCurveStatusLabel);
        try {
            curveStatus.setHint(curveText);
        } catch (const OFX::Exception::Suite&) {
            // A host that keeps hints fixed still shows the text itself.
        }
    }
    showParam(curveStatus, !curveText.empty());

    setStringIfChanged(*fetchStringParam(param::kBrightnessRangeStatus), brightnessRangeStatusText(s));
}

}  // namespace varnel
