// The property suite: typed, indexed access to property sets, refusing
// (and recording as misuse) every access the OFX rules forbid.
#include <string>
#include <type_traits>

#include "host/Host.h"
#include "host/TextFormat.h"
#include "host/detail/State.h"
#include "host/suites/MemoryGuard.h"
#include "host/suites/SuiteHandles.h"
#include "host/suites/Suites.h"

namespace varnel::host::suites {
namespace {

using detail::StateLock;

// Maps an element type to its vector inside PropertyValues; only these four specialisations are
// defined, so any other type has no definition.
template <class T>
std::vector<T>& valuesOf(PropertyValues& v);
template <>
std::vector<int>& valuesOf<int>(PropertyValues& v) {
    return v.ints;
}
template <>
std::vector<double>& valuesOf<double>(PropertyValues& v) {
    return v.doubles;
}
template <>
std::vector<std::string>& valuesOf<std::string>(PropertyValues& v) {
    return v.strings;
}
template <>
std::vector<void*>& valuesOf<void*>(PropertyValues& v) {
    return v.pointers;
}

// The PropertyType that resolve compares with the property's own type, so a double access to an
// int property is refused.
template <class T>
constexpr PropertyType typeOf();
template <>
constexpr PropertyType typeOf<int>() {
    return PropertyType::Int;
}
template <>
constexpr PropertyType typeOf<double>() {
    return PropertyType::Double;
}
template <>
constexpr PropertyType typeOf<std::string>() {
    return PropertyType::String;
}
template <>
constexpr PropertyType typeOf<void*>() {
    return PropertyType::Pointer;
}

// Renders a written value for the set's write record; doubles and pointers go through the shared
// text formatters.
std::string text(int v) { return std::to_string(v); }
std::string text(double v) { return formatDouble(v); }
std::string text(const std::string& v) { return v; }
std::string text(void* v) { return formatPointer(v); }

// A null set, from an unresolved handle, is reported with no host.
void misuse(PropertySet* set, const std::string& message) { reportMisuse(set ? &set->host() : nullptr, message); }

// Hands a value out: texts as pointers into the host's storage.
template <class T, class Out>
void giveOut(T& value, Out& out) {
    // For text, out is a char* into the stored string; it stays valid until that string is changed
    // or destroyed. T is a non-const reference so data() yields char* rather than const char*.
    if constexpr (std::is_same<T, std::string>::value)
        out = value.data();
    else
        out = value;
}

// Finds the property an access names, checking the handle, the name and the
// type. On failure reports what the OFX rules make of it.
OfxStatus resolve(OfxPropertySetHandle handle, const char* name, PropertyType type, const char* call, PropertySet*& set,
                  Property*& property) {
    // Checks run in this order: handle, null name, name lookup, then type; set and property are
    // filled as far as they got.
    set = detail::lookupHandle<PropertySet>(handle, detail::HandleKind::PropertySet);
    const std::string what = std::string(call) + "(" + (name ? name : "null") + ")";
    if (!set) {
        misuse(nullptr, what + " on an unknown property set handle " + formatPointer(handle));
        return kOfxStatErrBadHandle;
    }
    if (!name) {
        misuse(set, what + " with a null property name on " + set->description());
        return kOfxStatErrUnknown;
    }
    property = set->find(name);
    // An unknown name is noted with the host rather than reported as misuse, and returns
    // kOfxStatErrUnknown.
    if (!property) {
        set->host().noteUnknownProperty(*set, name);
        return kOfxStatErrUnknown;
    }
    if (property->type != type) {
        misuse(set, what + " on " + set->description() + ": the property is of type " +
                        propertyTypeName(property->type) + ", not " + propertyTypeName(type));
        return kOfxStatErrValue;
    }
    return kOfxStatOK;
}

// Whether the plug-in may write the property now.
OfxStatus checkWritable(PropertySet& set, const Property& property, const char* call) {
    const std::string what = std::string(call) + "(" + property.name + ") on " + set.description();
    // A frozen set counts as outside its describe action; every write to it is refused.
    if (set.frozen()) {
        misuse(&set, what + " outside its describe action");
        return kOfxStatErrValue;
    }
    if (property.access == Access::ReadOnly) {
        misuse(&set, what + ": the property is read-only");
        return kOfxStatErrValue;
    }
    // A host may refuse the plug-in's colour-management configuration.
    if (set.kind() == PropertySetKind::EffectDescriptor &&
        property.name == kOfxImageEffectPropColourManagementAvailableConfigs &&
        set.host().config().refuseColourManagementConfig)
        return kOfxStatErrValue;
    return kOfxStatOK;
}

template <class T>
OfxStatus setOne(OfxPropertySetHandle handle, const char* name, int index, T value, const char* call) {
    StateLock lock;
    PropertySet* set = nullptr;
    Property* p = nullptr;
    OfxStatus status = resolve(handle, name, typeOf<T>(), call, set, p);
    // Lookup failures return before anything is recorded; later failures are recorded below with
    // their status.
    if (status != kOfxStatOK) return status;
    // Not returned at once, so a refused write still reaches the write record with its failure
    // status.
    status = checkWritable(*set, *p, call);
    std::vector<T>& values = valuesOf<T>(p->values);
    const int dimension = static_cast<int>(values.size());
    // A property without a fixed dimension grows by one when written just past its end: with two
    // values, index 2 appends, while index 3 is kOfxStatErrBadIndex.
    const bool appends = p->fixedDimension == 0 && index == dimension;
    if (status == kOfxStatOK && (index < 0 || (index >= dimension && !appends))) {
        misuse(set, std::string(call) + "(" + name + ", " + std::to_string(index) + ") on " + set->description() +
                        ": index out of range for dimension " + std::to_string(dimension));
        status = kOfxStatErrBadIndex;
    }
    if (status == kOfxStatOK) {
        if (appends)
            values.push_back(value);
        else
            values[static_cast<size_t>(index)] = value;
    }
    // Both successful and refused writes land here, with the value's text and the final status.
    set->recordWrite({name, index, text(value), status});
    return status;
}

template <class T>
OfxStatus setMany(OfxPropertySetHandle handle, const char* name, int count, const T* source, const char* call) {
    StateLock lock;
    PropertySet* set = nullptr;
    Property* p = nullptr;
    OfxStatus status = resolve(handle, name, typeOf<T>(), call, set, p);
    if (status != kOfxStatOK) return status;
    status = checkWritable(*set, *p, call);
    // A count of 0 with no source is accepted and writes nothing; a negative count, or values
    // missing for a positive count, is refused.
    if (status == kOfxStatOK && (count < 0 || (count > 0 && !source))) {
        misuse(set, std::string(call) + "(" + name + ") on " + set->description() + " with count " +
                        std::to_string(count) + (source ? "" : " and no values"));
        status = kOfxStatErrValue;
    }
    // The vector is not resized for a fixed dimension, so writing 2 values to a property of
    // dimension 4 replaces the first two and keeps the last two.
    if (status == kOfxStatOK && p->fixedDimension != 0 && count > p->fixedDimension) {
        misuse(set, std::string(call) + "(" + name + ") on " + set->description() + ": " + std::to_string(count) +
                        " values for dimension " + std::to_string(p->fixedDimension));
        status = kOfxStatErrBadIndex;
    }
    if (status != kOfxStatOK) {
        // A refused call is recorded once, at index 0 with no text.
        set->recordWrite({name, 0, "", status});
        return status;
    }
    std::vector<T>& values = valuesOf<T>(p->values);
    // Without a fixed dimension the property takes exactly count values, growing or shrinking to
    // fit.
    if (p->fixedDimension == 0) values.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        values[static_cast<size_t>(i)] = source[i];
        // Each stored element is recorded separately, with its own index.
        set->recordWrite({name, i, text(values[static_cast<size_t>(i)]), kOfxStatOK});
    }
    return kOfxStatOK;
}

template <class T, class Out>
OfxStatus getOne(OfxPropertySetHandle handle, const char* name, int index, Out* out, const char* call) {
    StateLock lock;
    PropertySet* set = nullptr;
    Property* p = nullptr;
    const OfxStatus status = resolve(handle, name, typeOf<T>(), call, set, p);
    if (status != kOfxStatOK) return status;
    std::vector<T>& values = valuesOf<T>(p->values);
    // Past the end of a list whose length the host decides is a fair probe;
    // past a fixed dimension is the plug-in's error.
    if (p->fixedDimension == 0 && index >= static_cast<int>(values.size())) return kOfxStatErrBadIndex;
    if (index < 0 || index >= static_cast<int>(values.size())) {
        misuse(set, std::string(call) + "(" + name + ", " + std::to_string(index) + ") on " + set->description() +
                        ": index out of range for dimension " + std::to_string(values.size()));
        return kOfxStatErrBadIndex;
    }
    // The destination is checked after the index, so a bad index with a null destination reports
    // the index.
    if (!out) {
        misuse(set, std::string(call) + "(" + name + ") on " + set->description() + " with a null destination");
        return kOfxStatErrValue;
    }
    giveOut(values[static_cast<size_t>(index)], *out);
    return kOfxStatOK;
}

template <class T, class Out>
OfxStatus getMany(OfxPropertySetHandle handle, const char* name, int count, Out* out, const char* call) {
    StateLock lock;
    PropertySet* set = nullptr;
    Property* p = nullptr;
    const OfxStatus status = resolve(handle, name, typeOf<T>(), call, set, p);
    if (status != kOfxStatOK) return status;
    std::vector<T>& values = valuesOf<T>(p->values);
    // Asking for more values than a growable list holds is a silent kOfxStatErrBadIndex, like
    // getOne's probe.
    if (p->fixedDimension == 0 && count > static_cast<int>(values.size())) return kOfxStatErrBadIndex;
    if (count < 0 || count > static_cast<int>(values.size())) {
        misuse(set, std::string(call) + "(" + name + ", " + std::to_string(count) + ") on " + set->description() +
                        ": the property has " + std::to_string(values.size()) + " values");
        return kOfxStatErrBadIndex;
    }
    // A count of 0 needs no destination.
    if (count > 0 && !out) {
        misuse(set, std::string(call) + "(" + name + ") on " + set->description() + " with a null destination");
        return kOfxStatErrValue;
    }
    for (int i = 0; i < count; ++i) giveOut(values[static_cast<size_t>(i)], out[i]);
    return kOfxStatOK;
}

OfxStatus propSetPointer(OfxPropertySetHandle h, const char* n, int i, void* v) {
    return setOne<void*>(h, n, i, v, "propSetPointer");
}
OfxStatus propSetString(OfxPropertySetHandle h, const char* n, int i, const char* v) {
    // The null check comes before setOne, since the value becomes a std::string there; the lock
    // covers only the handle lookup for the report, and an unknown handle reports with no host.
    if (!v) {
        StateLock lock;
        PropertySet* set = detail::lookupHandle<PropertySet>(h, detail::HandleKind::PropertySet);
        misuse(set, std::string("propSetString(") + (n ? n : "null") + ") with a null text");
        return kOfxStatErrValue;
    }
    return setOne<std::string>(h, n, i, v, "propSetString");
}
OfxStatus propSetDouble(OfxPropertySetHandle h, const char* n, int i, double v) {
    return setOne<double>(h, n, i, v, "propSetDouble");
}
OfxStatus propSetInt(OfxPropertySetHandle h, const char* n, int i, int v) {
    return setOne<int>(h, n, i, v, "propSetInt");
}

OfxStatus propSetPointerN(OfxPropertySetHandle h, const char* n, int count, void* const* v) {
    return setMany<void*>(h, n, count, v, "propSetPointerN");
}
OfxStatus propSetStringN(OfxPropertySetHandle h, const char* n, int count, const char* const* v) {
    // Texts are copied into std::string before the lock, and a null element stops the call before
    // anything is written or recorded.
    std::vector<std::string> texts;
    for (int i = 0; v && i < count; ++i) {
        if (!v[i]) {
            StateLock lock;
            misuse(detail::lookupHandle<PropertySet>(h, detail::HandleKind::PropertySet),
                   std::string("propSetStringN(") + (n ? n : "null") + ") with a null text");
            return kOfxStatErrValue;
        }
        texts.emplace_back(v[i]);
    }
    // A null array passes no values, so setMany refuses any positive count and accepts a count of
    // 0.
    return setMany<std::string>(h, n, count, v ? texts.data() : nullptr, "propSetStringN");
}
OfxStatus propSetDoubleN(OfxPropertySetHandle h, const char* n, int count, const double* v) {
    return setMany<double>(h, n, count, v, "propSetDoubleN");
}
OfxStatus propSetIntN(OfxPropertySetHandle h, const char* n, int count, const int* v) {
    return setMany<int>(h, n, count, v, "propSetIntN");
}

OfxStatus propGetPointer(OfxPropertySetHandle h, const char* n, int i, void** v) {
    return getOne<void*>(h, n, i, v, "propGetPointer");
}
OfxStatus propGetString(OfxPropertySetHandle h, const char* n, int i, char** v) {
    return getOne<std::string>(h, n, i, v, "propGetString");
}
OfxStatus propGetDouble(OfxPropertySetHandle h, const char* n, int i, double* v) {
    return getOne<double>(h, n, i, v, "propGetDouble");
}
OfxStatus propGetInt(OfxPropertySetHandle h, const char* n, int i, int* v) {
    return getOne<int>(h, n, i, v, "propGetInt");
}

OfxStatus propGetPointerN(OfxPropertySetHandle h, const char* n, int count, void** v) {
    return getMany<void*>(h, n, count, v, "propGetPointerN");
}
OfxStatus propGetStringN(OfxPropertySetHandle h, const char* n, int count, char** v) {
    return getMany<std::string>(h, n, count, v, "propGetStringN");
}
OfxStatus propGetDoubleN(OfxPropertySetHandle h, const char* n, int count, double* v) {
    return getMany<double>(h, n, count, v, "propGetDoubleN");
}
OfxStatus propGetIntN(OfxPropertySetHandle h, const char* n, int count, int* v) {
    return getMany<int>(h, n, count, v, "propGetIntN");
}

OfxStatus propReset(OfxPropertySetHandle handle, const char* name) {
    StateLock lock;
    PropertySet* set = detail::lookupHandle<PropertySet>(handle, detail::HandleKind::PropertySet);
    if (!set) {
        misuse(nullptr, std::string("propReset(") + (name ? name : "null") + ") on an unknown property set handle");
        return kOfxStatErrBadHandle;
    }
    // A null name returns kOfxStatErrUnknown without being noted, since there is no name to note.
    Property* p = name ? set->find(name) : nullptr;
    if (!p) {
        if (name) set->host().noteUnknownProperty(*set, name);
        return kOfxStatErrUnknown;
    }
    const OfxStatus status = checkWritable(*set, *p, "propReset");
    // Every value returns to the property's defaults, its dimension included.
    if (status == kOfxStatOK) p->values = p->defaults;
    // Recorded with index -1 and the text <reset>, whatever the status.
    set->recordWrite({name, -1, "<reset>", status});
    return status;
}

OfxStatus propGetDimension(OfxPropertySetHandle handle, const char* name, int* count) {
    StateLock lock;
    PropertySet* set = detail::lookupHandle<PropertySet>(handle, detail::HandleKind::PropertySet);
    if (!set) {
        misuse(nullptr,
               std::string("propGetDimension(") + (name ? name : "null") + ") on an unknown property set handle");
        return kOfxStatErrBadHandle;
    }
    Property* p = name ? set->find(name) : nullptr;
    if (!p) {
        if (name) set->host().noteUnknownProperty(*set, name);
        return kOfxStatErrUnknown;
    }
    if (!count) {
        misuse(set, std::string("propGetDimension(") + name + ") with a null destination");
        return kOfxStatErrValue;
    }
    *count = p->dimension();
    return kOfxStatOK;
}

// Positional, so the order must follow OfxPropertySuiteV1's fields: the setters, then the getters,
// then reset and dimension.
const OfxPropertySuiteV1 kSuite = {
    guarded<propSetPointer>,  guarded<propSetString>,    guarded<propSetDouble>,  guarded<propSetInt>,
    guarded<propSetPointerN>, guarded<propSetStringN>,   guarded<propSetDoubleN>, guarded<propSetIntN>,
    guarded<propGetPointer>,  guarded<propGetString>,    guarded<propGetDouble>,  guarded<propGetInt>,
    guarded<propGetPointerN>, guarded<propGetStringN>,   guarded<propGetDoubleN>, guarded<propGetIntN>,
    guarded<propReset>,       guarded<propGetDimension>,
};

}  // namespace

// Every caller gets the same address of one constant table.
const OfxPropertySuiteV1* propertySuite() { return &kSuite; }

}  // namespace varnel::host::suites
