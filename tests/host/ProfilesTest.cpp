// The host profiles hold what they say, and a test can hand a plug-in the
// values a faulty host or a damaged project holds.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "host/HostProfiles.h"
#include "host/Param.h"
#include "ofxColour.h"
#include "ofxDialog.h"
#include "ofxGPURender.h"
#include "ofxProgress.h"
#include "ofxTimeLine.h"
#include "tests/host/FakeSession.h"

namespace varnel::host::test {
namespace {

// One row per host profile, with the flags for what a host built from that profile is expected to
// show: the OFX 1.5 host and descriptor properties, OpenGL render support, the optional suites
// with the OS handle, and a describe that runs twice.
struct ProfileCase {
    HostProfile profile;
    bool ofx15Properties;  // colour management, CUDA, string choices, no-spatial-awareness
    bool openGL;
    bool optionalSuites;
    bool describesTwice;
};

// For example, the NoOptionalSuites row expects the 1.5 properties and OpenGL but no optional
// suites. Its API version therefore reads {1, 5}, and the plug-in half of the loop is skipped for
// it.
const ProfileCase kProfiles[] = {
    {HostProfile::Ofx14, false, true, true, false},
    {HostProfile::Ofx14WithoutGpu, false, false, true, false},
    {HostProfile::NoOptionalSuites, true, true, false, false},
    {HostProfile::RepeatingDescribe, true, true, true, true},
};

TEST(ProfilesTest, EachProfileHoldsWhatItsKindOfHostHas) {
    for (const ProfileCase& c : kProfiles) {
        // All four profiles run inside one test, so the trace tags every failure with the name of
        // the profile that produced it.
        SCOPED_TRACE(hostProfileName(c.profile));
        HostConfig base;
        // hostProfileConfig derives each profile's config from this base. Whatever the base sets
        // and a profile drops shows up as a false has() below.
        base.osHandle = reinterpret_cast<void*>(0x1234);  // the suite-less profile takes it away
        const HostConfig config = hostProfileConfig(c.profile, base);
        {
            // The block ends this bare host's life before the FakeSession below is built from the
            // same config.
            Host bare(config);
            const PropertySet& host = bare.properties();
            EXPECT_EQ(host.has(kOfxImageEffectPropColourManagementStyle), c.ofx15Properties);
            EXPECT_EQ(host.has(kOfxImageEffectPropCudaRenderSupported), c.ofx15Properties);
            EXPECT_EQ(host.has(kOfxParamHostPropSupportsStrChoice), c.ofx15Properties);
            EXPECT_EQ(host.has(kOfxImageEffectPropOpenGLRenderSupported), c.openGL);
            EXPECT_EQ(host.has(kOfxPropHostOSHandle), c.optionalSuites);
            // Major version 1 always, minor 5 or 4 by the 1.5 flag; the Ofx14 row, for example,
            // expects {1, 4}.
            EXPECT_EQ(host.getInts(kOfxPropAPIVersion), (std::vector<int>{1, c.ofx15Properties ? 5 : 4}));
            // Each optional suite and version must be fetchable exactly when the profile offers
            // optional suites. Both progress versions are checked separately.
            for (const auto& [name, version] : std::vector<std::pair<const char*, int>>{{kOfxProgressSuite, 1},
                                                                                        {kOfxProgressSuite, 2},
                                                                                        {kOfxTimeLineSuite, 1},
                                                                                        {kOfxDialogSuite, 1},
                                                                                        {kOfxMessageSuite, 2}})
                EXPECT_EQ(bare.fetchSuite(name, version) != nullptr, c.optionalSuites) << name << " " << version;
            // Message suite version 1 is expected under every profile, unlike version 2 in the
            // list above.
            EXPECT_NE(bare.fetchSuite(kOfxMessageSuite, 1), nullptr);
        }
        // The fake plug-in needs the optional suites itself.
        if (!c.optionalSuites) continue;
        // From here the host is driven through the fake plug-in's own describe, so the descriptor
        // shows what the plug-in chose to write for this host.
        FakeSession session(config);
        const PropertySet& descriptor = session.plugin.descriptor().properties();
        EXPECT_EQ(descriptor.has(kOfxImageEffectPropNoSpatialAwareness), c.ofx15Properties);
        EXPECT_EQ(descriptor.has(kOfxImageEffectPropCudaStreamSupported), c.ofx15Properties);
        EXPECT_EQ(descriptor.has(kOfxImageEffectPropOpenGLRenderSupported), c.openGL);

        // Counts the grouping writes in the descriptor's write log. One describe writes the
        // grouping once, so the RepeatingDescribe profile must show 2.
        int describes = 0;
        for (const PropertyWrite& w : session.plugin.descriptor().properties().writes())
            if (w.property == kOfxImageEffectPluginPropGrouping) ++describes;
        EXPECT_EQ(describes, c.describesTwice ? 2 : 1);
    }
}

// The unchecked setters skip option and range checks but still refuse values that the parameter's
// storage cannot take.
TEST(ProfilesTest, UncheckedValuesReachThePluginAsGiven) {
    FakeSession session;
    Instance& instance = session.create();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // INT_MAX is stored even though it is far past the last option index.
    instance.param("scenario").setUncheckedValue(ParamValue(INT_MAX));  // seven options
    instance.param("enabled").setUncheckedValue(ParamValue(7));
    instance.param("gain").setUncheckedValue(ParamValue(nan));
    // The only key sits at time 1e300. Reading at 0.0, before that key, is expected to give the
    // key's value of -1e30.
    instance.param("gain").setUncheckedKey(1e300, ParamValue(-1e30));
    EXPECT_EQ(instance.param("scenario").value(), ParamValue(INT_MAX));
    EXPECT_EQ(instance.param("enabled").value(), ParamValue(7));
    EXPECT_EQ(instance.param("gain").keyTimes(), std::vector<double>{1e300});
    EXPECT_EQ(instance.param("gain").valueAt(0.0), ParamValue(-1e30));

    // What no host call could carry is still refused.
    EXPECT_THROW(instance.param("threads").setUncheckedValue(ParamValue(2.5)), std::invalid_argument);
    // 1e10 is refused as well, since it lies beyond the int range.
    EXPECT_THROW(instance.param("threads").setUncheckedValue(ParamValue(1e10)), std::invalid_argument);
    // "tint" refuses a single double value.
    EXPECT_THROW(instance.param("tint").setUncheckedValue(ParamValue(1.0)), std::invalid_argument);
    // A NaN key time is refused even through the unchecked path.
    EXPECT_THROW(instance.param("gain").setUncheckedKey(nan, ParamValue(1.0)), std::invalid_argument);

    // Restored as a damaged project holds them.
    InstanceSetup damaged;
    // With the unchecked flag set, restore keeps -1 instead of rejecting it.
    damaged.unchecked = true;
    damaged.values["scenario"] = -1;
    // An option index below zero reaches the instance as -1.
    EXPECT_EQ(session.create(damaged).param("scenario").value(), ParamValue(-1));
}

}  // namespace
}  // namespace varnel::host::test
