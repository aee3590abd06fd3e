// The exported entry points: one record per factory, the hook called once.
#include "TestPlugin.h"

#include <gtest/gtest.h>

#include <cstring>

namespace varnel::test {
namespace {

TEST(EntryPoints, RegistrationHookRunsOnceAcrossAllCalls) {
    EXPECT_EQ(OfxGetNumberOfPlugins(), 2);
    EXPECT_EQ(OfxGetNumberOfPlugins(), 2);
    EXPECT_NE(OfxGetPlugin(0), nullptr);
    EXPECT_NE(OfxGetPlugin(1), nullptr);
    EXPECT_EQ(testplugin::recorder.getPluginIDsCalls, 1);
}

TEST(EntryPoints, EachFactoryGetsAnImageEffectRecordWithItsIdentity) {
    struct Expected {
        int index;
        const char* id;
        unsigned int major, minor;
    } expected[] = {{0, "org.test.first", 1, 2}, {1, "org.test.second", 3, 4}};
    for (const Expected& e : expected) {
        const OfxPlugin* p = OfxGetPlugin(e.index);
        ASSERT_NE(p, nullptr) << e.index;
        EXPECT_STREQ(p->pluginApi, "OfxImageEffectPluginAPI");
        EXPECT_EQ(p->apiVersion, 1);
        EXPECT_STREQ(p->pluginIdentifier, e.id);
        EXPECT_EQ(p->pluginVersionMajor, e.major);
        EXPECT_EQ(p->pluginVersionMinor, e.minor);
        EXPECT_NE(p->setHost, nullptr);
        EXPECT_NE(p->mainEntry, nullptr);
    }
    // Each factory class has its own entry, so the host can tell them apart.
    EXPECT_NE(OfxGetPlugin(0)->mainEntry, OfxGetPlugin(1)->mainEntry);
}

TEST(EntryPoints, OutOfRangeIndexGivesNoRecord) {
    for (int nth : {-1, 2, 1000}) EXPECT_EQ(OfxGetPlugin(nth), nullptr) << nth;
}

}  // namespace
}  // namespace varnel::test
