// The fake host's suites.
#include "FakeHost.h"

#include "ofxDialog.h"
#include "ofxMemory.h"
#include "ofxMessage.h"
#include "ofxMultiThread.h"
#include "ofxParam.h"
#include "ofxProperty.h"
#include "ofxTimeLine.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <thread>

namespace varnel::test::fakehost {

// Set by the constructor and cleared by the destructor. Releasing images, messages, threads, the
// CPU count, the timeline and fetchSuite all read it, so a Host must exist while the plug-in calls
// those suites.
Host* Host::current = nullptr;

namespace {

// Every opaque handle this host gives out is the address of its fake object, so these casts
// recover the object. effectOf takes const void* so it accepts image effect handles directly.
PropertySet* setOf(OfxPropertySetHandle h) { return reinterpret_cast<PropertySet*>(h); }
Effect* effectOf(const void* h) { return reinterpret_cast<Effect*>(const_cast<void*>(h)); }
Param* paramOf(OfxParamHandle h) { return reinterpret_cast<Param*>(h); }
Clip* clipOf(OfxImageClipHandle h) { return reinterpret_cast<Clip*>(h); }

// The checks run in this order: null, unknown, refused, negative index, type. The first stored
// element fixes the property's type, so writing an int into a double property fails with
// kOfxStatErrValue. Writing past the end pads with T{}: setting index 2 on an empty property gives
// {T{}, T{}, value}.
template <class T>
OfxStatus setValue(OfxPropertySetHandle h, const char* name, int index, T value) {
    PropertySet* p = setOf(h);
    if (!p || !name) return kOfxStatErrBadHandle;
    if (p->unknown.count(name)) return kOfxStatErrUnknown;
    if (p->refused.count(name)) return kOfxStatErrValue;
    if (index < 0) return kOfxStatErrBadIndex;
    std::vector<Value>& v = p->values[name];
    if (!v.empty() && !std::holds_alternative<T>(v[0])) return kOfxStatErrValue;
    if (static_cast<size_t>(index) >= v.size()) v.resize(index + 1, Value(T{}));
    v[index] = value;
    return kOfxStatOK;
}

// An absent name gives the same status as a name listed as unknown. There is no numeric
// conversion, so an int property read as a double fails with kOfxStatErrValue.
template <class T>
OfxStatus getValue(OfxPropertySetHandle h, const char* name, int index, T* value) {
    PropertySet* p = setOf(h);
    if (!p || !name || !value) return kOfxStatErrBadHandle;
    if (p->unknown.count(name)) return kOfxStatErrUnknown;
    auto found = p->values.find(name);
    if (found == p->values.end()) return kOfxStatErrUnknown;
    if (index < 0 || static_cast<size_t>(index) >= found->second.size()) return kOfxStatErrBadIndex;
    const T* stored = std::get_if<T>(&found->second[index]);
    if (!stored) return kOfxStatErrValue;
    *value = *stored;
    return kOfxStatOK;
}

OfxStatus propSetPointer(OfxPropertySetHandle h, const char* n, int i, void* v) { return setValue<void*>(h, n, i, v); }
OfxStatus propSetString(OfxPropertySetHandle h, const char* n, int i, const char* v) {
    // A null string is rejected before setValue, because a std::string cannot be built from null.
    return v ? setValue<std::string>(h, n, i, v) : kOfxStatErrValue;
}
OfxStatus propSetDouble(OfxPropertySetHandle h, const char* n, int i, double v) { return setValue<double>(h, n, i, v); }
OfxStatus propSetInt(OfxPropertySetHandle h, const char* n, int i, int v) { return setValue<int>(h, n, i, v); }
OfxStatus propGetPointer(OfxPropertySetHandle h, const char* n, int i, void** v) { return getValue<void*>(h, n, i, v); }
OfxStatus propGetDouble(OfxPropertySetHandle h, const char* n, int i, double* v) {
    return getValue<double>(h, n, i, v);
}
OfxStatus propGetInt(OfxPropertySetHandle h, const char* n, int i, int* v) { return getValue<int>(h, n, i, v); }
// Returns a pointer into the stored std::string. It stays valid until that value is written again
// or the property is erased.
OfxStatus propGetString(OfxPropertySetHandle h, const char* n, int i, char** v) {
    PropertySet* p = setOf(h);
    if (!p || !n || !v) return kOfxStatErrBadHandle;
    if (p->unknown.count(n)) return kOfxStatErrUnknown;
    auto found = p->values.find(n);
    if (found == p->values.end()) return kOfxStatErrUnknown;
    if (i < 0 || static_cast<size_t>(i) >= found->second.size()) return kOfxStatErrBadIndex;
    std::string* s = std::get_if<std::string>(&found->second[i]);
    if (!s) return kOfxStatErrValue;
    *v = const_cast<char*>(s->c_str());
    return kOfxStatOK;
}
// The dimension is the number of stored elements; for example, a render scale of {0.5, 0.25} gives
// 2.
OfxStatus propGetDimension(OfxPropertySetHandle h, const char* n, int* count) {
    PropertySet* p = setOf(h);
    if (!p || !n || !count) return kOfxStatErrBadHandle;
    if (p->unknown.count(n)) return kOfxStatErrUnknown;
    auto found = p->values.find(n);
    if (found == p->values.end()) return kOfxStatErrUnknown;
    *count = static_cast<int>(found->second.size());
    return kOfxStatOK;
}
// Reset erases the property rather than restoring a default, so a later get reports
// kOfxStatErrUnknown. The unknown set is not consulted here.
OfxStatus propReset(OfxPropertySetHandle h, const char* n) {
    PropertySet* p = setOf(h);
    if (!p || !n) return kOfxStatErrBadHandle;
    return p->values.erase(n) ? kOfxStatOK : kOfxStatErrUnknown;
}
OfxStatus unusedN() { return kOfxStatErrUnsupported; }

// The initialiser is positional, so entries must follow the member order of OfxPropertySuiteV1.
// The captureless lambdas convert to plain function pointers and fill the array-form slots.
const OfxPropertySuiteV1 kPropertySuite = {
    propSetPointer,
    propSetString,
    propSetDouble,
    propSetInt,
    [](OfxPropertySetHandle, const char*, int, void* const*) { return unusedN(); },
    [](OfxPropertySetHandle, const char*, int, const char* const*) { return unusedN(); },
    [](OfxPropertySetHandle, const char*, int, const double*) { return unusedN(); },
    [](OfxPropertySetHandle, const char*, int, const int*) { return unusedN(); },
    propGetPointer,
    propGetString,
    propGetDouble,
    propGetInt,
    [](OfxPropertySetHandle, const char*, int, void**) { return unusedN(); },
    [](OfxPropertySetHandle, const char*, int, char**) { return unusedN(); },
    [](OfxPropertySetHandle, const char*, int, double*) { return unusedN(); },
    [](OfxPropertySetHandle, const char*, int, int*) { return unusedN(); },
    propReset,
    propGetDimension};

// Parameters.
OfxStatus paramDefine(OfxParamSetHandle set, const char* type, const char* name, OfxPropertySetHandle* props) {
    // The parameter-set handle is the Effect's own address (see getParamSet). A duplicate name
    // fails with kOfxStatErrExists and leaves the existing parameter unchanged. paramOrder keeps
    // definition order apart from the name lookup.
    Effect* e = reinterpret_cast<Effect*>(set);
    if (!e || !type || !name) return kOfxStatErrBadHandle;
    if (e->params.count(name)) return kOfxStatErrExists;
    auto p = std::make_unique<Param>();
    p->type = type;
    p->props.values[kOfxParamPropType] = {std::string(type)};
    p->props.values[kOfxPropName] = {std::string(name)};
    // The handle points into the heap-allocated Param. Moving the unique_ptr into the map does not
    // move the Param, so the handle stays valid.
    if (props) *props = Host::handleOf(p->props);
    e->paramOrder.push_back(name);
    e->params[name] = std::move(p);
    return kOfxStatOK;
}

OfxStatus paramGetHandle(OfxParamSetHandle set, const char* name, OfxParamHandle* param, OfxPropertySetHandle* props) {
    Effect* e = reinterpret_cast<Effect*>(set);
    if (!e || !name || !param) return kOfxStatErrBadHandle;
    auto found = e->params.find(name);
    if (found == e->params.end()) return kOfxStatErrUnknown;
    *param = reinterpret_cast<OfxParamHandle>(found->second.get());
    if (props) *props = Host::handleOf(found->second->props);
    return kOfxStatOK;
}

OfxStatus paramSetGetPropertySet(OfxParamSetHandle, OfxPropertySetHandle*) { return kOfxStatErrUnsupported; }
OfxStatus paramGetPropertySet(OfxParamHandle h, OfxPropertySetHandle* props) {
    if (!h || !props) return kOfxStatErrBadHandle;
    *props = Host::handleOf(paramOf(h)->props);
    return kOfxStatOK;
}

// Integer, boolean and choice parameters all keep their value in value[0] and travel as int
// through the variadic calls.
bool isIntType(const std::string& t) {
    return t == kOfxParamTypeInteger || t == kOfxParamTypeBoolean || t == kOfxParamTypeChoice;
}

// The type decides how many out-pointers are taken from the argument list: one double*, one int*
// (cast from the stored double), three double* for red, green and blue, or one char* into text.
// Other types return unsupported without consuming any argument.
OfxStatus readValue(Param* p, va_list args) {
    if (p->type == kOfxParamTypeDouble) {
        *va_arg(args, double*) = p->value[0];
    } else if (isIntType(p->type)) {
        *va_arg(args, int*) = static_cast<int>(p->value[0]);
    } else if (p->type == kOfxParamTypeRGB) {
        for (int i = 0; i < 3; ++i) *va_arg(args, double*) = p->value[i];
    } else if (p->type == kOfxParamTypeString) {
        *va_arg(args, char**) = const_cast<char*>(p->text.c_str());
    } else {
        return kOfxStatErrUnsupported;
    }
    return kOfxStatOK;
}

// Arguments are read as promoted types, double or int. A string is copied into text, so the
// caller's buffer need not outlive the call.
OfxStatus writeValue(Param* p, va_list args) {
    if (p->type == kOfxParamTypeDouble) {
        p->value[0] = va_arg(args, double);
    } else if (isIntType(p->type)) {
        p->value[0] = va_arg(args, int);
    } else if (p->type == kOfxParamTypeRGB) {
        for (int i = 0; i < 3; ++i) p->value[i] = va_arg(args, double);
    } else if (p->type == kOfxParamTypeString) {
        p->text = va_arg(args, const char*);
    } else {
        return kOfxStatErrUnsupported;
    }
    return kOfxStatOK;
}

OfxStatus paramGetValue(OfxParamHandle h, ...) {
    if (!h) return kOfxStatErrBadHandle;
    va_list args;
    va_start(args, h);
    const OfxStatus s = readValue(paramOf(h), args);
    va_end(args);
    return s;
}

// The time is ignored, so this returns the same value as paramGetValue.
OfxStatus paramGetValueAtTime(OfxParamHandle h, OfxTime time, ...) {
    if (!h) return kOfxStatErrBadHandle;
    va_list args;
    va_start(args, time);
    const OfxStatus s = readValue(paramOf(h), args);
    va_end(args);
    return s;
}

OfxStatus paramSetValue(OfxParamHandle h, ...) {
    if (!h) return kOfxStatErrBadHandle;
    va_list args;
    va_start(args, h);
    const OfxStatus s = writeValue(paramOf(h), args);
    va_end(args);
    // Only successful writes are logged, so a failed write leaves writes unchanged.
    if (s == kOfxStatOK) paramOf(h)->writes.push_back("value");
    return s;
}

OfxStatus paramSetValueAtTime(OfxParamHandle h, OfxTime time, ...) {
    if (!h) return kOfxStatErrBadHandle;
    va_list args;
    va_start(args, time);
    const OfxStatus s = writeValue(paramOf(h), args);
    va_end(args);
    // The time is truncated for the log entry; for example, 12.7 gives "valueAtTime@12".
    if (s == kOfxStatOK) paramOf(h)->writes.push_back("valueAtTime@" + std::to_string(static_cast<int>(time)));
    return s;
}

OfxStatus paramGetNumKeys(OfxParamHandle h, unsigned int* n) {
    if (!h || !n) return kOfxStatErrBadHandle;
    *n = paramOf(h)->keys;
    return kOfxStatOK;
}

// Only one edit block may be open at a time. A second begin fails without recording its name,
// while editBlockNames keeps every successful begin across blocks.
OfxStatus paramEditBegin(OfxParamSetHandle set, const char* name) {
    Effect* e = reinterpret_cast<Effect*>(set);
    if (!e || !name) return kOfxStatErrBadHandle;
    if (e->editBlocksOpen) return kOfxStatFailed;  // no nesting
    ++e->editBlocksOpen;
    e->editBlockNames.push_back(name);
    return kOfxStatOK;
}

OfxStatus paramEditEnd(OfxParamSetHandle set) {
    Effect* e = reinterpret_cast<Effect*>(set);
    // An end with no open block fails, so begin and end calls must pair up.
    if (!e || e->editBlocksOpen == 0) return kOfxStatFailed;
    --e->editBlocksOpen;
    return kOfxStatOK;
}

OfxStatus paramGetDerivative(OfxParamHandle, OfxTime, ...) { return kOfxStatErrUnsupported; }
OfxStatus paramGetIntegral(OfxParamHandle, OfxTime, OfxTime, ...) { return kOfxStatErrUnsupported; }

// The initialiser is positional; key, animation and copy entries reply unsupported.
const OfxParameterSuiteV1 kParameterSuite = {
    paramDefine,
    paramGetHandle,
    paramSetGetPropertySet,
    paramGetPropertySet,
    paramGetValue,
    paramGetValueAtTime,
    paramGetDerivative,
    paramGetIntegral,
    paramSetValue,
    paramSetValueAtTime,
    paramGetNumKeys,
    [](OfxParamHandle, unsigned int, OfxTime*) { return kOfxStatErrUnsupported; },
    [](OfxParamHandle, OfxTime, int, int*) { return kOfxStatErrUnsupported; },
    [](OfxParamHandle, OfxTime) { return kOfxStatErrUnsupported; },
    [](OfxParamHandle) { return kOfxStatErrUnsupported; },
    [](OfxParamHandle, OfxParamHandle, OfxTime, const OfxRangeD*) { return kOfxStatErrUnsupported; },
    paramEditBegin,
    paramEditEnd};

// Image effects.
OfxStatus getPropertySet(OfxImageEffectHandle h, OfxPropertySetHandle* props) {
    if (!h || !props) return kOfxStatErrBadHandle;
    *props = Host::handleOf(effectOf(h)->props);
    return kOfxStatOK;
}
// The effect itself serves as its parameter set, and the parameter functions above cast the handle
// back to Effect.
OfxStatus getParamSet(OfxImageEffectHandle h, OfxParamSetHandle* set) {
    if (!h || !set) return kOfxStatErrBadHandle;
    *set = reinterpret_cast<OfxParamSetHandle>(effectOf(h));
    return kOfxStatOK;
}
// Defining an existing clip name returns that same clip and its properties without error, unlike
// paramDefine, which rejects duplicates.
OfxStatus clipDefine(OfxImageEffectHandle h, const char* name, OfxPropertySetHandle* props) {
    if (!h || !name) return kOfxStatErrBadHandle;
    auto& slot = effectOf(h)->clips[name];
    if (!slot) slot = std::make_unique<Clip>();
    if (props) *props = Host::handleOf(slot->props);
    return kOfxStatOK;
}
OfxStatus clipGetHandle(OfxImageEffectHandle h, const char* name, OfxImageClipHandle* clip,
                        OfxPropertySetHandle* props) {
    if (!h || !name || !clip) return kOfxStatErrBadHandle;
    auto found = effectOf(h)->clips.find(name);
    if (found == effectOf(h)->clips.end()) return kOfxStatErrUnknown;
    *clip = reinterpret_cast<OfxImageClipHandle>(found->second.get());
    if (props) *props = Host::handleOf(found->second->props);
    return kOfxStatOK;
}
OfxStatus clipGetPropertySet(OfxImageClipHandle clip, OfxPropertySetHandle* props) {
    if (!clip || !props) return kOfxStatErrBadHandle;
    *props = Host::handleOf(clipOf(clip)->props);
    return kOfxStatOK;
}
// Returns the image the test preset on the clip, ignoring time and region. When none is set, the
// clip's imageStatus lets a test choose the failure code.
OfxStatus clipGetImage(OfxImageClipHandle clip, OfxTime, const OfxRectD*, OfxPropertySetHandle* image) {
    if (!clip || !image) return kOfxStatErrBadHandle;
    *image = clipOf(clip)->image;
    return clipOf(clip)->image ? kOfxStatOK : clipOf(clip)->imageStatus;
}
// Release only counts calls on the current host. Images stay owned by the host's images_.
OfxStatus clipReleaseImage(OfxPropertySetHandle image) {
    if (!image) return kOfxStatErrBadHandle;
    ++Host::current->imagesReleased;
    return kOfxStatOK;
}
// The region of definition is always the empty rectangle at the origin.
OfxStatus clipGetRegionOfDefinition(OfxImageClipHandle clip, OfxTime, OfxRectD* rod) {
    if (!clip || !rod) return kOfxStatErrBadHandle;
    *rod = OfxRectD{0, 0, 0, 0};
    return kOfxStatOK;
}
// A null handle reads as not aborted.
int abortQuery(OfxImageEffectHandle h) { return h && effectOf(h)->abort ? 1 : 0; }

const OfxImageEffectSuiteV1 kImageEffectSuite = {
    getPropertySet,
    getParamSet,
    clipDefine,
    clipGetHandle,
    clipGetPropertySet,
    clipGetImage,
    clipReleaseImage,
    clipGetRegionOfDefinition,
    abortQuery,
    [](OfxImageEffectHandle, size_t, OfxImageMemoryHandle*) { return kOfxStatErrUnsupported; },
    [](OfxImageMemoryHandle) { return kOfxStatErrUnsupported; },
    [](OfxImageMemoryHandle, void**) { return kOfxStatErrUnsupported; },
    [](OfxImageMemoryHandle) { return kOfxStatErrUnsupported; }};

// Messages: the text is formatted, as a host would show it.
OfxStatus message(void*, const char* type, const char* id, const char* format, ...) {
    // Text longer than the 1023 characters the buffer can hold is truncated by vsnprintf. A null
    // type or id is stored as an empty string, and the first argument is ignored.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Host::current->messages.push_back(Message{type ? type : "", id ? id : "", text});
    return kOfxStatOK;
}
const OfxMessageSuiteV1 kMessageSuite = {message};

// Threads: real threads, so that work runs off the calling thread.
OfxStatus multiThread(OfxThreadFunctionV1 func, unsigned int n, void* arg) {
    // threadsFail lets a test force failure before any thread starts. Otherwise each of the n
    // threads gets its index, n and arg, and all are joined before returning. An n of 0 starts
    // nothing and returns OK.
    if (Host::current->threadsFail) return kOfxStatErrFatal;
    std::vector<std::thread> threads;
    for (unsigned int i = 0; i < n; ++i) threads.emplace_back(func, i, n, arg);
    for (std::thread& t : threads) t.join();
    return kOfxStatOK;
}
OfxStatus numCPUs(unsigned int* n) {
    *n = Host::current->cpuCount;
    return kOfxStatOK;
}
// clang-format off
const OfxMultiThreadSuiteV1 kThreadSuite = {
    multiThread, numCPUs, [](unsigned int*) { return kOfxStatErrUnsupported; }, []() { return 0; },
    [](OfxMutexHandle*, int) { return kOfxStatErrUnsupported; },
    [](const OfxMutexHandle) { return kOfxStatErrUnsupported; },
    [](const OfxMutexHandle) { return kOfxStatErrUnsupported; },
    [](const OfxMutexHandle) { return kOfxStatErrUnsupported; },
    [](const OfxMutexHandle) { return kOfxStatErrUnsupported; }};

// Only the current-time query is served, from timelineTime; the two other timeline entries reply
// unsupported.
const OfxTimeLineSuiteV1 kTimeLineSuite = {
    [](void*, double* t) {
        *t = Host::current->timelineTime;
        return kOfxStatOK;
    },
    [](void*, double) { return kOfxStatErrUnsupported; },
    [](void*, double*, double*) { return kOfxStatErrUnsupported; }};
// clang-format on

const OfxDialogSuiteV1 kDialogSuite = {[](void*) { return kOfxStatFailed; }, []() { return kOfxStatReplyDefault; }};

const void* fetchSuite(OfxPropertySetHandle, const char* name, int version) {
    const std::string n = name ? name : "";
    // missingSuites is checked first, so a test can hide any suite regardless of version. Only
    // version 1 of each suite is served, and every other request gets null.
    if (Host::current->missingSuites.count(n)) return nullptr;
    if (version == 1) {
        if (n == kOfxPropertySuite) return &kPropertySuite;
        if (n == kOfxParameterSuite) return &kParameterSuite;
        if (n == kOfxImageEffectSuite) return &kImageEffectSuite;
        if (n == kOfxMessageSuite) return &kMessageSuite;
        if (n == kOfxMultiThreadSuite) return &kThreadSuite;
        if (n == kOfxTimeLineSuite) return &kTimeLineSuite;
        if (n == kOfxDialogSuite) return &kDialogSuite;
    }
    return nullptr;
}

}  // namespace

// These getters use at() and std::get, so a missing name or index throws std::out_of_range and a
// type mismatch throws std::bad_variant_access, which surfaces as a failed test.
int PropertySet::getInt(const std::string& name, int index) const { return std::get<int>(values.at(name).at(index)); }
double PropertySet::getDouble(const std::string& name, int index) const {
    return std::get<double>(values.at(name).at(index));
}
std::string PropertySet::getString(const std::string& name, int index) const {
    return std::get<std::string>(values.at(name).at(index));
}
void* PropertySet::getPointer(const std::string& name, int index) const {
    return std::get<void*>(values.at(name).at(index));
}
// Unlike the getters, an absent name gives 0 here instead of throwing.
int PropertySet::dimension(const std::string& name) const {
    auto found = values.find(name);
    return found == values.end() ? 0 : static_cast<int>(found->second.size());
}

// The host struct hands out hostProps_ as its handle. The version is stored as three ints. Setting
// current makes the most recently constructed host the one the suites use.
Host::Host() {
    host_.host = handleOf(hostProps_);
    host_.fetchSuite = &fetchSuite;
    hostProps_.values[kOfxPropName] = {std::string("fake.host")};
    hostProps_.values[kOfxPropLabel] = {std::string("Fake Host")};
    hostProps_.values[kOfxPropVersion] = {2, 5, 1};
    current = this;
}

// current is cleared only if it still points here, so destroying an older host leaves a newer one
// active.
Host::~Host() {
    if (current == this) current = nullptr;
}

// Effects are held by unique_ptr, so returned references stay valid as the vector grows.
Effect& Host::makeEffect(const std::string& context) {
    effects_.push_back(std::make_unique<Effect>());
    Effect& e = *effects_.back();
    e.props.values[kOfxImageEffectPropContext] = {context};
    return e;
}

// The pixels are not copied or owned, so the caller's buffer must outlive the image. rowBytes
// assumes 16 bytes per pixel, four 4-byte float channels; for example, x1 = 0 and x2 = 8 gives
// 128.
PropertySet& Host::makeImage(OfxRectI bounds, float* pixels, const std::string& depth) {
    images_.push_back(std::make_unique<PropertySet>());
    PropertySet& p = *images_.back();
    p.values[kOfxImagePropData] = {static_cast<void*>(pixels)};
    p.values[kOfxImagePropBounds] = {bounds.x1, bounds.y1, bounds.x2, bounds.y2};
    p.values[kOfxImagePropRowBytes] = {(bounds.x2 - bounds.x1) * 16};
    p.values[kOfxImageEffectPropPixelDepth] = {depth};
    p.values[kOfxImageEffectPropComponents] = {std::string(kOfxImageComponentRGBA)};
    return p;
}

}  // namespace varnel::test::fakehost
