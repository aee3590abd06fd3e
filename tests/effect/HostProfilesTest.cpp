// Every build in every kind of host the test host can play: a 1.4 host that
// knows nothing newer, the same without GPU rendering, a host without the
// optional suites and OS handle, and one that describes twice and passes
// null arguments. Each goes from load to a rendered frame with no failed
// action, no misuse, and the same parameters as in a full 1.5 host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "host/HostProfiles.h"
#include "ofxDialog.h"
#include "ofxProgress.h"
#include "ofxTimeLine.h"
#include "tests/effect/support/EffectUnderTest.h"
#include "tests/effect/support/Images.h"

namespace varnel::test {
namespace {

using host::HostProfile;

constexpr OfxRectI kFrame{0, 0, 48, 27};
const char* const kContexts[] = {kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral};

bool succeeded(OfxStatus status) { return status == kOfxStatOK || status == kOfxStatReplyDefault; }

// The parameter names each context defines in a full OFX 1.5 host.
std::vector<std::string> paramsInAFullHost(const BuildCase& build, const char* context) {
    host::Host full(EffectUnderTest::quietConfig());
    host::Plugin& plugin = full.loadBundle(bundleFolder(build.bundle)).plugin(0);
    if (plugin.load() != kOfxStatOK || plugin.describe() != kOfxStatOK ||
        plugin.describeInContext(context) != kOfxStatOK)
        return {};
    return plugin.contextDescriptor(context).paramNames();
}

// A value a user could pick that differs from the current one: the next
// option, the other switch state, a number inside the range, another colour.
std::optional<host::ParamValue> anotherUserValue(host::Param& p) {
    const std::string& type = p.type();
    const host::PropertySet& props = p.properties();
    if (type == kOfxParamTypeChoice) {
        const int options = props.dimension(kOfxParamPropChoiceOption);
        return host::ParamValue((p.value().asInt() + 1) % options);
    }
    if (type == kOfxParamTypeBoolean) return host::ParamValue(!p.value().asBool());
    if (type == kOfxParamTypeRGB) return host::ParamValue{0.8, 0.3, 0.2};
    if (type == kOfxParamTypeDouble) {
        const double lo = props.getDouble(kOfxParamPropMin), hi = props.getDouble(kOfxParamPropMax);
        const double middle = lo + (hi - lo) / 2.0;
        return host::ParamValue(middle != p.value().asDouble() ? middle : lo);
    }
    return std::nullopt;  // strings are the plug-in's status texts; groups and pages hold nothing
}

class HostProfiles : public testing::TestWithParam<std::tuple<BuildCase, HostProfile>> {
protected:
    const BuildCase& build() const { return std::get<0>(GetParam()); }
    HostProfile profile() const { return std::get<1>(GetParam()); }
    host::HostConfig config() const { return host::hostProfileConfig(profile(), EffectUnderTest::quietConfig()); }

    // Presses every push button and edits every value parameter once, as a user would.
    void editEveryParameter(host::Instance& instance) {
        for (const std::string& name : instance.paramNames()) {
            host::Param& p = instance.param(name);
            if (p.type() == kOfxParamTypePushButton) {
                EXPECT_TRUE(succeeded(instance.pressButton(name))) << name;
            } else if (const std::optional<host::ParamValue> value = anotherUserValue(p)) {
                EXPECT_TRUE(succeeded(instance.userEdit(name, *value))) << name << " = " << *value;
            }
        }
    }

    // The actions whose inArgs the standard leaves null.
    void runArgumentlessActions(host::Instance& instance, const host::HostConfig& c) {
        EXPECT_TRUE(succeeded(instance.beginInstanceEdit()));
        EXPECT_TRUE(succeeded(instance.getClipPreferences().status));
        EXPECT_TRUE(succeeded(instance.syncPrivateData()));
        EXPECT_TRUE(succeeded(instance.purgeCaches()));
        if (c.apiLevel == host::ApiLevel::Ofx15) {
            const host::OutputColourspace answer = instance.getOutputColourspace(std::nullopt);
            EXPECT_TRUE(succeeded(answer.status));
        }
        EXPECT_TRUE(succeeded(instance.endInstanceEdit()));
    }

