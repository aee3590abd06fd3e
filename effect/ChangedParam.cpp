// The effect's reaction to the host's instance-changed actions: status
// texts, visibility, hue angles and their colour chips in step, the
// selection preview button and the editor push buttons.
//
// The plug-in's own writes come back from the host as plug-in edits. Only a
// user edit opens an editor, ends the preview or turns a chip into an angle,
// so those writes cannot feed each other.
#include <string>

#include "effect/ChipToHueAngle.h"
#include "effect/ParamNames.h"
#include "effect/ParamSetters.h"
#include "effect/VarnelEffect.h"

namespace varnel {
namespace {

// The read-only texts the plug-in writes itself.
constexpr const char* kStatusTextNames[] = {param::kInputStatus, param::kTargetStatus, param::kPreviewStatus,
                                            param::kPluginInfo,  param::kCurveStatus,  param::kBrightnessRangeStatus};

// The parameters whose value decides what the inspector shows (the
// spinCohesion of the spiral build is tested after them).
constexpr const char* kVisibilityDrivers[] = {
    param::kInspectorView, param::kMode,           param::kResponse,          param::kCurveMode,
    param::kHueRange,      param::kHueLayout,      param::kPreserveSkinTones, param::kProtectCustomHue,
    param::kCorvaEnabled,  param::kCorvaTargetHue, param::kSkinToneFeather,   param::kProtectedHueFeather};

template <size_t N>
bool isOneOf(const std::string& name, const char* const (&names)[N]) {
    for (const char* candidate : names)
        if (name == candidate) return true;
    return false;
}

}  // namespace

void VarnelEffect::changedClip(const OFX::InstanceChangedArgs& args, const std::string&) {
    refreshStatusTexts(args.time);
}

void VarnelEffect::changedParam(const OFX::InstanceChangedArgs& args, const std::string& name) {
    if (isOneOf(name, kStatusTextNames)) return;
    const bool userEdit = args.reason == OFX::eChangeUserEdit;
    const double time = args.time;

    if (name == param::kFinishPreview) {
        if (!userEdit) return;
        showAffectedColors_->setValue(false);
        refreshStatusTexts(time);
        return;
    }

    refreshStatusTexts(time);

    if (name == param::kEditCurve) {
        if (userEdit) openCurveEditor(time);
    } else if (name == param::kEditBrightnessRange) {
        if (userEdit) openBrightnessRangeEditor(time);
    } else if (name == param::kSampleHue) {
        if (userEdit) openHueSampler(*hueCenter_, *hueCenterChip_, time);
    } else if (name == param::kSampleProtectedHue) {
        if (userEdit) openHueSampler(*protectedHueCenter_, *protectedHueChip_, time);
    } else if (isOneOf(name, kVisibilityDrivers) || (spinCohesion_ && name == param::kSpinCohesion)) {
        refreshParamVisibility();
    } else if (name == param::kHueCenter) {
        setChipFromHue(*hueCenterChip_, hueCenter_->getValueAtTime(time));
    } else if (name == param::kHueCenterChip) {
        chipChanged(*hueCenterChip_, *hueCenter_, userEdit, time);
    } else if (name == param::kProtectedHueCenter) {
        setChipFromHue(*protectedHueChip_, protectedHueCenter_->getValueAtTime(time));
    } else if (name == param::kProtectedHueChip) {
        chipChanged(*protectedHueChip_, *protectedHueCenter_, userEdit, time);
    } else {
        namedRangeChanged(name, userEdit, time);
    }
}

// A chip picked by the user sets its angle; any chip change refreshes the
// target text again, as the angle may have moved.
void VarnelEffect::chipChanged(OFX::RGBParam& chip, OFX::DoubleParam& angle, bool userEdit, double time) {
    if (userEdit) chipToHueAngle(chip, angle, time);
    refreshStatusTexts(time);
}

void VarnelEffect::namedRangeChanged(const std::string& name, bool userEdit, double time) {
    for (HueBandParams& band : hueBands_) {
        if (name == band.enabled->getName()) {
            refreshParamVisibility();
            return;
        }
        if (name == band.center->getName()) {
            setChipFromHue(*band.chip, band.center->getValueAtTime(time));
            return;
        }
        if (name == band.chip->getName()) {
            chipChanged(*band.chip, *band.center, userEdit, time);
            return;
        }
        if (name == band.sample->getName()) {
            if (userEdit) openHueSampler(*band.center, *band.chip, time);
            return;
        }
    }
    // Anything else (numeric rows, widths, curve points, ...) only needed the status refresh.
}

}  // namespace varnel
