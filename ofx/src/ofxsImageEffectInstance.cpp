// The effect instance base class: clips, host services and the default answers.
#include "ofxsImageEffect.h"

namespace OFX {

ImageEffect::ImageEffect(OfxImageEffectHandle handle) : handle_(handle) {
    OfxPropertySetHandle props = nullptr;
    OfxParamSetHandle params = nullptr;
    Private::fetchEffectSets(handle, props, params);
    props_.propSetHandle(props);
    setParamSetHandle(params);
    context_ = mapContextStringToEnum(props_.propGetString(kOfxImageEffectPropContext, 0, false));
}

ImageEffect::~ImageEffect() = default;

Clip* ImageEffect::fetchClip(const std::string& name) {
    auto found = clips_.find(name);
    if (found != clips_.end()) return found->second.get();
    OfxImageClipHandle clip = nullptr;
    OfxPropertySetHandle props = nullptr;
    const OfxStatus status = Private::gEffectSuite->clipGetHandle(handle_, name.c_str(), &clip, &props);
    if (status != kOfxStatOK) throw Exception::Suite(status, "Fetching clip " + name + " failed");
    if (!clip || !props) throw Exception::Suite(kOfxStatErrBadHandle, "The host gave no handle for clip " + name);
    Clip* result = new Clip(name, clip, props);
    clips_[name].reset(result);
    return result;
}

bool ImageEffect::abort() const {
    return Private::gEffectSuite && Private::gEffectSuite->abort && Private::gEffectSuite->abort(handle_) != 0;
}

Message::MessageReplyEnum ImageEffect::sendMessage(Message::MessageTypeEnum type, const std::string& id,
                                                   const std::string& message) {
    if (!Private::gMessageSuite || !Private::gMessageSuite->message) return Message::eMessageReplyFailed;
    // "%s" so that a '%' in the text is shown, never read as a format.
    const OfxStatus status =
        Private::gMessageSuite->message(handle_, mapMessageTypeEnumToString(type), id.c_str(), "%s", message.c_str());
    switch (status) {
        case kOfxStatOK: return Message::eMessageReplyOK;
        case kOfxStatReplyYes: return Message::eMessageReplyYes;
        case kOfxStatReplyNo: return Message::eMessageReplyNo;
        default: return Message::eMessageReplyFailed;
    }
}

double ImageEffect::timeLineGetTime() {
    if (!Private::gTimeLineSuite || !Private::gTimeLineSuite->getTime)
        throw Exception::HostInadequate(kOfxTimeLineSuite);
    double time = 0;
    throwSuiteStatusException(Private::gTimeLineSuite->getTime(handle_, &time));
    return time;
}

void ImageEffect::beginSequenceRender(const BeginSequenceRenderArguments&) {}
void ImageEffect::endSequenceRender(const EndSequenceRenderArguments&) {}
bool ImageEffect::isIdentity(const IsIdentityArguments&, Clip*&, double&) { return false; }
bool ImageEffect::getRegionOfDefinition(const RegionOfDefinitionArguments&, OfxRectD&) { return false; }
void ImageEffect::beginChanged(InstanceChangeReason) {}
void ImageEffect::changedParam(const InstanceChangedArgs&, const std::string&) {}
void ImageEffect::changedClip(const InstanceChangedArgs&, const std::string&) {}
void ImageEffect::endChanged(InstanceChangeReason) {}
bool ImageEffect::getOutputColourspace(const std::vector<std::string>&, std::string&) { return false; }

}  // namespace OFX
