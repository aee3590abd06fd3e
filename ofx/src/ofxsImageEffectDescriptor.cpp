// The plug-in descriptor of the describe actions.
#include "ofxsImageEffect.h"

namespace OFX {
namespace {

// Appends a value to a string list unless it is already there.
void appendOnce(PropertySet& props, const char* property, const std::string& value) {
    const std::vector<std::string> current = props.propGetStrings(property, false);
    for (const std::string& v : current)
        if (v == value) return;
    props.propSetString(property, value, static_cast<int>(current.size()));
}

void setFlag(PropertySet& props, const char* property, bool on) { props.propSetInt(property, on ? 1 : 0); }

}  // namespace

ImageEffectDescriptor::ImageEffectDescriptor(OfxImageEffectHandle handle) : handle_(handle) {
    OfxPropertySetHandle props = nullptr;
    OfxParamSetHandle params = nullptr;
    Private::fetchEffectSets(handle, props, params);
    props_.propSetHandle(props);
    setParamSetHandle(params);
}

ImageEffectDescriptor::~ImageEffectDescriptor() = default;

void ImageEffectDescriptor::setLabel(const std::string& label) { props_.propSetString(kOfxPropLabel, label); }

void ImageEffectDescriptor::setLabels(const std::string& label, const std::string& shortLabel,
                                      const std::string& longLabel) {
    props_.propSetString(kOfxPropLabel, label);
    props_.propSetString(kOfxPropShortLabel, shortLabel);
    props_.propSetString(kOfxPropLongLabel, longLabel);
}

void ImageEffectDescriptor::setPluginGrouping(const std::string& grouping) {
    props_.propSetString(kOfxImageEffectPluginPropGrouping, grouping);
}

void ImageEffectDescriptor::setPluginDescription(const std::string& description) {
    props_.propSetString(kOfxPropPluginDescription, description);
}

void ImageEffectDescriptor::addSupportedContext(ContextEnum context) {
    appendOnce(props_, kOfxImageEffectPropSupportedContexts, mapContextEnumToString(context));
}

void ImageEffectDescriptor::addSupportedBitDepth(BitDepthEnum depth) {
    appendOnce(props_, kOfxImageEffectPropSupportedPixelDepths, mapBitDepthEnumToString(depth));
}

void ImageEffectDescriptor::setSingleInstance(bool single) {
    setFlag(props_, kOfxImageEffectPluginPropSingleInstance, single);
}
void ImageEffectDescriptor::setSupportsTiles(bool supports) {
    setFlag(props_, kOfxImageEffectPropSupportsTiles, supports);
}
void ImageEffectDescriptor::setSupportsMultiResolution(bool supports) {
    setFlag(props_, kOfxImageEffectPropSupportsMultiResolution, supports);
}
void ImageEffectDescriptor::setSupportsMultipleClipPARs(bool supports) {
    setFlag(props_, kOfxImageEffectPropSupportsMultipleClipPARs, supports);
}
void ImageEffectDescriptor::setSupportsMultipleClipDepths(bool supports) {
    setFlag(props_, kOfxImageEffectPropSupportsMultipleClipDepths, supports);
}
void ImageEffectDescriptor::setTemporalClipAccess(bool access) {
    setFlag(props_, kOfxImageEffectPropTemporalClipAccess, access);
}
void ImageEffectDescriptor::setRenderThreadSafety(RenderSafetyEnum safety) {
    props_.propSetString(kOfxImageEffectPluginRenderThreadSafety, mapRenderSafetyEnumToString(safety));
}
void ImageEffectDescriptor::setHostFrameThreading(bool hostThreading) {
    setFlag(props_, kOfxImageEffectPluginPropHostFrameThreading, hostThreading);
}
void ImageEffectDescriptor::setNoSpatialAwareness(bool noSpatialAwareness) {
    props_.propSetString(kOfxImageEffectPropNoSpatialAwareness, noSpatialAwareness ? "true" : "false");
}
void ImageEffectDescriptor::setSupportsCudaRender(bool supports) {
    props_.propSetString(kOfxImageEffectPropCudaRenderSupported, supports ? "true" : "false", 0, false);
}
void ImageEffectDescriptor::setSupportsCudaStream(bool supports) {
    props_.propSetString(kOfxImageEffectPropCudaStreamSupported, supports ? "true" : "false", 0, false);
}

ClipDescriptor* ImageEffectDescriptor::defineClip(const std::string& name) {
    auto found = clips_.find(name);
    if (found != clips_.end()) return found->second.get();
    OfxPropertySetHandle props = nullptr;
    const OfxStatus status = Private::gEffectSuite->clipDefine(handle_, name.c_str(), &props);
    if (status != kOfxStatOK) throw Exception::Suite(status, "Defining clip " + name + " failed");
    if (!props) throw Exception::Suite(kOfxStatErrBadHandle, "The host gave no properties for clip " + name);
    ClipDescriptor* clip = new ClipDescriptor(name, props);
    clips_[name].reset(clip);
    return clip;
}

}  // namespace OFX
