// Property access through the host's property suite.
#include "ofxsPropertySet.h"

#include "ofxsException.h"
#include "ofxsSuites.h"

namespace OFX {
namespace {

// True when the call may go ahead; otherwise throws or reports false.
bool usable(OfxPropertySetHandle handle, const char* property, bool throwOnFailure) {
    if (Private::gPropSuite && handle && property) return true;
    if (throwOnFailure)
        throw Exception::Suite(kOfxStatErrBadHandle, std::string("No property set or property suite for ") +
                                                         (property ? property : "(null)"));
    return false;
}

// True on success; otherwise throws or reports false.
bool check(OfxStatus status, const char* property, bool throwOnFailure) {
    if (status == kOfxStatOK) return true;
    if (!throwOnFailure) return false;
    const bool absent = status == kOfxStatErrUnknown || status == kOfxStatErrBadIndex;
    if (absent && hostMayLackProperty(property)) return false;
    switch (status) {
        case kOfxStatErrUnknown: throw Exception::PropertyUnknownToHost(property);
        case kOfxStatErrValue: throw Exception::PropertyValueIllegalToHost(property);
        default:
            throw Exception::Suite(status, std::string("Property ") + property + " failed with status " +
                                               std::to_string(status));
    }
}

}  // namespace

void PropertySet::propSetPointer(const char* property, void* value, int index, bool throwOnFailure) {
    if (usable(handle_, property, throwOnFailure))
        check(Private::gPropSuite->propSetPointer(handle_, property, index, value), property, throwOnFailure);
}

void PropertySet::propSetString(const char* property, const std::string& value, int index, bool throwOnFailure) {
    if (usable(handle_, property, throwOnFailure))
        check(Private::gPropSuite->propSetString(handle_, property, index, value.c_str()), property, throwOnFailure);
}

void PropertySet::propSetDouble(const char* property, double value, int index, bool throwOnFailure) {
    if (usable(handle_, property, throwOnFailure))
        check(Private::gPropSuite->propSetDouble(handle_, property, index, value), property, throwOnFailure);
}

void PropertySet::propSetInt(const char* property, int value, int index, bool throwOnFailure) {
    if (usable(handle_, property, throwOnFailure))
        check(Private::gPropSuite->propSetInt(handle_, property, index, value), property, throwOnFailure);
}

void* PropertySet::propGetPointer(const char* property, int index, bool throwOnFailure) const {
    void* value = nullptr;
    if (!usable(handle_, property, throwOnFailure)) return nullptr;
    if (!check(Private::gPropSuite->propGetPointer(handle_, property, index, &value), property, throwOnFailure))
        return nullptr;
    return value;
}

std::string PropertySet::propGetString(const char* property, int index, bool throwOnFailure) const {
    char* value = nullptr;
    if (!usable(handle_, property, throwOnFailure)) return std::string();
    if (!check(Private::gPropSuite->propGetString(handle_, property, index, &value), property, throwOnFailure))
        return std::string();
    return value ? std::string(value) : std::string();
}

double PropertySet::propGetDouble(const char* property, int index, bool throwOnFailure) const {
    double value = 0.0;
    if (!usable(handle_, property, throwOnFailure)) return 0.0;
    if (!check(Private::gPropSuite->propGetDouble(handle_, property, index, &value), property, throwOnFailure))
        return 0.0;
    return value;
}

int PropertySet::propGetInt(const char* property, int index, bool throwOnFailure) const {
    int value = 0;
    if (!usable(handle_, property, throwOnFailure)) return 0;
    if (!check(Private::gPropSuite->propGetInt(handle_, property, index, &value), property, throwOnFailure)) return 0;
    return value;
}

int PropertySet::propGetDimension(const char* property, bool throwOnFailure) const {
    int count = 0;
    if (!usable(handle_, property, throwOnFailure)) return 0;
    if (!check(Private::gPropSuite->propGetDimension(handle_, property, &count), property, throwOnFailure)) return 0;
    return count < 0 ? 0 : count;
}

std::vector<std::string> PropertySet::propGetStrings(const char* property, bool throwOnFailure) const {
    std::vector<std::string> values;
    const int count = propGetDimension(property, throwOnFailure);
    for (int i = 0; i < count; ++i) {
        char* value = nullptr;
        if (!check(Private::gPropSuite->propGetString(handle_, property, i, &value), property, throwOnFailure)) break;
        values.push_back(value ? std::string(value) : std::string());
    }
    return values;
}

void PropertySet::propReset(const char* property, bool throwOnFailure) {
    if (usable(handle_, property, throwOnFailure))
        check(Private::gPropSuite->propReset(handle_, property), property, throwOnFailure);
}

}  // namespace OFX
