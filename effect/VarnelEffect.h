#pragma once
// The effect instance the host creates for each node. It fetches every clip
// and parameter handle once, at construction, and keeps them for its
// lifetime; a handle is null when this build has no such parameter.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "effect/DoubleParamRows.h"
#include "engine/ColorSpaceKind.h"
#include "engine/Parameters.h"
#include "ofxsImageEffect.h"

namespace varnel {

struct SourceHistogram;

// The handles of one named hue range (parameter names from hueBandParamName).
struct HueBandParams {
    OFX::BooleanParam* enabled = nullptr;    // "Enabled"
    OFX::DoubleParam* center = nullptr;      // "Center"
    OFX::RGBParam* chip = nullptr;           // "Chip"
    OFX::DoubleParam* halfWidth = nullptr;   // "HalfWidth"
    OFX::PushButtonParam* sample = nullptr;  // "Sample"
};

class VarnelEffect : public OFX::ImageEffect {
public:
    // rollbackVariant: false in the hue-twist build, true in the rollback and
    // spiral builds. Throws what the library throws for a clip or parameter
    // the host cannot provide.
    VarnelEffect(OfxImageEffectHandle handle, bool rollbackVariant);

    void render(const OFX::RenderArguments& args) override;

    // The output is always in the source clip's colourspace.
    bool getOutputColourspace(const std::vector<std::string>& preferred, std::string& out) override;

    // The working colour space of the source: the inputSpace choice, or for
    // "Auto (Host Tag)" the Source clip's colour tag; unresolved when the tag
    // is missing or unknown.
    std::optional<ColorSpaceKind> resolveInputSpace() const;

    // The grade settings at a time. forEditor is false for a render: an
    // unresolved input space then gives a pass-through record (mix 0). With
    // forEditor true (status texts, editors) resolution always continues,
    // the selection preview is off and the nine-point curves are always read.
    Parameters resolveParameters(double time, bool forEditor) const;

    // Shows, hides and relabels parameters from the current settings.
    void refreshParamVisibility();
    // Rewrites the read-only status texts for a time.
    void refreshStatusTexts(double time);

    // Reactions to the host's instance-changed actions (ChangedParam.cpp).
    void changedParam(const OFX::InstanceChangedArgs& args, const std::string& paramName) override;
    void changedClip(const OFX::InstanceChangedArgs& args, const std::string& clipName) override;

    // The editor runners (editors/): modal, on the thread that delivers the
    // instance-changed action; an Apply writes back in one undo block.
    void openCurveEditor(double time);
    void openBrightnessRangeEditor(double time);
    void openHueSampler(OFX::DoubleParam& angle, OFX::RGBParam& chip, double time);
    // The source frame's saturation histogram that the curve editor draws.
    SourceHistogram measureSourceHistogram(double time, const Parameters& settings);

    // Number of doubleParams entries: the rows of the largest table, then the
    // twist and fan curve points.
    static constexpr int kMaxDoubleParams = doubleRows::kMostRows + 2 * kCurvePointCount;

private:
    void chipChanged(OFX::RGBParam& chip, OFX::DoubleParam& angle, bool userEdit, double time);
    void namedRangeChanged(const std::string& name, bool userEdit, double time);
    void writeCurveEdits(const Parameters& opened, const Parameters& edited, double time);

    void fetchParams();
    void fetchDoubleParams();
    void fetchHueBands();
    void syncColourChips();
    void writePluginInfo();
    // The timeline's time, or 0 when the host cannot say.
    double currentTimeOrZero();

    // Curve point j (0 to 8) of the twist or fan curve; null outside the hue-twist build.
    OFX::DoubleParam* curvePointParam(bool fanCurve, int pointIndex) const;

    bool rollbackVariant_;
    OFX::Clip* sourceClip_ = nullptr;
    OFX::Clip* outputClip_ = nullptr;

    OFX::ChoiceParam* inspectorView_ = nullptr;
    OFX::ChoiceParam* inputSpace_ = nullptr;
    OFX::StringParam* inputStatus_ = nullptr;
    OFX::StringParam* targetStatus_ = nullptr;
    OFX::StringParam* previewStatus_ = nullptr;
    OFX::ChoiceParam* mode_ = nullptr;           // hue-twist only
    OFX::ChoiceParam* response_ = nullptr;       // hue-twist only
    OFX::ChoiceParam* curveMode_ = nullptr;      // hue-twist only
    OFX::ChoiceParam* interpolation_ = nullptr;  // hue-twist only
    OFX::ChoiceParam* hueLayout_ = nullptr;
    OFX::DoubleParam* hueCenter_ = nullptr;
    OFX::RGBParam* hueCenterChip_ = nullptr;
    OFX::DoubleParam* spinCohesion_ = nullptr;  // spiral build only
    OFX::PushButtonParam* sampleHue_ = nullptr;
    OFX::ChoiceParam* hueRange_ = nullptr;  // hue-twist only
    OFX::ChoiceParam* alphaMode_ = nullptr;
    OFX::BooleanParam* preserveHueOrder_ = nullptr;
    OFX::BooleanParam* preserveSkinTones_ = nullptr;
    OFX::DoubleParam* skinToneWidth_ = nullptr;
    OFX::DoubleParam* skinToneFeather_ = nullptr;
    OFX::BooleanParam* protectCustomHue_ = nullptr;
    OFX::DoubleParam* protectedHueCenter_ = nullptr;
    OFX::RGBParam* protectedHueChip_ = nullptr;
    OFX::PushButtonParam* sampleProtectedHue_ = nullptr;
    OFX::PushButtonParam* finishPreview_ = nullptr;
    OFX::BooleanParam* showAffectedColors_ = nullptr;
    OFX::BooleanParam* corvaEnabled_ = nullptr;  // hue-twist only
    OFX::ChoiceParam* corvaSaturation_ = nullptr;
    OFX::BooleanParam* corvaTargetHue_ = nullptr;
    OFX::BooleanParam* smoothCorvaTurn_ = nullptr;
    OFX::BooleanParam* protectCorvaDisplayGamut_ = nullptr;
    OFX::GroupParam* corva_ = nullptr;        // hue-twist only
    OFX::GroupParam* twoSided_ = nullptr;     // hue-twist only
    OFX::GroupParam* curveTiming_ = nullptr;  // hue-twist only
    OFX::GroupParam* twistPoints_ = nullptr;  // hue-twist only
    OFX::GroupParam* fanPoints_ = nullptr;    // hue-twist only
    OFX::GroupParam* namedHueRanges_ = nullptr;
    OFX::GroupParam* protection_ = nullptr;
    OFX::GroupParam* advanced_ = nullptr;

    // Indexed by doubleParamTable row, then the curve points (curvePointParam).
    std::array<OFX::DoubleParam*, kMaxDoubleParams> doubleParams_{};
    HueBandParams hueBands_[kNamedHueRangeCount];
};

}  // namespace varnel
