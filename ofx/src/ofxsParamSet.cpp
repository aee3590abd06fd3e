// The parameter set of an instance: fetching parameters by name and type, edit blocks.
#include "ofxsParam.h"

#include "ofxsSuites.h"

namespace OFX {
namespace {

const char* const kWrongType = "Parameter exists but is of the wrong type";

// Makes the object of the class that matches the host's parameter type.
std::unique_ptr<Param> makeParam(const std::string& type, const std::string& name, OfxParamHandle handle,
                                 OfxPropertySetHandle props) {
    if (type == kOfxParamTypeDouble) return std::make_unique<DoubleParam>(name, handle, props);
    if (type == kOfxParamTypeInteger) return std::make_unique<IntParam>(name, handle, props);
    if (type == kOfxParamTypeBoolean) return std::make_unique<BooleanParam>(name, handle, props);
    if (type == kOfxParamTypeChoice) return std::make_unique<ChoiceParam>(name, handle, props);
    if (type == kOfxParamTypeRGB) return std::make_unique<RGBParam>(name, handle, props);
    if (type == kOfxParamTypeString) return std::make_unique<StringParam>(name, handle, props);
    if (type == kOfxParamTypePushButton) return std::make_unique<PushButtonParam>(name, handle, props);
    if (type == kOfxParamTypeGroup) return std::make_unique<GroupParam>(name, handle, props);
    if (type == kOfxParamTypePage) return std::make_unique<PageParam>(name, handle, props);
    return std::make_unique<Param>(name, handle, props);
}

}  // namespace

ParamSet::~ParamSet() = default;

void ParamSet::lookUp(const std::string& name, OfxParamHandle& handle, OfxPropertySetHandle& props) const {
    if (!Private::gParamSuite || !paramSet_)
        throw Exception::Suite(kOfxStatErrBadHandle, "No parameter set to fetch " + name + " from");
    handle = nullptr;
    props = nullptr;
    const OfxStatus status = Private::gParamSuite->paramGetHandle(paramSet_, name.c_str(), &handle, &props);
    if (status != kOfxStatOK) throw Exception::Suite(status, "Fetching parameter " + name + " failed");
    if (!handle || !props) throw Exception::Suite(kOfxStatErrBadHandle, "The host gave no handle for " + name);
}

template <class T>
T* ParamSet::fetch(const std::string& name, const char* type) {
    auto found = params_.find(name);
    if (found != params_.end()) {
        if (T* existing = dynamic_cast<T*>(found->second.get())) return existing;
        throw Exception::TypeRequest(kWrongType);
    }
    OfxParamHandle handle = nullptr;
    OfxPropertySetHandle props = nullptr;
    lookUp(name, handle, props);
    if (PropertySet(props).propGetString(kOfxParamPropType) != type) throw Exception::TypeRequest(kWrongType);
    T* param = new T(name, handle, props);
    params_[name].reset(param);
    return param;
}

DoubleParam* ParamSet::fetchDoubleParam(const std::string& name) {
    return fetch<DoubleParam>(name, kOfxParamTypeDouble);
}
IntParam* ParamSet::fetchIntParam(const std::string& name) { return fetch<IntParam>(name, kOfxParamTypeInteger); }
BooleanParam* ParamSet::fetchBooleanParam(const std::string& name) {
    return fetch<BooleanParam>(name, kOfxParamTypeBoolean);
}
ChoiceParam* ParamSet::fetchChoiceParam(const std::string& name) {
    return fetch<ChoiceParam>(name, kOfxParamTypeChoice);
}
RGBParam* ParamSet::fetchRGBParam(const std::string& name) { return fetch<RGBParam>(name, kOfxParamTypeRGB); }
StringParam* ParamSet::fetchStringParam(const std::string& name) {
    return fetch<StringParam>(name, kOfxParamTypeString);
}
PushButtonParam* ParamSet::fetchPushButtonParam(const std::string& name) {
    return fetch<PushButtonParam>(name, kOfxParamTypePushButton);
}
GroupParam* ParamSet::fetchGroupParam(const std::string& name) { return fetch<GroupParam>(name, kOfxParamTypeGroup); }
PageParam* ParamSet::fetchPageParam(const std::string& name) { return fetch<PageParam>(name, kOfxParamTypePage); }

Param* ParamSet::getParam(const std::string& name) {
    auto found = params_.find(name);
    if (found != params_.end()) return found->second.get();
    OfxParamHandle handle = nullptr;
    OfxPropertySetHandle props = nullptr;
    lookUp(name, handle, props);
    std::unique_ptr<Param> param = makeParam(PropertySet(props).propGetString(kOfxParamPropType), name, handle, props);
    Param* result = param.get();
    params_[name] = std::move(param);
    return result;
}

bool ParamSet::paramExists(const std::string& name) const {
    if (params_.count(name)) return true;
    if (!Private::gParamSuite || !paramSet_) return false;
    OfxParamHandle handle = nullptr;
    OfxPropertySetHandle props = nullptr;
    return Private::gParamSuite->paramGetHandle(paramSet_, name.c_str(), &handle, &props) == kOfxStatOK && handle;
}

void ParamSet::beginEditBlock(const std::string& name) {
    if (!Private::gParamSuite || !paramSet_) throw Exception::Suite(kOfxStatErrBadHandle, "No parameter set");
    throwSuiteStatusException(Private::gParamSuite->paramEditBegin(paramSet_, name.c_str()));
}

void ParamSet::endEditBlock() {
    if (!Private::gParamSuite || !paramSet_) throw Exception::Suite(kOfxStatErrBadHandle, "No parameter set");
    throwSuiteStatusException(Private::gParamSuite->paramEditEnd(paramSet_));
}

}  // namespace OFX
