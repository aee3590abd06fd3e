// Parameter descriptors and their definition through the parameter suite.
#include "ofxsParamDescriptor.h"

#include "ofxsSuites.h"

namespace OFX {
namespace {

const char* doubleTypeName(DoubleTypeEnum type) {
    switch (type) {
        case eDoubleTypeAngle: return kOfxParamDoubleTypeAngle;
        case eDoubleTypeScale: return kOfxParamDoubleTypeScale;
        case eDoubleTypeTime: return kOfxParamDoubleTypeTime;
        case eDoubleTypeAbsoluteTime: return kOfxParamDoubleTypeAbsoluteTime;
        case eDoubleTypeX: return kOfxParamDoubleTypeX;
        case eDoubleTypeXAbsolute: return kOfxParamDoubleTypeXAbsolute;
        case eDoubleTypeY: return kOfxParamDoubleTypeY;
        case eDoubleTypeYAbsolute: return kOfxParamDoubleTypeYAbsolute;
        case eDoubleTypeXY: return kOfxParamDoubleTypeXY;
        case eDoubleTypeXYAbsolute: return kOfxParamDoubleTypeXYAbsolute;
        case eDoubleTypePlain: break;
    }
    return kOfxParamDoubleTypePlain;
}

const char* stringTypeName(StringTypeEnum type) {
    switch (type) {
        case eStringTypeMultiLine: return kOfxParamStringIsMultiLine;
        case eStringTypeFilePath: return kOfxParamStringIsFilePath;
        case eStringTypeDirectoryPath: return kOfxParamStringIsDirectoryPath;
        case eStringTypeLabel: return kOfxParamStringIsLabel;
        case eStringTypeRichTextFormat: return kOfxParamStringIsRichTextFormat;
        case eStringTypeSingleLine: break;
    }
    return kOfxParamStringIsSingleLine;
}

void setTriple(PropertySet& props, const char* property, double a, double b, double c) {
    props.propSetDouble(property, a, 0);
    props.propSetDouble(property, b, 1);
    props.propSetDouble(property, c, 2);
}

}  // namespace

ParamDescriptor::ParamDescriptor(const std::string& name, OfxPropertySetHandle properties)
    : name_(name), props_(properties) {}

void ParamDescriptor::setLabel(const std::string& label) { props_.propSetString(kOfxPropLabel, label); }

void ParamDescriptor::setLabels(const std::string& label, const std::string& shortLabel, const std::string& longLabel) {
    props_.propSetString(kOfxPropLabel, label);
    props_.propSetString(kOfxPropShortLabel, shortLabel);
    props_.propSetString(kOfxPropLongLabel, longLabel);
}

void ParamDescriptor::setHint(const std::string& hint) { props_.propSetString(kOfxParamPropHint, hint); }
void ParamDescriptor::setScriptName(const std::string& name) { props_.propSetString(kOfxParamPropScriptName, name); }
void ParamDescriptor::setIsSecret(bool secret) { props_.propSetInt(kOfxParamPropSecret, secret ? 1 : 0); }
void ParamDescriptor::setEnabled(bool enabled) { props_.propSetInt(kOfxParamPropEnabled, enabled ? 1 : 0); }
void ParamDescriptor::setParent(const GroupParamDescriptor& group) {
    props_.propSetString(kOfxParamPropParent, group.getName());
}

void ParamDescriptor::setLayoutHint(LayoutHintEnum hint, int padWidth) {
    props_.propSetInt(kOfxParamPropLayoutHint, static_cast<int>(hint));
    if (padWidth > 0) props_.propSetInt(kOfxParamPropLayoutPadWidth, padWidth);
}

void ValueParamDescriptor::setAnimates(bool animates) { props_.propSetInt(kOfxParamPropAnimates, animates ? 1 : 0); }
void ValueParamDescriptor::setIsPersistant(bool persistant) {
    props_.propSetInt(kOfxParamPropPersistant, persistant ? 1 : 0);
}
void ValueParamDescriptor::setEvaluateOnChange(bool evaluate) {
    props_.propSetInt(kOfxParamPropEvaluateOnChange, evaluate ? 1 : 0);
}
void ValueParamDescriptor::setCanUndo(bool canUndo) { props_.propSetInt(kOfxParamPropCanUndo, canUndo ? 1 : 0); }

void DoubleParamDescriptor::setDefault(double value) { props_.propSetDouble(kOfxParamPropDefault, value); }
void DoubleParamDescriptor::setRange(double min, double max) {
    props_.propSetDouble(kOfxParamPropMin, min);
    props_.propSetDouble(kOfxParamPropMax, max);
}
void DoubleParamDescriptor::setDisplayRange(double min, double max) {
    props_.propSetDouble(kOfxParamPropDisplayMin, min);
    props_.propSetDouble(kOfxParamPropDisplayMax, max);
}
void DoubleParamDescriptor::setIncrement(double increment) { props_.propSetDouble(kOfxParamPropIncrement, increment); }
void DoubleParamDescriptor::setDigits(int digits) { props_.propSetInt(kOfxParamPropDigits, digits); }
void DoubleParamDescriptor::setDoubleType(DoubleTypeEnum type) {
    props_.propSetString(kOfxParamPropDoubleType, doubleTypeName(type));
}

void IntParamDescriptor::setDefault(int value) { props_.propSetInt(kOfxParamPropDefault, value); }
void IntParamDescriptor::setRange(int min, int max) {
    props_.propSetInt(kOfxParamPropMin, min);
    props_.propSetInt(kOfxParamPropMax, max);
}
void IntParamDescriptor::setDisplayRange(int min, int max) {
    props_.propSetInt(kOfxParamPropDisplayMin, min);
    props_.propSetInt(kOfxParamPropDisplayMax, max);
}

void BooleanParamDescriptor::setDefault(bool value) { props_.propSetInt(kOfxParamPropDefault, value ? 1 : 0); }

void ChoiceParamDescriptor::setDefault(int optionIndex) { props_.propSetInt(kOfxParamPropDefault, optionIndex); }

void ChoiceParamDescriptor::appendOption(const std::string& label, const std::string& hint) {
    props_.propSetString(kOfxParamPropChoiceOption, label, getNOptions());
    if (hint.empty()) return;
    std::string text = props_.propGetString(kOfxParamPropHint, 0, false);
    if (!text.empty()) text += "\n";
    props_.propSetString(kOfxParamPropHint, text + label + ": " + hint);
}

int ChoiceParamDescriptor::getNOptions() const { return props_.propGetDimension(kOfxParamPropChoiceOption, false); }

void RGBParamDescriptor::setDefault(double r, double g, double b) { setTriple(props_, kOfxParamPropDefault, r, g, b); }
void RGBParamDescriptor::setRange(double rMin, double gMin, double bMin, double rMax, double gMax, double bMax) {
    setTriple(props_, kOfxParamPropMin, rMin, gMin, bMin);
    setTriple(props_, kOfxParamPropMax, rMax, gMax, bMax);
}
void RGBParamDescriptor::setDisplayRange(double rMin, double gMin, double bMin, double rMax, double gMax, double bMax) {
    setTriple(props_, kOfxParamPropDisplayMin, rMin, gMin, bMin);
    setTriple(props_, kOfxParamPropDisplayMax, rMax, gMax, bMax);
}

void StringParamDescriptor::setDefault(const std::string& value) { props_.propSetString(kOfxParamPropDefault, value); }
void StringParamDescriptor::setStringType(StringTypeEnum type) {
    props_.propSetString(kOfxParamPropStringMode, stringTypeName(type));
}
void StringParamDescriptor::setFilePathExists(bool exists) {
    props_.propSetInt(kOfxParamPropStringFilePathExists, exists ? 1 : 0);
}

void GroupParamDescriptor::setOpen(bool open) { props_.propSetInt(kOfxParamPropGroupOpen, open ? 1 : 0); }

void PageParamDescriptor::addChild(const ParamDescriptor& param) {
    const std::vector<std::string> children = props_.propGetStrings(kOfxParamPropPageChild, false);
    for (const std::string& child : children)
        if (child == param.getName()) return;
    props_.propSetString(kOfxParamPropPageChild, param.getName(), static_cast<int>(children.size()));
}

ParamSetDescriptor::~ParamSetDescriptor() = default;

template <class T>
T* ParamSetDescriptor::define(const std::string& name, const char* type) {
    auto found = params_.find(name);
    if (found != params_.end()) {
        if (T* existing = dynamic_cast<T*>(found->second.get())) return existing;
        throw Exception::TypeRequest("Parameter " + name + " was already defined with another type");
    }
    if (!Private::gParamSuite || !paramSet_)
        throw Exception::Suite(kOfxStatErrBadHandle, "No parameter set to define " + name + " in");
    OfxPropertySetHandle props = nullptr;
    const OfxStatus status = Private::gParamSuite->paramDefine(paramSet_, type, name.c_str(), &props);
    if (status != kOfxStatOK) throw Exception::Suite(status, "Defining parameter " + name + " failed");
    if (!props) throw Exception::Suite(kOfxStatErrBadHandle, "The host gave no properties for parameter " + name);
    T* descriptor = new T(name, props);
    params_[name].reset(descriptor);
    return descriptor;
}

DoubleParamDescriptor* ParamSetDescriptor::defineDoubleParam(const std::string& name) {
    return define<DoubleParamDescriptor>(name, kOfxParamTypeDouble);
}
IntParamDescriptor* ParamSetDescriptor::defineIntParam(const std::string& name) {
    return define<IntParamDescriptor>(name, kOfxParamTypeInteger);
}
BooleanParamDescriptor* ParamSetDescriptor::defineBooleanParam(const std::string& name) {
    return define<BooleanParamDescriptor>(name, kOfxParamTypeBoolean);
}
ChoiceParamDescriptor* ParamSetDescriptor::defineChoiceParam(const std::string& name) {
    return define<ChoiceParamDescriptor>(name, kOfxParamTypeChoice);
}
RGBParamDescriptor* ParamSetDescriptor::defineRGBParam(const std::string& name) {
    return define<RGBParamDescriptor>(name, kOfxParamTypeRGB);
}
StringParamDescriptor* ParamSetDescriptor::defineStringParam(const std::string& name) {
    return define<StringParamDescriptor>(name, kOfxParamTypeString);
}
PushButtonParamDescriptor* ParamSetDescriptor::definePushButtonParam(const std::string& name) {
    return define<PushButtonParamDescriptor>(name, kOfxParamTypePushButton);
}
GroupParamDescriptor* ParamSetDescriptor::defineGroupParam(const std::string& name) {
    return define<GroupParamDescriptor>(name, kOfxParamTypeGroup);
}
PageParamDescriptor* ParamSetDescriptor::definePageParam(const std::string& name) {
    return define<PageParamDescriptor>(name, kOfxParamTypePage);
}

}  // namespace OFX
