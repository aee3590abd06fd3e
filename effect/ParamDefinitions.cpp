#include "effect/ParamDefinitions.h"

#include "effect/ParamNames.h"
#include "engine/HueSwatch.h"

namespace varnel {
namespace {

// Tells an OFX 1.5 host that the chip's values are sRGB-encoded display colours.
constexpr const char* kParamPropColourManagement = "OfxParamPropColourManagement";
constexpr const char* kParamColourManagementSRGB = "OfxParamColourManagementSRGB";

constexpr const char* kHueChipHint =
    "Use the host's native color swatch to choose a hue. Its eyedropper uses the host's sampling "
    "behavior. For an average of the node's input pixels, use Sample Source (5x5) instead. Only "
    "hue is used; the swatch is shown at a readable brightness.";
constexpr const char* kSampleButtonHint =
    "Optional: open a separate preview of the node's input and click a color. This samples an "
    "average of a 5 by 5 pixel patch before this effect, rather than the host swatch's "
    "eyedropper sample.";
constexpr const char* kEditCurveHint =
    "Optional: open a separate draggable curve editor. The numeric controls above edit the same "
    "curve. Apply saves edits to this node; Cancel keeps the current settings.";

// Display-only parameters: nothing to save, render or undo.
void makeDisplayOnly(OFX::ValueParamDescriptor& param) {
    param.setAnimates(false);
    param.setIsPersistant(false);
    param.setEvaluateOnChange(false);
    param.setCanUndo(false);
}

}  // namespace

void addChoice(const ParamPlace& place, const std::string& name, const std::string& label, const std::string& hint,
               int defaultOption, std::initializer_list<const char*> options) {
    OFX::ChoiceParamDescriptor* param = place.desc.defineChoiceParam(name);
    param->setLabel(label);
    param->setHint(hint);
    param->setParent(place.parent);
    param->setAnimates(false);
    if (name == param::kInspectorView) {
        // Switching views changes only what the inspector shows.
        param->setEvaluateOnChange(false);
        param->setCanUndo(false);
    }
    for (const char* option : options) param->appendOption(option);
    param->setDefault(defaultOption);
    place.page.addChild(*param);
}

void addEditCurveButton(const ParamPlace& place) {
    OFX::PushButtonParamDescriptor* param = place.desc.definePushButtonParam(param::kEditCurve);
    param->setLabel("Open Curve Editor...");
    param->setHint(kEditCurveHint);
    param->setParent(place.parent);
    place.page.addChild(*param);
}

void addHueChip(const ParamPlace& place, const std::string& name, const std::string& label, float hueDegrees) {
    const Float3 swatch = hueSwatchColor(hueDegrees);
    OFX::RGBParamDescriptor* param = place.desc.defineRGBParam(name);
    param->setLabel(label);
    param->setHint(kHueChipHint);
    param->setParent(place.parent);
    param->setRange(0, 0, 0, 1, 1, 1);
    param->setDisplayRange(0, 0, 0, 1, 1, 1);
    param->setDefault(swatch.x, swatch.y, swatch.z);
    makeDisplayOnly(*param);
    // Hosts before OFX 1.5 do not know the property; the chip works without it.
    param->getPropertySet().propSetString(kParamPropColourManagement, kParamColourManagementSRGB, 0, false);
    place.page.addChild(*param);
}

void addDouble(const ParamPlace& place, const std::string& name, const std::string& label, const std::string& hint,
               double defaultValue, double minimum, double maximum, double increment, int digits) {
    OFX::DoubleParamDescriptor* param = place.desc.defineDoubleParam(name);
    param->setLabel(label);
    param->setHint(hint);
    param->setParent(place.parent);
    param->setRange(minimum, maximum);
    param->setDisplayRange(minimum, maximum);
    param->setIncrement(increment);
    param->setDigits(digits);
    param->setDefault(defaultValue);
    param->setAnimates(true);
    place.page.addChild(*param);
}

void addSampleButton(const ParamPlace& place, const std::string& name, const std::string& label) {
    OFX::PushButtonParamDescriptor* param = place.desc.definePushButtonParam(name);
    param->setLabel(label);
    param->setHint(kSampleButtonHint);
    param->setParent(place.parent);
    place.page.addChild(*param);
}

void addStatusString(const ParamPlace& place, const std::string& name, const std::string& label,
                     const std::string& defaultText) {
    OFX::StringParamDescriptor* param = place.desc.defineStringParam(name);
    param->setLabel(label);
    param->setParent(place.parent);
    param->setStringType(OFX::eStringTypeLabel);
    param->setDefault(defaultText);
    makeDisplayOnly(*param);
    place.page.addChild(*param);
}

void addBoolean(const ParamPlace& place, const std::string& name, const std::string& label, const std::string& hint,
                bool defaultValue) {
    OFX::BooleanParamDescriptor* param = place.desc.defineBooleanParam(name);
    param->setLabel(label);
    param->setHint(hint);
    param->setParent(place.parent);
    param->setDefault(defaultValue);
    param->setAnimates(true);
    place.page.addChild(*param);
}

}  // namespace varnel
