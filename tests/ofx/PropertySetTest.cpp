// The property wrapper against the fake host's property suite.
#include "FakeHost.h"
#include "ofxsException.h"
#include "ofxsPropertySet.h"
#include "ofxsSuites.h"
#include "ofxColour.h"
#include "ofxGPURender.h"
#include "ofxParam.h"

#include <gtest/gtest.h>

namespace varnel::test {
namespace {

// Works at the suite level without loading a plug-in: SetUp attaches the host and fetches the
// suites directly. props_ wraps store_, which is declared first, so the handle points to an object
// that is already constructed.
class PropertySetTest : public ::testing::Test {
protected:
    void SetUp() override {
        OFX::Private::setHost(host_.ofxHost());
        OFX::Private::fetchSuites();
    }
    // The suites are cleared before the host is detached, so no suite pointer outlives host_.
    void TearDown() override {
        OFX::Private::clearSuites();
        OFX::Private::setHost(nullptr);
    }

    fakehost::Host host_;
    fakehost::PropertySet store_;
    OFX::PropertySet props_{fakehost::Host::handleOf(store_)};
};

// Setting index 2 of a new name gives the property 3 elements in the fake host. In the same way,
// "i", set at indices 0 and 1, reports dimension 2.
TEST_F(PropertySetTest, SetValuesArriveInTheHostsSetAtTheirIndex) {
    int target = 0;
    props_.propSetInt("i", 7, 0);
    props_.propSetInt("i", -3, 1);
    props_.propSetDouble("d", 0.25, 0);
    props_.propSetString("s", "text", 2);
    props_.propSetPointer("p", &target, 0);
    EXPECT_EQ(store_.getInt("i", 0), 7);
    EXPECT_EQ(store_.getInt("i", 1), -3);
    EXPECT_EQ(store_.getDouble("d"), 0.25);
    EXPECT_EQ(store_.dimension("s"), 3);
    EXPECT_EQ(store_.getString("s", 2), "text");
    EXPECT_EQ(store_.getPointer("p"), &target);

    EXPECT_EQ(props_.propGetInt("i", 1), -3);
    EXPECT_EQ(props_.propGetDouble("d"), 0.25);
    EXPECT_EQ(props_.propGetString("s", 2), "text");
    EXPECT_EQ(props_.propGetPointer("p"), &target);
    EXPECT_EQ(props_.propGetDimension("i"), 2);
}

// A property every host must know: its absence is the host's fault and fails.
TEST_F(PropertySetTest, UnknownPropertyThrowsUnknownToHostWithItsStatus) {
    // Tiles support is not on the host-may-lack list, so an unknown name is an error for every
    // accessor. Whatever the double getter throws is caught as Suite and carries
    // kOfxStatErrUnknown.
    const char* name = kOfxImageEffectPropSupportsTiles;
    store_.unknown.insert(name);
    EXPECT_THROW(props_.propGetInt(name), OFX::Exception::PropertyUnknownToHost);
    EXPECT_THROW(props_.propGetString(name), OFX::Exception::PropertyUnknownToHost);
    EXPECT_THROW(props_.propSetString(name, "true"), OFX::Exception::PropertyUnknownToHost);
    try {
        props_.propGetDouble(name);
        ADD_FAILURE() << "unknown property not reported";
    } catch (const OFX::Exception::Suite& e) {
        EXPECT_EQ(e.status(), kOfxStatErrUnknown);
    }
}

// A final argument of false turns off throwing. Reads then give the type's zero value or an empty
// list, and the set is dropped, so the name never appears in the store.
TEST_F(PropertySetTest, NonThrowingAccessToUnknownPropertiesGivesDefaultsAndIgnoresSets) {
    const char* name = "OfxImageEffectPropColourManagementStyle";
    store_.unknown.insert(name);
    EXPECT_NO_THROW(props_.propSetString(name, "x", 0, false));
    EXPECT_FALSE(store_.has(name));
    EXPECT_EQ(props_.propGetString(name, 0, false), "");
    EXPECT_EQ(props_.propGetInt(name, 0, false), 0);
    EXPECT_EQ(props_.propGetDouble(name, 0, false), 0.0);
    EXPECT_EQ(props_.propGetPointer(name, 0, false), nullptr);
    EXPECT_EQ(props_.propGetDimension(name, false), 0);
    EXPECT_TRUE(props_.propGetStrings(name, false).empty());
    // Never set at all reads the same way.
    EXPECT_EQ(props_.propGetString("neverSet", 0, false), "");
}

// Properties added after OFX 1.3 or optional in the standard: a host that
// does not know one, or holds no value at the index, fails nothing, even
// through the throwing accessors.
TEST_F(PropertySetTest, PropertiesAHostMayLackNeverFailWhenUnknownOrEmpty) {
    // For these names even the throwing accessors swallow an unknown-property status: sets are
    // dropped and reads give defaults.
    const char* const lacking[] = {kOfxImageEffectPropNoSpatialAwareness,
                                   kOfxImageEffectPropCudaRenderSupported,
                                   kOfxImageEffectPropCudaStreamSupported,
                                   kOfxImageEffectPropCudaEnabled,
                                   kOfxImageEffectPropColourManagementStyle,
                                   kOfxImageClipPropColourspace,
                                   kOfxParamPropChoiceOrder};
    for (const char* name : lacking) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(OFX::hostMayLackProperty(name));
        store_.unknown.insert(name);
        EXPECT_NO_THROW(props_.propSetString(name, "true"));
        EXPECT_NO_THROW(props_.propSetInt(name, 1, 0));
        EXPECT_FALSE(store_.has(name));
        EXPECT_EQ(props_.propGetString(name), "");
        EXPECT_EQ(props_.propGetInt(name), 0);
        EXPECT_EQ(props_.propGetPointer(name), nullptr);
        EXPECT_EQ(props_.propGetDimension(name), 0);
        EXPECT_TRUE(props_.propGetStrings(name).empty());
        // The name is removed from unknown again so the store is left as it was before this round.
        store_.unknown.erase(name);
    }
    // Known but holding no value at index 0.
    store_.values[kOfxImageEffectPropColourManagementAvailableConfigs] = {};
    EXPECT_EQ(props_.propGetString(kOfxImageEffectPropColourManagementAvailableConfigs, 0), "");
}

// The may-lack rule covers only unknown or missing values. A refused set still throws, and a name
// off the list, such as the label, still fails on a missing index. A null name answers false.
TEST_F(PropertySetTest, PropertiesAHostMayLackStillReportOtherFailures) {
    const char* name = kOfxImageEffectPropColourManagementAvailableConfigs;
    store_.refused.insert(name);
    EXPECT_THROW(props_.propSetString(name, "config"), OFX::Exception::PropertyValueIllegalToHost);
    // A property every host must know stays strict about an absent index.
    EXPECT_FALSE(OFX::hostMayLackProperty(kOfxPropLabel));
    store_.values[kOfxPropLabel] = {std::string("a")};
    EXPECT_THROW(props_.propGetString(kOfxPropLabel, 1), OFX::Exception::Suite);
    EXPECT_FALSE(OFX::hostMayLackProperty(nullptr));
}

// Passing false as the fourth argument suppresses the kOfxStatErrValue refusal.
TEST_F(PropertySetTest, RefusedValueThrowsValueIllegalUnlessAskedNotTo) {
    store_.refused.insert("r");
    try {
        props_.propSetInt("r", 1);
        ADD_FAILURE() << "refusal not reported";
    } catch (const OFX::Exception::PropertyValueIllegalToHost& e) {
        EXPECT_EQ(e.status(), kOfxStatErrValue);
    }
    EXPECT_NO_THROW(props_.propSetInt("r", 1, 0, false));
}

// The property has one element, so index 5 makes the fake host answer kOfxStatErrBadIndex. The
// non-throwing read turns that into an empty string.
TEST_F(PropertySetTest, OtherHostFailuresCarryTheHostsStatus) {
    store_.values["s"] = {std::string("a")};
    try {
        props_.propGetString("s", 5);
        ADD_FAILURE() << "bad index not reported";
    } catch (const OFX::Exception::Suite& e) {
        EXPECT_EQ(e.status(), kOfxStatErrBadIndex);
    }
    EXPECT_EQ(props_.propGetString("s", 5, false), "");
}

// A default-constructed set has no handle, and a throwing call reports kOfxStatErrBadHandle. Once
// clearSuites has run, even the valid props_ fails, and its non-throwing read still returns empty.
TEST_F(PropertySetTest, NoHandleOrNoSuiteIsABadHandleNotACrash) {
    OFX::PropertySet none;
    try {
        none.propGetInt("x");
        ADD_FAILURE() << "null handle not reported";
    } catch (const OFX::Exception::Suite& e) {
        EXPECT_EQ(e.status(), kOfxStatErrBadHandle);
    }
    EXPECT_EQ(none.propGetInt("x", 0, false), 0);
    EXPECT_NO_THROW(none.propSetString("x", "v", 0, false));

    OFX::Private::clearSuites();
    EXPECT_THROW(props_.propGetInt("x"), OFX::Exception::Suite);
    EXPECT_EQ(props_.propGetString("x", 0, false), "");
}

// The int at index 2 fails as a string. The non-throwing read stops at that first failure and
// returns "a" and "b", never reaching "d", while the throwing read throws.
TEST_F(PropertySetTest, StringListReadsInOrderAndStopsAtAFailureWhenNotThrowing) {
    store_.values["list"] = {std::string("a"), std::string("b"), 7, std::string("d")};
    EXPECT_EQ(props_.propGetStrings("list", false), (std::vector<std::string>{"a", "b"}));
    EXPECT_THROW(props_.propGetStrings("list"), OFX::Exception::Suite);
    store_.values["list"] = {std::string("a"), std::string("b"), std::string("c")};
    EXPECT_EQ(props_.propGetStrings("list"), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace varnel::test
