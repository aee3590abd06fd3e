// What an exception leaving an action turns into.
#include "ofxImageEffect.h"
#include "ofxsException.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace varnel::test {
namespace {

// statusOfCurrentException is called inside the catch block, where the caught exception is still
// the current one. The -1 returned when the body completes normally matches no expected status, so
// a body that fails to throw fails its case.
OfxStatus statusOf(const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        return OFX::statusOfCurrentException();
    }
    return -1;
}

// An unknown property and a wrong-type request both give kOfxStatErrUnknown. A Suite exception
// carrying kOfxStatOK or kOfxStatReplyDefault gives kOfxStatFailed, so a throw never reports
// success.
TEST(ExceptionStatus, EachKindOfExceptionGivesItsStatus) {
    struct Case {
        const char* what;
        std::function<void()> body;
        OfxStatus expected;
    } cases[] = {
        {"suite status", [] { throw OFX::Exception::Suite(kOfxStatErrUnsupported); }, kOfxStatErrUnsupported},
        {"suite status via helper", [] { OFX::throwSuiteStatusException(kOfxStatErrBadIndex); }, kOfxStatErrBadIndex},
        {"unknown property", [] { throw OFX::Exception::PropertyUnknownToHost("p"); }, kOfxStatErrUnknown},
        {"refused value", [] { throw OFX::Exception::PropertyValueIllegalToHost("p"); }, kOfxStatErrValue},
        {"missing host feature", [] { throw OFX::Exception::HostInadequate("s"); }, kOfxStatErrMissingHostFeature},
        {"wrong type", [] { throw OFX::Exception::TypeRequest("t"); }, kOfxStatErrUnknown},
        {"allocation", [] { throw std::bad_alloc(); }, kOfxStatErrMemory},
        {"standard exception", [] { throw std::runtime_error("x"); }, kOfxStatFailed},
        {"anything else", [] { throw 42; }, kOfxStatFailed},
        // A thrown success code must not reach the host as success.
        {"suite with OK", [] { throw OFX::Exception::Suite(kOfxStatOK); }, kOfxStatFailed},
        {"suite with reply default", [] { throw OFX::Exception::Suite(kOfxStatReplyDefault); }, kOfxStatFailed},
    };
    for (const Case& c : cases) EXPECT_EQ(statusOf(c.body), c.expected) << c.what;
}

// OK and all three reply codes return normally. Each failure code throws a Suite exception whose
// status() is the same code.
TEST(ExceptionStatus, ThrowSuiteStatusThrowsOnlyForFailures) {
    for (OfxStatus ok : {kOfxStatOK, kOfxStatReplyYes, kOfxStatReplyNo, kOfxStatReplyDefault})
        EXPECT_NO_THROW(OFX::throwSuiteStatusException(ok)) << ok;
    for (OfxStatus failure : {kOfxStatFailed, kOfxStatErrFatal, kOfxStatErrMemory, kOfxStatErrImageFormat}) {
        try {
            OFX::throwSuiteStatusException(failure);
            // This is reached only when the helper returned instead of throwing.
            ADD_FAILURE() << "no exception for " << failure;
        } catch (const OFX::Exception::Suite& e) {
            EXPECT_EQ(e.status(), failure);
        }
    }
}

}  // namespace
}  // namespace varnel::test
