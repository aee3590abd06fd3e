/*
 * Tests how the host loads the fake OFX bundle: finding it by binary or by bundle folder, reading
 * its plug-in record, fetching suites during the load action, failing cleanly when a mandatory
 * suite is withheld, serving optional suites only on request, tearing everything down on close,
 * and throwing logic_error for actions out of order. Each test builds its own Host or FakeSession,
 * so no state carries between tests. Most end by asserting the host logged no misuse, which makes
 * any rule break by the plug-in fail the test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ofxDialog.h"
#include "ofxTimeLine.h"
#include "tests/host/FakeSession.h"

namespace varnel::host::test {
namespace {

// Reports whether the plug-in's request for the named suite was granted; a suite never requested
// counts as not served.
bool served(const Host& host, const std::string& suite) {
    for (const SuiteRequest& r : host.suiteRequests())
        if (r.name == suite) return r.served;
    return false;
}

TEST(BundleLoadingTest, FindsThePluginThroughTheBinaryOrTheBundleFolder) {
    const std::string folder = std::string(CORVA_FAKE_BUNDLE_DIR) + "/CorvaFakeEffect.ofx.bundle";
    // The binary path and the bundle folder must both resolve to the same bundle, whose path is
    // reported as the binary's in both cases.
    for (const std::string& path : {fakeBundlePath(), folder}) {
        Host host;
        Bundle& bundle = host.loadBundle(path);
        ASSERT_EQ(bundle.pluginCount(), 1) << path;
        Plugin& plugin = bundle.plugin(0);
        EXPECT_EQ(plugin.identifier(), kFakeIdentifier);
        EXPECT_EQ(plugin.api(), kOfxImageEffectPluginApi);
        // 1, 2 and 7 match the API version and plug-in version in the fake's OfxPlugin record.
        EXPECT_EQ(plugin.apiVersion(), 1);
        EXPECT_EQ(plugin.versionMajor(), 2u);
        EXPECT_EQ(plugin.versionMinor(), 7u);
        EXPECT_EQ(&bundle.plugin(kFakeIdentifier), &plugin);
        EXPECT_EQ(bundle.path(), fakeBundlePath());
        EXPECT_NE(bundle.symbol("OfxGetPlugin"), nullptr);
        EXPECT_EQ(bundle.symbol("NoSuchSymbol"), nullptr);
    }
}

TEST(BundleLoadingTest, ALibraryThatDoesNotLoadIsAnError) {
    Host host;
    EXPECT_THROW(host.loadBundle(bundleBinaryPath(CORVA_FAKE_BUNDLE_DIR, "NoSuchPlugin")), std::runtime_error);
}

TEST(BundleLoadingTest, LoadFetchesEverySuiteThePluginUses) {
    Host host;
    Plugin& plugin = host.loadBundle(fakeBundlePath()).plugin(0);
    ASSERT_EQ(plugin.load(), kOfxStatOK);
    EXPECT_TRUE(plugin.loaded());
    // The two optional suites appear because a default HostConfig offers them; the fake's load
    // fetches all eight.
    for (const char* suite : {kOfxPropertySuite, kOfxParameterSuite, kOfxImageEffectSuite, kOfxMultiThreadSuite,
                              kOfxMessageSuite, kOfxMemorySuite, kOfxTimeLineSuite, kOfxDialogSuite})
        EXPECT_TRUE(served(host, suite)) << suite;
    EXPECT_TRUE(host.misuses().empty()) << host.misuseReport();
}

TEST(BundleLoadingTest, AMissingMandatorySuiteFailsTheLoadActionCleanly) {
    // The six suites the fake's load treats as mandatory; withholding any one makes load return
    // kOfxStatErrMissingHostFeature.
    for (const char* suite : {kOfxPropertySuite, kOfxParameterSuite, kOfxImageEffectSuite, kOfxMultiThreadSuite,
                              kOfxMessageSuite, kOfxMemorySuite}) {
        HostConfig config;
        config.missingSuites = {suite};
        Host host(config);
        Plugin& plugin = host.loadBundle(fakeBundlePath()).plugin(0);
        EXPECT_EQ(plugin.load(), kOfxStatErrMissingHostFeature) << suite;
        EXPECT_FALSE(plugin.loaded());
        EXPECT_FALSE(served(host, suite));
        // Describing after a failed load is a harness error thrown as logic_error, not a status
        // code.
        EXPECT_THROW(plugin.describe(), std::logic_error);
        EXPECT_TRUE(host.misuses().empty()) << host.misuseReport();
    }
}

TEST(BundleLoadingTest, OptionalSuitesAreServedOnlyWhenConfigured) {
    HostConfig config;
    config.dialogSuite = false;
    config.timeLineSuite = false;
    Host host(config);
    EXPECT_EQ(host.fetchSuite(kOfxDialogSuite, 1), nullptr);
    EXPECT_EQ(host.fetchSuite(kOfxTimeLineSuite, 1), nullptr);
    EXPECT_NE(host.fetchSuite(kOfxMessageSuite, 1), nullptr);
    // Version 2 of the message suite is the same table as version 1, while version 2 of the
    // property suite is not offered.
    EXPECT_EQ(host.fetchSuite(kOfxMessageSuite, 1), host.fetchSuite(kOfxMessageSuite, 2));
    EXPECT_EQ(host.fetchSuite(kOfxPropertySuite, 2), nullptr);
    EXPECT_EQ(host.fetchSuite("OfxNoSuchSuite", 1), nullptr);
}

TEST(BundleLoadingTest, ClosingTheBundleDestroysInstancesUnloadsAndLeavesNothingBehind) {
    FakeSession session;
    Instance& instance = session.create();
    ASSERT_EQ(instance.createStatus(), kOfxStatOK);
    // Closing the bundle alone must destroy the live instance and unload the plug-in, releasing
    // every allocation and mutex the plug-in obtained.
    session.bundle.close();
    EXPECT_FALSE(instance.alive());
    EXPECT_FALSE(session.plugin.loaded());
    EXPECT_FALSE(session.bundle.isOpen());
    EXPECT_EQ(session.host.liveAllocations(), 0u);
    EXPECT_EQ(session.host.liveMutexes(), 0u);
    EXPECT_TRUE(session.host.misuses().empty()) << session.host.misuseReport();
}

TEST(BundleLoadingTest, ActionsOutOfOrderAreTestErrors) {
    FakeSession session;
    Instance& instance = session.create();
    // Each misordered call throws logic_error; once the instance is destroyed, rendering it throws
    // and unload succeeds.
    EXPECT_THROW(session.plugin.unload(), std::logic_error);
    EXPECT_THROW(session.plugin.createInstance(kOfxImageEffectContextGenerator), std::logic_error);
    EXPECT_THROW(session.plugin.describeInContext(kOfxImageEffectContextGenerator), std::logic_error);
    EXPECT_EQ(instance.destroy(), kOfxStatOK);
    EXPECT_THROW(instance.render({}), std::logic_error);
    EXPECT_EQ(session.plugin.unload(), kOfxStatOK);
}

}  // namespace
}  // namespace varnel::host::test
