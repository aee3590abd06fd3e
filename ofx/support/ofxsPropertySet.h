#pragma once
// A property set of the host, read and written through the property suite.
//
// Every accessor takes throwOnFailure. With true (the default) a failing host
// call throws Exception::PropertyUnknownToHost (kOfxStatErrUnknown),
// PropertyValueIllegalToHost (kOfxStatErrValue) or Exception::Suite. With
// false nothing throws: a failed get returns 0, 0.0, null or "", a failed set
// is ignored.
//
// A property that a host may lack (hostMayLackProperty) never throws for
// kOfxStatErrUnknown or kOfxStatErrBadIndex, whatever throwOnFailure says: the
// get gives the default and the set is dropped, as a host that does not know
// a property ignores it. Other failures of such a property still throw.
#include "ofxCore.h"

#include <string>
#include <vector>

namespace OFX {

// True for a property that a host may not know or may give no value of: what
// OFX 1.4 and later added (GPU rendering, colour management, string choices,
// ...) and what the standard leaves optional.
bool hostMayLackProperty(const char* property);

class PropertySet {
public:
    explicit PropertySet(OfxPropertySetHandle handle = nullptr) : handle_(handle) {}

    OfxPropertySetHandle propSetHandle() const { return handle_; }
    void propSetHandle(OfxPropertySetHandle handle) { handle_ = handle; }

    void propSetPointer(const char* property, void* value, int index = 0, bool throwOnFailure = true);
    void propSetString(const char* property, const std::string& value, int index = 0, bool throwOnFailure = true);
    void propSetDouble(const char* property, double value, int index = 0, bool throwOnFailure = true);
    void propSetInt(const char* property, int value, int index = 0, bool throwOnFailure = true);

    void* propGetPointer(const char* property, int index = 0, bool throwOnFailure = true) const;
    std::string propGetString(const char* property, int index = 0, bool throwOnFailure = true) const;
    double propGetDouble(const char* property, int index = 0, bool throwOnFailure = true) const;
    int propGetInt(const char* property, int index = 0, bool throwOnFailure = true) const;

    // Number of values; 0 on a failure that does not throw.
    int propGetDimension(const char* property, bool throwOnFailure = true) const;
    // Every value of a string property, in order. Without throwing, reading
    // stops at the first value that fails.
    std::vector<std::string> propGetStrings(const char* property, bool throwOnFailure = true) const;
    void propReset(const char* property, bool throwOnFailure = true);

private:
    OfxPropertySetHandle handle_;
};

}  // namespace OFX