    void expectRendersEveryPixel(host::Instance& instance) {
        instance.setClipImage("Source", colourChart(kFrame));
        auto output = filledImage(kFrame, kUntouched);
        instance.setClipImage("Output", output);
        host::RenderArgs args;
        args.window = kFrame;
        ASSERT_EQ(instance.render(args), kOfxStatOK);
        for (int y = kFrame.y1; y < kFrame.y2; ++y)
            for (int x = kFrame.x1; x < kFrame.x2; ++x) {
                const std::array<float, 4> p = output->pixel(x, y);
                ASSERT_NE(p, kUntouched) << "pixel " << x << ", " << y << " not rendered";
                for (float c : p) ASSERT_TRUE(std::isfinite(c)) << "pixel " << x << ", " << y;
            }
    }
};

TEST_P(HostProfiles, LoadsDescribesCreatesEditsAndRendersWithoutAFailedAction) {
    // Asked first: one process holds one host at a time, as the library's
    // host pointer is shared by every load of the binary.
    std::vector<std::vector<std::string>> expectedParams;
    for (const char* context : kContexts) expectedParams.push_back(paramsInAFullHost(build(), context));
    const host::HostConfig c = config();
    host::Host host(c);
    host::Plugin& plugin = host.loadBundle(bundleFolder(build().bundle)).plugin(0);
    ASSERT_EQ(plugin.load(), kOfxStatOK) << host.misuseReport();
    ASSERT_EQ(plugin.describe(), kOfxStatOK) << host.misuseReport();
    for (size_t i = 0; i < std::size(kContexts); ++i) {
        const char* context = kContexts[i];
        SCOPED_TRACE(context);
        ASSERT_EQ(plugin.describeInContext(context), kOfxStatOK) << host.misuseReport();
        EXPECT_FALSE(expectedParams[i].empty());
        EXPECT_EQ(plugin.contextDescriptor(context).paramNames(), expectedParams[i]);

        host::Instance& instance = plugin.createInstance(context);
        ASSERT_EQ(instance.createStatus(), kOfxStatOK) << host.misuseReport();
        instance.setClipImage("Source", colourChart(kFrame));
        editEveryParameter(instance);
        // The plug-in's own writes came back as changes too: none failed.
        for (const host::ChangeEvent& change : instance.changes())
            EXPECT_TRUE(succeeded(change.status)) << change.name << " (" << change.reason << ")";
        runArgumentlessActions(instance, c);
        expectRendersEveryPixel(instance);
        EXPECT_EQ(instance.destroy(), kOfxStatOK);
    }
    EXPECT_TRUE(plugin.loaded());
    EXPECT_EQ(plugin.unload(), kOfxStatOK);
    EXPECT_TRUE(host.misuses().empty()) << host.misuseReport();
}

// The profiles really lack what they say: otherwise the test above would
// prove nothing about such hosts.
TEST_P(HostProfiles, ThePluginMeetsWhatTheHostLacks) {
    host::Host host(config());
    host::Plugin& plugin = host.loadBundle(bundleFolder(build().bundle)).plugin(0);
    ASSERT_EQ(plugin.load(), kOfxStatOK);
    ASSERT_EQ(plugin.describe(), kOfxStatOK);
    const std::vector<std::string> unknown = host.unknownProperties();
    auto askedFor = [&](const std::string& property) {
        return std::any_of(unknown.begin(), unknown.end(), [&](const std::string& entry) {
            return entry.size() >= property.size() &&
                   entry.compare(entry.size() - property.size(), property.size(), property) == 0;
        });
    };
    int describeActions = 0;
    switch (profile()) {
        case HostProfile::Ofx14:
        case HostProfile::Ofx14WithoutGpu:
            EXPECT_TRUE(askedFor(kOfxImageEffectPropNoSpatialAwareness));
            EXPECT_TRUE(askedFor(kOfxImageEffectPropCudaRenderSupported));
            EXPECT_TRUE(askedFor(kOfxImageEffectPropColourManagementStyle));
            EXPECT_EQ(profile() == HostProfile::Ofx14WithoutGpu,
                      !host.properties().has(kOfxImageEffectPropOpenGLRenderSupported));
            break;
        case HostProfile::NoOptionalSuites:
            for (const host::SuiteRequest& r : host.suiteRequests()) {
                const bool optional = r.name == kOfxProgressSuite || r.name == kOfxTimeLineSuite ||
                                      r.name == kOfxDialogSuite || (r.name == kOfxMessageSuite && r.version == 2);
                if (optional) {
                    EXPECT_FALSE(r.served) << r.name << " v" << r.version;
                }
            }
            EXPECT_FALSE(host.properties().has(kOfxPropHostOSHandle));
            break;
        case HostProfile::RepeatingDescribe:
            // Both describe actions wrote the contexts; the list holds each once.
            for (const host::PropertyWrite& w : plugin.descriptor().properties().writes())
                if (w.property == kOfxPropLabel) ++describeActions;
            EXPECT_EQ(describeActions, 2);
            EXPECT_EQ(plugin.descriptor().properties().dimension(kOfxImageEffectPropSupportedContexts), 2);
            break;
    }
    EXPECT_TRUE(host.misuses().empty()) << host.misuseReport();
}

}  // namespace
}  // namespace varnel::test

namespace varnel::host {
void PrintTo(HostProfile profile, std::ostream* out) { *out << hostProfileName(profile); }
}  // namespace varnel::host

namespace varnel::test {
namespace {

std::string caseName(const testing::TestParamInfo<std::tuple<BuildCase, HostProfile>>& info) {
    return std::string(std::get<0>(info.param).bundle) + "_" + host::hostProfileName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Profiles, HostProfiles,
                         testing::Combine(testing::ValuesIn(allBuilds()), testing::ValuesIn(host::allHostProfiles())),
                         caseName);

}  // namespace
}  // namespace varnel::test
