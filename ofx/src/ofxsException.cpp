// Exceptions and the mapping of an exception in flight to an action's status.
#include "ofxsException.h"

#include <new>

namespace OFX {
namespace Exception {

Suite::Suite(OfxStatus status, const std::string& what)
    : std::runtime_error(what.empty() ? "OFX suite status " + std::to_string(status) : what), status_(status) {}

PropertyUnknownToHost::PropertyUnknownToHost(const std::string& property)
    : Suite(kOfxStatErrUnknown, "Property unknown to the host: " + property) {}

PropertyValueIllegalToHost::PropertyValueIllegalToHost(const std::string& property)
    : Suite(kOfxStatErrValue, "Property value refused by the host: " + property) {}

HostInadequate::HostInadequate(const std::string& what)
    : Suite(kOfxStatErrMissingHostFeature, "Host lacks a required feature: " + what) {}

TypeRequest::TypeRequest(const std::string& what) : Suite(kOfxStatErrUnknown, what) {}

}  // namespace Exception

void throwSuiteStatusException(OfxStatus status) {
    switch (status) {
        case kOfxStatOK:
        case kOfxStatReplyYes:
        case kOfxStatReplyNo:
        case kOfxStatReplyDefault: return;
        default: throw Exception::Suite(status);
    }
}

OfxStatus statusOfCurrentException() noexcept {
    try {
        throw;
    } catch (const Exception::Suite& e) {
        // A "failure" that carries a success code must not reach the host as success.
        const OfxStatus s = e.status();
        return s == kOfxStatOK || s == kOfxStatReplyDefault || s == kOfxStatReplyYes || s == kOfxStatReplyNo
                   ? kOfxStatFailed
                   : s;
    } catch (const std::bad_alloc&) {
        return kOfxStatErrMemory;
    } catch (...) {
        return kOfxStatFailed;
    }
}

}  // namespace OFX
