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

class PropertySetTest : public ::testing::Test {
protected:
    void SetUp() override {
        OFX::Private::setHost(host.ofxHost());
        OFX::Private::fetchSuites();
    }
    void TearDown() override {
        OFX::Private::clearSuites();
        OFX::Private::setHost(nullptr);
    }

    fakehost::Host host;
    fakehost::PropertySet store;
    OFX::PropertySet props{fakehost::Host::handleOf(store)};
};

TEST_F(PropertySetTest, SetValuesArriveInTheHostsSetAtTheirIndex) {
    int target = 0;
    props.propSetInt("i", 7, 0);
    props.propSetInt("i", -3, 1);
    props.propSetDouble("d", 0.25, 0);
    props.propSetString("s", "text", 2);
    props.propSetPointer("p", &target, 0);
    EXPECT_EQ(store.getInt("i", 0), 7);
    EXPECT_EQ(store.getInt("i", 1), -3);
    EXPECT_EQ(store.getDouble("d"), 0.25);
    EXPECT_EQ(store.dimension("s"), 3);
    EXPECT_EQ(store.getString("s", 2), "text");
    EXPECT_EQ(store.getPointer("p"), &target);

    EXPECT_EQ(props.propGetInt("i", 1), -3);
    EXPECT_EQ(props.propGetDouble("d"), 0.25);
    EXPECT_EQ(props.propGetString("s", 2), "text");
    EXPECT_EQ(props.propGetPointer("p"), &target);
    EXPECT_EQ(props.propGetDimension("i"), 2);
}

// A property every host must know: its absence is the host's fault and fails.
TEST_F(PropertySetTest, UnknownPropertyThrowsUnknownToHostWithItsStatus) {
    const char* name = kOfxImageEffectPropSupportsTiles;
    store.unknown.insert(name);
    EXPECT_THROW(props.propGetInt(name), OFX::Exception::PropertyUnknownToHost);
    EXPECT_THROW(props.propGetString(name), OFX::Exception::PropertyUnknownToHost);
    EXPECT_THROW(props.propSetString(name, "true"), OFX::Exception::PropertyUnknownToHost);
    try {
        props.propGetDouble(name);
        ADD_FAILURE() << "unknown property not reported";
    } catch (const OFX::Exception::Suite& e) {
        EXPECT_EQ(e.status(), kOfxStatErrUnknown);
    }
}

TEST_F(PropertySetTest, NonThrowingAccessToUnknownPropertiesGivesDefaultsAndIgnoresSets) {
    const char* name = "OfxImageEffectPropColourManagementStyle";
    store.unknown.insert(name);
    EXPECT_NO_THROW(props.propSetString(name, "x", 0, false));
    EXPECT_FALSE(store.has(name));
    EXPECT_EQ(props.propGetString(name, 0, false), "");
    EXPECT_EQ(props.propGetInt(name, 0, false), 0);
    EXPECT_EQ(props.propGetDouble(name, 0, false), 0.0);
    EXPECT_EQ(props.propGetPointer(name, 0, false), nullptr);
    EXPECT_EQ(props.propGetDimension(name, false), 0);
    EXPECT_TRUE(props.propGetStrings(name, false).empty());
    // Never set at all reads the same way.
    EXPECT_EQ(props.propGetString("neverSet", 0, false), "");
}

// Properties added after OFX 1.3 or optional in the standard: a host that
// does not know one, or holds no value at the index, fails nothing, even
// through the throwing accessors.
TEST_F(PropertySetTest, PropertiesAHostMayLackNeverFailWhenUnknownOrEmpty) {
    const char* const lacking[] = {kOfxImageEffectPropNoSpatialAwareness, kOfxImageEffectPropCudaRenderSupported,
                                   kOfxImageEffectPropCudaStreamSupported, kOfxImageEffectPropCudaEnabled,
                                   kOfxImageEffectPropColourManagementStyle, kOfxImageClipPropColourspace,
                                   kOfxParamPropChoiceOrder};
    for (const char* name : lacking) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(OFX::hostMayLackProperty(name));
        store.unknown.insert(name);
        EXPECT_NO_THROW(props.propSetString(name, "true"));
        EXPECT_NO_THROW(props.propSetInt(name, 1, 0));
        EXPECT_FALSE(store.has(name));
        EXPECT_EQ(props.propGetString(name), "");
        EXPECT_EQ(props.propGetInt(name), 0);
        EXPECT_EQ(props.propGetPointer(name), nullptr);
        EXPECT_EQ(props.propGetDimension(name), 0);
        EXPECT_TRUE(props.propGetStrings(name).empty());
        store.unknown.erase(name);
    }
    // Known but holding no value at index 0.
    store.values[kOfxImageEffectPropColourManagementAvailableConfigs] = {};
    EXPECT_EQ(props.propGetString(kOfxImageEffectPropColourManagementAvailableConfigs, 0), "");
}

TEST_F(PropertySetTest, PropertiesAHostMayLackStillReportOtherFailures) {
    const char* name = kOfxImageEffectPropColourManagementAvailableConfigs;
    store.refused.insert(name);
    EXPECT_THROW(props.propSetString(name, "config"), OFX::Exception::PropertyValueIllegalToHost);
    // A property every host must know stays strict about an absent index.
    EXPECT_FALSE(OFX::hostMayLackProperty(kOfxPropLabel));
    store.values[kOfxPropLabel] = {std::string("a")};
    EXPECT_THROW(props.propGetString(kOfxPropLabel, 1), OFX::Exception::Suite);
    EXPECT_FALSE(OFX::hostMayLackProperty(nullptr));
}

TEST_F(PropertySetTest, RefusedValueThrowsValueIllegalUnlessAskedNotTo) {
    store.refused.insert("r");
    try {
        props.propSetInt("r", 1);
        ADD_FAILURE() << "refusal not reported";
    } catch (const OFX::Exception::PropertyValueIllegalToHost& e) {
        EXPECT_EQ(e.status(), kOfxStatErrValue);
    }
    EXPECT_NO_THROW(props.propSetInt("r", 1, 0, false));
}

TEST_F(PropertySetTest, OtherHostFailuresCarryTheHostsStatus) {
    store.values["s"] = {std::string("a")};
    try {
        props.propGetString("s", 5);
        ADD_FAILURE() << "bad index not reported";
    } catch (const OFX::Exception::Suite& e) {
        EXPECT_EQ(e.status(), kOfxStatErrBadIndex);
    }
    EXPECT_EQ(props.propGetString("s", 5, false), "");
}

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
    EXPECT_THROW(props.propGetInt("x"), OFX::Exception::Suite);
    EXPECT_EQ(props.propGetString("x", 0, false), "");
}

TEST_F(PropertySetTest, StringListReadsInOrderAndStopsAtAFailureWhenNotThrowing) {
    store.values["list"] = {std::string("a"), std::string("b"), 7, std::string("d")};
    EXPECT_EQ(props.propGetStrings("list", false), (std::vector<std::string>{"a", "b"}));
    EXPECT_THROW(props.propGetStrings("list"), OFX::Exception::Suite);
    store.values["list"] = {std::string("a"), std::string("b"), std::string("c")};
    EXPECT_EQ(props.propGetStrings("list"), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace varnel::test
