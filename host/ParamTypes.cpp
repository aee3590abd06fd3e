/*
 * A static table gives each offered parameter type its value kind, component count and default
 * animation. findParamType filters that table by the host configuration and hands out pointers
 * into it. defineParamProperties fills a PropertySet in steps: general interface properties for
 * every type, then value, animation and layout properties for types that hold a value, then range,
 * double, dimension, choice and string properties by type. defineParamInstanceProperties runs that
 * definition, takes a descriptor's values and makes read-only every property that is not on the
 * instance-writable list. hostAnimates combines the type with the host's animation switches.
 */
#include "host/ParamTypes.h"

#include <cfloat>
#include <climits>

#include "host/StandardProperties.h"

namespace varnel::host {
namespace {

// Each entry gives the type name, value kind, component count and whether it animates by default.
// Boolean and Choice hold whole numbers, String, Custom and StrChoice hold one text, and Group,
// Page and PushButton hold nothing. findParamType returns addresses of these entries, so the array
// must outlive every ParamTypeInfo reference.
const ParamTypeInfo kParamTypes[] = {
    {kOfxParamTypeInteger, ValueKind::Int, 1, true},     {kOfxParamTypeDouble, ValueKind::Double, 1, true},
    {kOfxParamTypeBoolean, ValueKind::Int, 1, false},    {kOfxParamTypeChoice, ValueKind::Int, 1, false},
    {kOfxParamTypeStrChoice, ValueKind::Text, 1, false}, {kOfxParamTypeRGBA, ValueKind::Double, 4, true},
    {kOfxParamTypeRGB, ValueKind::Double, 3, true},      {kOfxParamTypeDouble2D, ValueKind::Double, 2, true},
    {kOfxParamTypeInteger2D, ValueKind::Int, 2, true},   {kOfxParamTypeDouble3D, ValueKind::Double, 3, true},
    {kOfxParamTypeInteger3D, ValueKind::Int, 3, true},   {kOfxParamTypeString, ValueKind::Text, 1, false},
    {kOfxParamTypeCustom, ValueKind::Text, 1, false},    {kOfxParamTypeGroup, ValueKind::None, 0, false},
    {kOfxParamTypePage, ValueKind::None, 0, false},      {kOfxParamTypePushButton, ValueKind::None, 0, false},
};

// The properties a plug-in may change on a parameter instance.
const char* const kInstanceWritable[] = {
    kOfxPropLabel,           kOfxPropShortLabel,  kOfxPropLongLabel,         kOfxParamPropHint,
    kOfxParamPropEnabled,    kOfxParamPropSecret, kOfxParamPropDataPtr,      kOfxParamPropEvaluateOnChange,
    kOfxParamPropMin,        kOfxParamPropMax,    kOfxParamPropDisplayMin,   kOfxParamPropDisplayMax,
    kOfxParamPropIncrement,  kOfxParamPropDigits, kOfxParamPropChoiceOption, kOfxParamPropChoiceOrder,
    kOfxParamPropChoiceEnum,
};

// Compares the characters, not the pointers, because info.type and the constants are separate C
// strings.
bool is(const ParamTypeInfo& info, const char* type) { return std::string(info.type) == type; }

// Called only for numeric types other than Boolean and Choice, with one entry per component. Each
// limit starts at the widest value of its kind, so a fresh range never refuses a number.
void defineRange(PropertySet& s, const ParamTypeInfo& info) {
    const int n = info.components;
    if (info.kind == ValueKind::Int) {
        s.defineInt(kOfxParamPropMin, n, kReadWrite, std::vector<int>(n, INT_MIN));
        s.defineInt(kOfxParamPropMax, n, kReadWrite, std::vector<int>(n, INT_MAX));
        s.defineInt(kOfxParamPropDisplayMin, n, kReadWrite, std::vector<int>(n, INT_MIN));
        s.defineInt(kOfxParamPropDisplayMax, n, kReadWrite, std::vector<int>(n, INT_MAX));
    } else {
        // Colour types keep an unbounded hard range but show 0..1. RGBA, for example, gets four
        // display minimums of 0.0 and four display maximums of 1.0.
        const bool colour = is(info, kOfxParamTypeRGB) || is(info, kOfxParamTypeRGBA);
        s.defineDouble(kOfxParamPropMin, n, kReadWrite, std::vector<double>(n, -DBL_MAX));
        s.defineDouble(kOfxParamPropMax, n, kReadWrite, std::vector<double>(n, DBL_MAX));
        s.defineDouble(kOfxParamPropDisplayMin, n, kReadWrite, std::vector<double>(n, colour ? 0.0 : -DBL_MAX));
        s.defineDouble(kOfxParamPropDisplayMax, n, kReadWrite, std::vector<double>(n, colour ? 1.0 : DBL_MAX));
    }
}

// The default is zero for each numeric component and an empty text for text types. Valueless types
// get no default property at all.
void defineDefault(PropertySet& s, const ParamTypeInfo& info) {
    switch (info.kind) {
        case ValueKind::Int:
            s.defineInt(kOfxParamPropDefault, info.components, kReadWrite, std::vector<int>(info.components, 0));
            break;
        case ValueKind::Double:
            s.defineDouble(kOfxParamPropDefault, info.components, kReadWrite,
                           std::vector<double>(info.components, 0.0));
            break;
        case ValueKind::Text: s.defineString(kOfxParamPropDefault, 1, kReadWrite, {""}); break;
        case ValueKind::None: break;
    }
}

}  // namespace

const ParamTypeInfo* findParamType(const std::string& type, const HostConfig& config) {
    for (const ParamTypeInfo& info : kParamTypes) {
        if (type != info.type) continue;
        // The lookup stops at the first name match. StrChoice is refused unless the host is 1.5
        // and supportsStrChoice is on, and a refused type returns nullptr just like an unknown
        // name.
        if (is(info, kOfxParamTypeStrChoice) && !(isOfx15(config) && config.supportsStrChoice)) return nullptr;
        return &info;
    }
    return nullptr;
}

// Boolean, Choice and String follow their host switches. Custom, StrChoice and the valueless types
// never animate. Every other type with a value always can.
bool hostAnimates(const ParamTypeInfo& info, const HostConfig& config) {
    if (info.kind == ValueKind::None) return false;
    if (is(info, kOfxParamTypeBoolean)) return config.supportsBooleanAnimation;
    if (is(info, kOfxParamTypeChoice)) return config.supportsChoiceAnimation;
    if (is(info, kOfxParamTypeString)) return config.supportsStringAnimation;
    if (is(info, kOfxParamTypeCustom) || is(info, kOfxParamTypeStrChoice)) return false;
    return true;
}

void defineParamProperties(PropertySet& s, const ParamTypeInfo& info, const std::string& name,
                           const HostConfig& config) {
    s.defineString(kOfxPropType, 1, kReadOnly, {kOfxTypeParameter});
    s.defineString(kOfxPropName, 1, kReadOnly, {name});
    s.defineString(kOfxParamPropType, 1, kReadOnly, {info.type});
    s.defineString(kOfxPropLabel, 1, kReadWrite, {name});
    s.defineString(kOfxPropShortLabel, 1, kReadWrite, {name});
    s.defineString(kOfxPropLongLabel, 1, kReadWrite, {name});
    s.defineString(kOfxParamPropHint, 1, kReadWrite, {""});
    s.defineString(kOfxParamPropScriptName, 1, kReadWrite, {name});
    s.defineString(kOfxParamPropParent, 1, kReadWrite, {""});
    s.defineInt(kOfxParamPropSecret, 1, kReadWrite, {0});
    s.defineInt(kOfxParamPropEnabled, 1, kReadWrite, {1});
    s.definePointer(kOfxParamPropDataPtr, 1, kReadWrite, {nullptr});
    // The icon property has two entries, both empty.
    s.defineString(kOfxPropIcon, 2, kReadWrite, {"", ""});

    // Group and Page get their own properties before the valueless return. Group, Page and
    // PushButton therefore end here with only the general interface properties.
    if (is(info, kOfxParamTypeGroup)) s.defineInt(kOfxParamPropGroupOpen, 1, kReadWrite, {1});
    if (is(info, kOfxParamTypePage)) s.defineString(kOfxParamPropPageChild, 0, kReadWrite, {});
    if (info.kind == ValueKind::None) return;

    defineDefault(s, info);
    // Animation starts on only when the type animates by default and the host animates it.
    // Boolean, for example, starts at 0 even when supportsBooleanAnimation is on, because its
    // table entry says false; the property stays writable.
    s.defineInt(kOfxParamPropAnimates, 1, kReadWrite, {info.animatesByDefault && hostAnimates(info, config) ? 1 : 0});
    s.defineInt(kOfxParamPropIsAnimating, 1, kReadOnly, {0});
    s.defineInt(kOfxParamPropIsAutoKeying, 1, kReadOnly, {0});
    s.defineInt(kOfxParamPropPersistant, 1, kReadWrite, {1});
    s.defineInt(kOfxParamPropEvaluateOnChange, 1, kReadWrite, {1});
    s.defineInt(kOfxParamPropPluginMayWrite, 1, kReadWrite, {0});
    s.defineInt(kOfxParamPropCanUndo, 1, kReadWrite, {1});
    s.defineString(kOfxParamPropCacheInvalidation, 1, kReadWrite, {kOfxParamInvalidateValueChange});
    s.defineInt(kOfxParamPropLayoutHint, 1, kReadWrite, {kOfxParamPropLayoutHintNormal});
    s.defineInt(kOfxParamPropLayoutPadWidth, 1, kReadWrite, {0});
    s.definePointer(kOfxParamPropInteractV1, 1, kReadWrite, {nullptr});
    s.defineDouble(kOfxParamPropInteractSize, 2, kReadWrite, {0.0, 0.0});
    s.defineDouble(kOfxParamPropInteractSizeAspect, 1, kReadWrite, {1.0});
    s.defineInt(kOfxParamPropInteractMinimumSize, 2, kReadWrite, {10, 10});
    s.defineInt(kOfxParamPropInteractPreferedSize, 2, kReadWrite, {10, 10});
    s.defineInt(kOfxParamPropHasHostOverlayHandle, 1, kReadOnly, {0});
    s.defineInt(kOfxParamPropUseHostOverlayHandle, 1, kReadWrite, {0});

    // A range is defined for Integer, Double, RGB, RGBA and the 2D and 3D types. Boolean and
    // Choice are excluded even though they hold numbers.
    const bool numeric = info.kind == ValueKind::Int || info.kind == ValueKind::Double;
    const bool choice = is(info, kOfxParamTypeChoice) || is(info, kOfxParamTypeBoolean);
    if (numeric && !choice) defineRange(s, info);
    // Increment, digits, double type and coordinate system exist only for the three double types,
    // not for the colours.
    if (is(info, kOfxParamTypeDouble) || is(info, kOfxParamTypeDouble2D) || is(info, kOfxParamTypeDouble3D)) {
        s.defineDouble(kOfxParamPropIncrement, 1, kReadWrite, {1.0});
        s.defineInt(kOfxParamPropDigits, 1, kReadWrite, {2});
        s.defineString(kOfxParamPropDoubleType, 1, kReadWrite, {kOfxParamDoubleTypePlain});
        s.defineString(kOfxParamPropDefaultCoordinateSystem, 1, kReadWrite, {kOfxParamCoordinatesCanonical});
    }
    if (is(info, kOfxParamTypeDouble)) s.defineInt(kOfxParamPropShowTimeMarker, 1, kReadWrite, {0});
    // Labels come from r,g,b,a for colours and from x,y,z otherwise, cut to the component count.
    // RGB gets r,g,b and Double2D gets x,y.
    if (info.components > 1) {
        const bool colour = is(info, kOfxParamTypeRGB) || is(info, kOfxParamTypeRGBA);
        std::vector<std::string> labels = colour ? std::vector<std::string>{"r", "g", "b", "a"}
                                                 : std::vector<std::string>{"x", "y", "z"};
        labels.resize(static_cast<size_t>(info.components));
        s.defineString(kOfxParamPropDimensionLabel, info.components, kReadWrite, labels);
    }
    // The option list starts with zero entries. The order property exists only on a 1.5 host.
    if (is(info, kOfxParamTypeChoice)) {
        s.defineString(kOfxParamPropChoiceOption, 0, kReadWrite, {});
        if (isOfx15(config)) s.defineInt(kOfxParamPropChoiceOrder, 0, kReadWrite, {});
    }
    if (is(info, kOfxParamTypeStrChoice)) {
        s.defineString(kOfxParamPropChoiceOption, 0, kReadWrite, {});
        s.defineString(kOfxParamPropChoiceEnum, 0, kReadWrite, {});
    }
    if (is(info, kOfxParamTypeString)) {
        s.defineString(kOfxParamPropStringMode, 1, kReadWrite, {kOfxParamStringIsSingleLine});
        s.defineInt(kOfxParamPropStringFilePathExists, 1, kReadWrite, {1});
    }
    if (is(info, kOfxParamTypeCustom)) s.definePointer(kOfxParamPropCustomInterpCallbackV1, 1, kReadWrite, {nullptr});
}

// Defines first, so the instance has every property of its type, then takes the descriptor's
// values.
void defineParamInstanceProperties(PropertySet& s, const PropertySet& descriptor, const ParamTypeInfo& info,
                                   const std::string& name, const HostConfig& config) {
    defineParamProperties(s, info, name, config);
    s.copyValuesFrom(descriptor);
    // Set after copyValuesFrom, so whatever that step brought into kOfxPropType is replaced.
    s.setString(kOfxPropType, 0, kOfxTypeParameterInstance);
    // A property stays writable only if its name exactly matches a kInstanceWritable entry.
    // kOfxParamPropMin stays read-write, while kOfxParamPropDefault and kOfxParamPropAnimates
    // become read-only.
    for (const std::string& p : s.names()) {
        bool writable = false;
        for (const char* w : kInstanceWritable) writable = writable || p == w;
        s.setAccess(p, writable ? kReadWrite : kReadOnly);
    }
}

}  // namespace varnel::host
