// The load action: suites, the host description, and hosts that lack something.
#include "FakeHost.h"
#include "TestPlugin.h"
#include "ofxDialog.h"
#include "ofxsImageEffect.h"

#include <gtest/gtest.h>

namespace varnel::test {
namespace {

// Each test gets a fresh fake host and a reset call recorder. The plug-in is loaded only when a
// test asks for it, so tests can set up a lacking host first.
class LoadTest : public ::testing::Test {
protected:
    void SetUp() override { testplugin::recorder.reset(); }
    // The unload runs even when a test already unloaded or never loaded. Clearing the host
    // afterwards keeps the plug-in from holding a pointer into host_ once the fixture is gone.
    void TearDown() override {
        action(kOfxActionUnload);
        testplugin::firstPlugin().setHost(nullptr);
    }
    // Drives the first plug-in's main entry with no in or out arguments.
    OfxStatus action(const char* name, const void* handle = nullptr) {
        return testplugin::firstPlugin().mainEntry(name, handle, nullptr, nullptr);
    }
    // The host must be attached before the load action, which reads its suites and properties.
    OfxStatus load() {
        testplugin::firstPlugin().setHost(host_.ofxHost());
        return action(kOfxActionLoad);
    }
    fakehost::Host host_;
};

TEST_F(LoadTest, AHostWithoutAMandatorySuiteGetsAFailedLoadAndNothingElse) {
    // Only one suite is missing per round. Each round attaches the host and loads again without
    // unloading in between.
    for (const char* suite : {kOfxPropertySuite, kOfxImageEffectSuite, kOfxParameterSuite}) {
        host_.missingSuites = {suite};
        EXPECT_EQ(load(), kOfxStatErrMissingHostFeature) << suite;
        EXPECT_EQ(OFX::getImageEffectHostDescription(), nullptr) << suite;
        // The recorder stays empty because a failed load stops before the plug-in factory's own
        // load is called.
        EXPECT_TRUE(testplugin::recorder.calls.empty()) << suite;  // the factory's load never ran
        // Later actions fail cleanly instead of using missing suites.
        fakehost::Effect& e = host_.makeEffect();
        EXPECT_EQ(action(kOfxActionDescribe, fakehost::Host::handleOf(e)), kOfxStatFailed) << suite;
        EXPECT_EQ(action(kOfxActionCreateInstance, fakehost::Host::handleOf(e)), kOfxStatFailed) << suite;
    }
}

TEST_F(LoadTest, NoHostAtAllIsAMissingFeature) {
    testplugin::firstPlugin().setHost(nullptr);
    EXPECT_EQ(action(kOfxActionLoad), kOfxStatErrMissingHostFeature);
}

// Missing optional suites still allow a load. The CPU count then falls back to 1, and a fetch
// whose third argument is true gives null where the plain fetch throws HostInadequate.
TEST_F(LoadTest, OptionalSuitesMayBeMissing) {
    host_.missingSuites = {kOfxMessageSuite, kOfxMultiThreadSuite, kOfxTimeLineSuite, kOfxDialogSuite};
    ASSERT_EQ(load(), kOfxStatOK);
    EXPECT_EQ(testplugin::recorder.calls, std::vector<std::string>{"first.load"});
    EXPECT_EQ(OFX::MultiThread::getNumCPUs(), 1u);
    EXPECT_EQ(OFX::fetchSuite(kOfxDialogSuite, 1, true), nullptr);
    EXPECT_THROW(OFX::fetchSuite(kOfxDialogSuite, 1), OFX::Exception::HostInadequate);
}

TEST_F(LoadTest, HostDescriptionHoldsTheHostsProperties) {
    int window = 0;
    host_.hostProps().values[kOfxPropHostOSHandle] = {static_cast<void*>(&window)};
    host_.hostProps().values[kOfxParamHostPropSupportsCustomInteract] = {1};
    host_.hostProps().values[kOfxImageEffectPropSupportsOverlays] = {0};
    host_.hostProps().values[kOfxImageEffectPropColourManagementAvailableConfigs] = {
        std::string("ofx-native-v1.5_aces-v1.3_ocio-v2.3"), std::string("other")};
    host_.hostProps().values[kOfxImageEffectPropColourManagementStyle] = {
        std::string("OfxImageEffectColourManagementBasic")};
    ASSERT_EQ(load(), kOfxStatOK);
    const OFX::ImageEffectHostDescription* d = OFX::getImageEffectHostDescription();
    ASSERT_NE(d, nullptr);
    // The test sets no name, label or version, so these values come from what the fake host's
    // constructor provides.
    EXPECT_EQ(d->hostName, "fake.host");
    EXPECT_EQ(d->hostLabel, "Fake Host");
    EXPECT_EQ(d->versionMajor, 2);
    EXPECT_EQ(d->versionMinor, 5);
    EXPECT_EQ(d->versionMicro, 1);
    EXPECT_EQ(d->osHandle, &window);
    EXPECT_TRUE(d->supportsCustomInteract);
    EXPECT_FALSE(d->supportsOverlays);
    // The test never sets the parametric-parameter property, and it reads as false.
    EXPECT_FALSE(d->supportsParametricParameter);
    EXPECT_EQ(d->colourManagementStyle, OFX::eColourManagementBasic);
    EXPECT_EQ(d->colourManagementConfigs, (std::vector<std::string>{"ofx-native-v1.5_aces-v1.3_ocio-v2.3", "other"}));
}

// The version holds only one element, so the minor and micro versions read as 0. The unknown
// properties read as null, None and an empty list instead of failing the load.
TEST_F(LoadTest, AnOlderHostsMissingPropertiesReadAsDefaults) {
    host_.hostProps().values[kOfxPropVersion] = {3};  // only the major element
    host_.hostProps().unknown = {kOfxImageEffectPropColourManagementStyle,
                                 kOfxImageEffectPropColourManagementAvailableConfigs, kOfxPropHostOSHandle};
    ASSERT_EQ(load(), kOfxStatOK);
    const OFX::ImageEffectHostDescription* d = OFX::getImageEffectHostDescription();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->versionMajor, 3);
    EXPECT_EQ(d->versionMinor, 0);
    EXPECT_EQ(d->versionMicro, 0);
    EXPECT_EQ(d->osHandle, nullptr);
    EXPECT_EQ(d->colourManagementStyle, OFX::eColourManagementNone);
    EXPECT_TRUE(d->colourManagementConfigs.empty());
}

// Matching is on the exact string: the truncated "…Ful" and an unfamiliar name both map to
// eColourManagementUnrecognised.
TEST_F(LoadTest, ColourManagementStylesMapToTheirEnumAndUnknownOnesAreUnrecognised) {
    struct Case {
        const char* value;
        OFX::ColourManagementStyleEnum expected;
    } cases[] = {{"OfxImageEffectColourManagementNone", OFX::eColourManagementNone},
                 {"OfxImageEffectColourManagementBasic", OFX::eColourManagementBasic},
                 {"OfxImageEffectColourManagementCore", OFX::eColourManagementCore},
                 {"OfxImageEffectColourManagementFull", OFX::eColourManagementFull},
                 {"OfxImageEffectColourManagementOCIO", OFX::eColourManagementOCIO},
                 {"OfxImageEffectColourManagementFul", OFX::eColourManagementUnrecognised},
                 {"SomethingNew", OFX::eColourManagementUnrecognised}};
    for (const Case& c : cases) {
        host_.hostProps().values[kOfxImageEffectPropColourManagementStyle] = {std::string(c.value)};
        // Each case loads and then unloads, so the description is rebuilt from the style written
        // just before the load.
        ASSERT_EQ(load(), kOfxStatOK);
        EXPECT_EQ(OFX::getImageEffectHostDescription()->colourManagementStyle, c.expected) << c.value;
        ASSERT_EQ(action(kOfxActionUnload), kOfxStatOK);
    }
}

TEST_F(LoadTest, UnloadDropsTheDescriptionAndRunsTheFactorysUnload) {
    ASSERT_EQ(load(), kOfxStatOK);
    ASSERT_EQ(action(kOfxActionUnload), kOfxStatOK);
    EXPECT_EQ(OFX::getImageEffectHostDescription(), nullptr);
    EXPECT_EQ(testplugin::recorder.calls, (std::vector<std::string>{"first.load", "first.unload"}));
}

}  // namespace
}  // namespace varnel::test
