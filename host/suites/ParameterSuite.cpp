// The parameter suite: definition on descriptors, values and keys on
// instances. The plug-in's writes are recorded and sent back to it as
// instance-changed actions with the reason kOfxChangePluginEdited.
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <optional>
#include <string>

#include "host/Descriptor.h"
#include "host/Host.h"
#include "host/Instance.h"
#include "host/Param.h"
#include "host/TextFormat.h"
#include "host/detail/State.h"
#include "host/suites/MemoryGuard.h"
#include "host/suites/SuiteHandles.h"
#include "host/suites/Suites.h"

namespace varnel::host::suites {
namespace {

using detail::StateLock;

// Every misuse report in this file goes through here; callers pass nullptr for the host when the
// handle could not be resolved, so no owner is known yet.
void misuse(Host* host, const std::string& message) { reportMisuse(host, message); }

// Callers hold the state lock. A null result has already been reported with the call's name and
// the pointer's text, and each caller turns it into kOfxStatErrBadHandle.
ParamSet* paramSetOf(OfxParamSetHandle handle, const char* call) {
    ParamSet* set = detail::lookupHandle<ParamSet>(handle, detail::HandleKind::ParamSet);
    if (!set) misuse(nullptr, std::string(call) + " on an unknown parameter set handle " + formatPointer(handle));
    return set;
}

// The parameter behind a handle, when it is an instance's parameter that
// holds a value; reports why not otherwise.
Param* valueParam(OfxParamHandle handle, const char* call) {
    // The lookup asks for a Param handle; a null result is reported with no host, since there is
    // no owner to name.
    Param* p = detail::lookupHandle<Param>(handle, detail::HandleKind::Param);
    if (!p) {
        misuse(nullptr, std::string(call) + " on an unknown parameter handle " + formatPointer(handle));
        return nullptr;
    }
    // Checked before the value kind, so a descriptor's parameter gets the descriptor message even
    // when its type holds no value.
    if (p->isDescriptor()) {
        misuse(&p->owner().host(),
               std::string(call) + " on the descriptor's parameter " + p->name() + "; descriptors hold no values");
        return nullptr;
    }
    // Types whose ValueKind is None can be looked up and have properties, but every get, set, key
    // and copy call here refuses them.
    if (p->info().kind == ValueKind::None) {
        misuse(&p->owner().host(),
               std::string(call) + " on parameter " + p->name() + " (" + p->type() + "), which holds no value");
        return nullptr;
    }
    return p;
}

// Derivatives and integrals are offered only for these; integer, text and value-less parameters
// are refused before any component is read.
bool isDoubleParam(const Param& p) { return p.info().kind == ValueKind::Double; }

// The actions in which OFX lets a plug-in change parameter values.
bool writeAllowedIn(const std::string& action) {
    // Compared by content, since action is a std::string; any action not listed here, including
    // render, refuses value and key writes.
    static const char* const kAllowed[] = {
        kOfxActionCreateInstance,       kOfxActionInstanceChanged,
        kOfxActionBeginInstanceChanged, kOfxActionEndInstanceChanged,
        kOfxActionBeginInstanceEdit,    kOfxActionEndInstanceEdit,
        kOfxActionSyncPrivateData,      kOfxActionDialog,
    };
    for (const char* a : kAllowed)
        if (action == a) return true;
    return false;
}

// The instance whose parameter the plug-in may change now, or nullptr
// (reported) when the write breaks the rules.
Instance* writableInstance(Param& p, const char* call) {
    // Fetched first so every refusal below can name the host in its report.
    Host& host = p.owner().host();
    // Callers pass only parameters that valueParam accepted, which excludes descriptor parameters;
    // the cast relies on the owner then being an Instance.
    auto& instance = static_cast<Instance&>(p.owner());
    const detail::ActionContext* action = detail::currentAction();
    const std::string what = std::string(call) + " on parameter " + p.name();
    // The checks run in this order and only the first failure is reported: worker thread, then no
    // current action, then an action outside the allowed list, then an instance that is no longer
    // alive.
    if (detail::isSpawnedThread()) {
        misuse(&host, what + " from a multiThread worker thread");
        return nullptr;
    }
    if (!action) {
        misuse(&host, what + " outside any action");
        return nullptr;
    }
    if (!writeAllowedIn(action->action)) {
        misuse(&host, what + " during " + action->action);
        return nullptr;
    }
    if (!instance.alive()) {
        misuse(&host, what + " of an instance that is not alive");
        return nullptr;
    }
    return &instance;
}

// Reads the value a set call passes after its fixed arguments.
std::optional<ParamValue> readValue(Param& p, va_list args, const char* call) {
    // The type read from the argument list must match what the plug-in passed: one const char* for
    // text, otherwise one int or one double per component, as many as info.components.
    const ParamTypeInfo& info = p.info();
    if (info.kind == ValueKind::Text) {
        const char* text = va_arg(args, const char*);
        if (!text) {
            misuse(&p.owner().host(), std::string(call) + " on parameter " + p.name() + " with a null text");
            return std::nullopt;
        }
        return ParamValue(std::string(text));
    }
    std::vector<double> v;
    // Int components are read as int, the promoted vararg type, and widened; a two-component
    // integer set passing 3 and 4 becomes the components {3.0, 4.0}.
    for (int i = 0; i < info.components; ++i)
        v.push_back(info.kind == ValueKind::Int ? static_cast<double>(va_arg(args, int)) : va_arg(args, double));
    return ParamValue::components(v);
}

// Writes a value to the destinations a get call passes.
OfxStatus writeValue(Param& p, const ParamValue& value, va_list args, const char* call) {
    // Destinations are taken from the argument list in component order, matching readValue's
    // layout but as pointers.
    const ParamTypeInfo& info = p.info();
    if (info.kind == ValueKind::Text) {
        // For text the plug-in passes a char**; it receives the pointer keepText returns rather
        // than one into value, which may be a temporary.
        char** out = va_arg(args, char**);
        if (!out) {
            misuse(&p.owner().host(), std::string(call) + " on parameter " + p.name() + " with a null destination");
            return kOfxStatErrValue;
        }
        *out = const_cast<char*>(p.keepText(value));
        return kOfxStatOK;
    }
    // A null destination stops the loop at that component, so earlier destinations have already
    // been written when kOfxStatErrValue comes back.
    for (int i = 0; i < info.components; ++i) {
        if (info.kind == ValueKind::Int) {
            int* out = va_arg(args, int*);
            if (!out) {
                misuse(&p.owner().host(), std::string(call) + " on parameter " + p.name() + " with a null destination");
                return kOfxStatErrValue;
            }
            *out = static_cast<int>(value.component(static_cast<size_t>(i)));
        } else {
            double* out = va_arg(args, double*);
            if (!out) {
                misuse(&p.owner().host(), std::string(call) + " on parameter " + p.name() + " with a null destination");
                return kOfxStatErrValue;
            }
            *out = value.component(static_cast<size_t>(i));
        }
    }
    return kOfxStatOK;
}

OfxStatus paramDefine(OfxParamSetHandle paramSet, const char* paramType, const char* name,
                      OfxPropertySetHandle* propertySet) {
    // The whole definition runs under the lock, from handle lookup to adding the parameter.
    StateLock lock;
    ParamSet* set = paramSetOf(paramSet, "paramDefine");
    if (!set) return kOfxStatErrBadHandle;
    Effect& owner = set->owner();
    Host& host = owner.host();
    // Built with "null" in place of a missing type or name, so the report can be made before the
    // null check below.
    const std::string what = std::string("paramDefine(") + (paramType ? paramType : "null") + ", " +
                             (name ? name : "null") + ")";
    // Definitions are accepted only on a context descriptor whose property set is not yet frozen,
    // which is the describe-in-context window.
    if (owner.kind() != Effect::Kind::ContextDescriptor || set->properties().frozen()) {
        misuse(&host, what + " on " + owner.description() + ", outside describe-in-context");
        return kOfxStatErrValue;
    }
    if (!paramType || !name) {
        misuse(&host, what + " with a null type or name");
        return kOfxStatErrValue;
    }
    // The lookup takes the host's configuration, so a standard type can be absent from one host
    // setup and present in another.
    const ParamTypeInfo* info = findParamType(paramType, host.config());
    if (!info) {
        // Types the standard has but this host does not offer are refused
        // plainly; anything else is the plug-in's error.
        const bool known = !std::strcmp(paramType, kOfxParamTypeParametric) ||
                           !std::strcmp(paramType, kOfxParamTypeStrChoice) ||
                           !std::strcmp(paramType, kOfxParamTypeBytes);
        if (!known) misuse(&host, what + ": unknown parameter type");
        return known ? kOfxStatErrUnsupported : kOfxStatErrUnknown;
    }
    // Names are unique per owner; a second definition under the same name leaves the first
    // parameter untouched.
    if (owner.findParam(name)) {
        misuse(&host, what + ": a parameter of that name is already defined");
        return kOfxStatErrExists;
    }
    // The owner takes the new parameter; the returned reference is used only to hand back its
    // property set handle.
    Param& p = owner.addParam(std::make_unique<Param>(owner, *info, name));
    // The property set destination is optional; a null pointer still defines the parameter.
    if (propertySet) *propertySet = p.properties().handle();
    return kOfxStatOK;
}

// Unlike the value calls, this works on descriptors and instances alike and accepts any parameter
// type.
OfxStatus paramGetHandle(OfxParamSetHandle paramSet, const char* name, OfxParamHandle* param,
                         OfxPropertySetHandle* propertySet) {
    StateLock lock;
    ParamSet* set = paramSetOf(paramSet, "paramGetHandle");
    if (!set) return kOfxStatErrBadHandle;
    if (!name || !param) {
        misuse(&set->owner().host(), "paramGetHandle with a null name or destination");
        return kOfxStatErrValue;
    }
    Param* p = set->owner().findParam(name);
    // An unknown name is a fair probe: it returns kOfxStatErrUnknown without a misuse report, and
    // *param is left as it was.
    if (!p) return kOfxStatErrUnknown;
    *param = p->handle();
    if (propertySet) *propertySet = p->properties().handle();
    return kOfxStatOK;
}

OfxStatus paramSetGetPropertySet(OfxParamSetHandle paramSet, OfxPropertySetHandle* propHandle) {
    StateLock lock;
    ParamSet* set = paramSetOf(paramSet, "paramSetGetPropertySet");
    if (!set) return kOfxStatErrBadHandle;
    if (!propHandle) {
        misuse(&set->owner().host(), "paramSetGetPropertySet with a null destination");
        return kOfxStatErrValue;
    }
    *propHandle = set->properties().handle();
    return kOfxStatOK;
}

// Resolves the handle directly rather than through valueParam, so descriptor parameters and types
// that hold no value still give their property sets.
OfxStatus paramGetPropertySet(OfxParamHandle param, OfxPropertySetHandle* propHandle) {
    StateLock lock;
    Param* p = detail::lookupHandle<Param>(param, detail::HandleKind::Param);
    if (!p) {
        misuse(nullptr, "paramGetPropertySet on an unknown parameter handle " + formatPointer(param));
        return kOfxStatErrBadHandle;
    }
    if (!propHandle) {
        misuse(&p->owner().host(), "paramGetPropertySet with a null destination");
        return kOfxStatErrValue;
    }
    *propHandle = p->properties().handle();
    return kOfxStatOK;
}

OfxStatus getValue(OfxParamHandle param, va_list args) {
    // The lock is taken here rather than in the variadic wrapper, which only owns the va_list.
    StateLock lock;
    Param* p = valueParam(param, "paramGetValue");
    if (!p) return kOfxStatErrBadHandle;
    // Hands out the parameter's current value; paramGetValueAtTime below reads the curve at a
    // given time instead.
    return writeValue(*p, p->value(), args, "paramGetValue");
}

// The variadic entry points are listed in the suite without guarded<>; each runs its work through
// answering instead, with va_start and va_end around it so the va_list stays valid for the whole
// call.
OfxStatus paramGetValue(OfxParamHandle param, ...) {
    va_list args;
    va_start(args, param);
    const OfxStatus status = answering([&] { return getValue(param, args); });
    va_end(args);
    return status;
}

OfxStatus getValueAtTime(OfxParamHandle param, OfxTime time, va_list args) {
    StateLock lock;
    Param* p = valueParam(param, "paramGetValueAtTime");
    if (!p) return kOfxStatErrBadHandle;
    return writeValue(*p, p->valueAt(time), args, "paramGetValueAtTime");
}

OfxStatus paramGetValueAtTime(OfxParamHandle param, OfxTime time, ...) {
    va_list args;
    va_start(args, time);
    const OfxStatus status = answering([&] { return getValueAtTime(param, time, args); });
    va_end(args);
    return status;
}

OfxStatus getDerivative(OfxParamHandle param, OfxTime time, va_list args) {
    StateLock lock;
    Param* p = valueParam(param, "paramGetDerivative");
    if (!p) return kOfxStatErrBadHandle;
    // Refused after valueParam, so an unknown or descriptor handle still gets kOfxStatErrBadHandle
    // rather than kOfxStatErrValue.
    if (!isDoubleParam(*p)) {
        misuse(&p->owner().host(), "paramGetDerivative on parameter " + p->name() + ", which is not of doubles");
        return kOfxStatErrValue;
    }
    std::vector<double> d;
    // Each component's derivative is asked for separately and the results are packed as a value of
    // doubles for writeValue.
    for (int i = 0; i < p->info().components; ++i) d.push_back(p->derivativeAt(time, static_cast<size_t>(i)));
    return writeValue(*p, ParamValue::components(d), args, "paramGetDerivative");
}

OfxStatus paramGetDerivative(OfxParamHandle param, OfxTime time, ...) {
    va_list args;
    va_start(args, time);
    const OfxStatus status = answering([&] { return getDerivative(param, time, args); });
    va_end(args);
    return status;
}

OfxStatus getIntegral(OfxParamHandle param, OfxTime time1, OfxTime time2, va_list args) {
    StateLock lock;
    Param* p = valueParam(param, "paramGetIntegral");
    if (!p) return kOfxStatErrBadHandle;
    if (!isDoubleParam(*p)) {
        misuse(&p->owner().host(), "paramGetIntegral on parameter " + p->name() + ", which is not of doubles");
        return kOfxStatErrValue;
    }
    std::vector<double> sums;
    // Each component's integral from time1 to time2 is computed separately; the order of the two
    // times is passed through as given.
    for (int i = 0; i < p->info().components; ++i) sums.push_back(p->integral(time1, time2, static_cast<size_t>(i)));
    return writeValue(*p, ParamValue::components(sums), args, "paramGetIntegral");
}

OfxStatus paramGetIntegral(OfxParamHandle param, OfxTime time1, OfxTime time2, ...) {
    va_list args;
    va_start(args, time2);
    const OfxStatus status = answering([&] { return getIntegral(param, time1, time2, args); });
    va_end(args);
    return status;
}

// Both set calls: check, store, record; a write to send back at once is
// sent after the state lock is released.
OfxStatus setValue(Param* p, std::optional<double> time, va_list args, const char* call) {
    // These outlive the locked block so the change can be delivered after the lock is released.
    Instance* instance = nullptr;
    std::string name;
    double changeTime = 0.0;
    {
        StateLock lock;
        instance = writableInstance(*p, call);
        // Breaking the write rules returns kOfxStatFailed; bad values and times below return
        // kOfxStatErrValue instead.
        if (!instance) return kOfxStatFailed;
        // The argument list is read before the time and value checks, so a text set with a null
        // pointer is refused before a non-animating parameter would be.
        std::optional<ParamValue> value = readValue(*p, args, call);
        if (!value) return kOfxStatErrValue;
        // A NaN time would compare false with every key time, so it is refused here explicitly.
        if (time && std::isnan(*time)) {
            misuse(&p->owner().host(),
                   std::string(call) + " on parameter " + p->name() + " at a time that is not a number");
            return kOfxStatErrValue;
        }
        // Only the at-time call passes a time; a plain set never needs the parameter to animate.
        if (time && !p->animates()) {
            misuse(&p->owner().host(), std::string(call) + " on parameter " + p->name() + ", which does not animate");
            return kOfxStatErrValue;
        }
        // An empty text means the value is acceptable; anything else is the reason it is not,
        // placed in the report.
        const std::string problem = p->checkValue(*value);
        if (!problem.empty()) {
            misuse(&p->owner().host(), std::string(call) + ": " + problem);
            return kOfxStatErrValue;
        }
        // False means there is no write to send back at once; the call still succeeds and nothing
        // is delivered here.
        if (!instance->recordPluginWrite(*p, *value, time)) return kOfxStatOK;
        name = p->name();
        // The change is reported at the given time, or at the host's current time for a plain set:
        // a set at 12.0 reports 12.0.
        changeTime = time.value_or(p->owner().host().currentTime());
    }
    // Delivered outside the lock, so the plug-in's handling of the instance-changed action can
    // itself call back into these suites.
    instance->deliverNow(name, changeTime);
    return kOfxStatOK;
}

// Either set call for its handle.
OfxStatus setValueOf(OfxParamHandle param, std::optional<double> time, va_list args, const char* call) {
    Param* p = nullptr;
    {
        StateLock lock;
        // The lock covers only the lookup; setValue takes its own, so the two are never held at
        // once.
        p = valueParam(param, call);
    }
    if (!p) return kOfxStatErrBadHandle;
    return setValue(p, time, args, call);
}

OfxStatus paramSetValue(OfxParamHandle param, ...) {
    va_list args;
    va_start(args, param);
    const OfxStatus status = answering([&] { return setValueOf(param, std::nullopt, args, "paramSetValue"); });
    va_end(args);
    return status;
}

OfxStatus paramSetValueAtTime(OfxParamHandle param, OfxTime time, ...) {
    va_list args;
    va_start(args, time);
    const OfxStatus status = answering([&] { return setValueOf(param, time, args, "paramSetValueAtTime"); });
    va_end(args);
    return status;
}

OfxStatus paramGetNumKeys(OfxParamHandle param, unsigned int* numberOfKeys) {
    StateLock lock;
    Param* p = valueParam(param, "paramGetNumKeys");
    if (!p) return kOfxStatErrBadHandle;
    if (!numberOfKeys) {
        misuse(&p->owner().host(), "paramGetNumKeys with a null destination");
        return kOfxStatErrValue;
    }
    *numberOfKeys = static_cast<unsigned>(p->keys().size());
    return kOfxStatOK;
}

OfxStatus paramGetKeyTime(OfxParamHandle param, unsigned int nthKey, OfxTime* time) {
    StateLock lock;
    Param* p = valueParam(param, "paramGetKeyTime");
    if (!p) return kOfxStatErrBadHandle;
    if (!time) {
        misuse(&p->owner().host(), "paramGetKeyTime with a null destination");
        return kOfxStatErrValue;
    }
    // An index at or past the count is reported with the count, so a plug-in asking for key 3 of 3
    // sees that only 0 to 2 exist.
    if (nthKey >= p->keys().size()) {
        misuse(&p->owner().host(), "paramGetKeyTime(" + std::to_string(nthKey) + ") on parameter " + p->name() +
                                       ", which has " + std::to_string(p->keys().size()) + " keys");
        return kOfxStatErrBadIndex;
    }
    // Keys are held in time order, so the nth key is the nth earliest; advance walks the map step
    // by step.
    auto it = p->keys().begin();
    std::advance(it, nthKey);
    *time = it->first;
    return kOfxStatOK;
}

OfxStatus paramGetKeyIndex(OfxParamHandle param, OfxTime time, int direction, int* index) {
    StateLock lock;
    Param* p = valueParam(param, "paramGetKeyIndex");
    if (!p) return kOfxStatErrBadHandle;
    if (!index) {
        misuse(&p->owner().host(), "paramGetKeyIndex with a null destination");
        return kOfxStatErrValue;
    }
    // With keys at 0, 10 and 20 and time 15, a negative direction ends at index 1, since each
    // earlier key overwrites found; a positive one keeps index 2, the first later key; direction 0
    // needs an exact match and fails here.
    int i = 0, found = -1;
    for (const auto& k : p->keys()) {
        if ((direction == 0 && k.first == time) || (direction < 0 && k.first < time) ||
            (direction > 0 && k.first > time && found < 0))
            found = i;
        ++i;
    }
    // No matching key returns kOfxStatFailed with no misuse report and leaves *index unchanged.
    if (found < 0) return kOfxStatFailed;
    *index = found;
    return kOfxStatOK;
}

// Key removals change the curve, so they come back as plug-in edits too.
OfxStatus changeKeys(OfxParamHandle param, std::optional<double> time, const char* call) {
    Instance* instance = nullptr;
    std::string name;
    double changeTime = 0.0;
    {
        StateLock lock;
        Param* p = valueParam(param, call);
        if (!p) return kOfxStatErrBadHandle;
        instance = writableInstance(*p, call);
        if (!instance) return kOfxStatFailed;
        // A given time removes just that key; deleteKey returning false means no key sat at that
        // time.
        if (time) {
            if (!p->deleteKey(*time)) return kOfxStatErrBadIndex;
        } else {
            p->clearKeys();
        }
        name = p->name();
        // A single deletion is reported at the deleted key's time; clearing all keys is reported
        // at the host's current time.
        changeTime = time.value_or(p->owner().host().currentTime());
        // The keys are already changed when this returns false; only the delivery is skipped, not
        // the edit.
        if (!instance->queuePluginChange(name, changeTime)) return kOfxStatOK;
    }
    instance->deliverNow(name, changeTime);
    return kOfxStatOK;
}

OfxStatus paramDeleteKey(OfxParamHandle param, OfxTime time) { return changeKeys(param, time, "paramDeleteKey"); }

OfxStatus paramDeleteAllKeys(OfxParamHandle param) { return changeKeys(param, std::nullopt, "paramDeleteAllKeys"); }

OfxStatus paramCopy(OfxParamHandle paramTo, OfxParamHandle paramFrom, OfxTime dstOffset, const OfxRangeD* frameRange) {
    Instance* instance = nullptr;
    std::string name;
    double changeTime = 0.0;
    {
        StateLock lock;
        Param* to = valueParam(paramTo, "paramCopy");
        Param* from = valueParam(paramFrom, "paramCopy");
        // Both handles must pass valueParam; either one failing gives kOfxStatErrBadHandle.
        if (!to || !from) return kOfxStatErrBadHandle;
        // Types must match exactly by name, so a double cannot be copied into an integer
        // parameter.
        if (to->type() != from->type()) {
            misuse(&to->owner().host(), "paramCopy from " + from->name() + " (" + from->type() + ") to " + to->name() +
                                            " (" + to->type() + ")");
            return kOfxStatErrValue;
        }
        // Write rules are checked on the destination only; the source is merely read.
        instance = writableInstance(*to, "paramCopy");
        if (!instance) return kOfxStatFailed;
        // Copied before the destination is cleared, so copying a parameter onto itself still sees
        // its own keys.
        const std::map<double, ParamValue> keys = from->keys();
        to->clearKeys();
        // The destination's plain value becomes the source's value at the host's current time,
        // before any keys are stored.
        to->storeValue(from->valueAt(from->owner().host().currentTime()));
        // The range is inclusive and tested on the source's key times; keys at 5 and 15 with range
        // 0 to 10 and offset 100 give a single key at 105, and a null range copies every key.
        for (const auto& [t, v] : keys)
            if (!frameRange || (t >= frameRange->min && t <= frameRange->max)) to->storeKey(t + dstOffset, v);
        name = to->name();
        // The copy is reported at the current time, not at any copied key's time.
        changeTime = to->owner().host().currentTime();
        if (!instance->queuePluginChange(name, changeTime)) return kOfxStatOK;
    }
    instance->deliverNow(name, changeTime);
    return kOfxStatOK;
}

// Callers hold the state lock. Edit blocks apply only to an instance's parameter set; a
// descriptor's set is reported with its description.
Instance* editableInstance(OfxParamSetHandle paramSet, const char* call) {
    ParamSet* set = paramSetOf(paramSet, call);
    if (!set) return nullptr;
    if (set->owner().kind() != Effect::Kind::Instance) {
        misuse(&set->owner().host(), std::string(call) + " on " + set->owner().description());
        return nullptr;
    }
    return static_cast<Instance*>(&set->owner());
}

OfxStatus paramEditBegin(OfxParamSetHandle paramSet, const char* name) {
    StateLock lock;
    Instance* instance = editableInstance(paramSet, "paramEditBegin");
    if (!instance) return kOfxStatErrBadHandle;
    if (!name) {
        misuse(&instance->host(), "paramEditBegin with a null name");
        return kOfxStatErrValue;
    }
    // The instance decides the outcome, so its status comes back unchanged.
    return instance->beginEditBlock(name);
}

OfxStatus paramEditEnd(OfxParamSetHandle paramSet) {
    StateLock lock;
    Instance* instance = editableInstance(paramSet, "paramEditEnd");
    if (!instance) return kOfxStatErrBadHandle;
    return instance->endEditBlock();
}

// Aggregate initialization is positional, so this order must follow the field order of
// OfxParameterSuiteV1.
const OfxParameterSuiteV1 kSuite = {
    guarded<paramDefine>,
    guarded<paramGetHandle>,
    guarded<paramSetGetPropertySet>,
    guarded<paramGetPropertySet>,
    paramGetValue,
    paramGetValueAtTime,
    paramGetDerivative,
    paramGetIntegral,
    paramSetValue,
    paramSetValueAtTime,
    guarded<paramGetNumKeys>,
    guarded<paramGetKeyTime>,
    guarded<paramGetKeyIndex>,
    guarded<paramDeleteKey>,
    guarded<paramDeleteAllKeys>,
    guarded<paramCopy>,
    guarded<paramEditBegin>,
    guarded<paramEditEnd>,
};

}  // namespace

// Every caller gets the same address of one constant table.
const OfxParameterSuiteV1* parameterSuite() { return &kSuite; }

}  // namespace varnel::host::suites
