/*
 * Checks what the fake plug-in writes while describing itself and what the host offers it: the
 * ordered descriptor writes, reuse of the descriptor on a second describe, colour-management
 * negotiation across host styles, configs and API levels, identical clips and parameters in both
 * contexts, parameter defaults, and how the configured host name, version, dialog suite and OS
 * handle reach the plug-in. Each case builds a fresh FakeSession or Host from a HostConfig and
 * inspects recorded PropertyWrite lists, property sets, and the host's unknown-property and misuse
 * logs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "host/Clip.h"
#include "host/Param.h"
#include "tests/host/FakeSession.h"

namespace varnel::host::test {
namespace {

// Must equal the fake effect's WANTED_CONFIG exactly; the negotiation cases change it by one
// character to show the comparison is exact.
const char* const kWantedConfig = "ofx-native-v1.5_aces-v1.3_ocio-v2.3";

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(DescriptionTest, RecordsThePluginDescriptorWritesInOrder) {
    FakeSession session;
    struct Expected {
        const char* property;
        int index;
        std::string value;
    };
    // The fake's describe action, step by step, on a host with full colour
    // management offering the configuration it looks for.
    const std::vector<Expected> expected = {
        {kOfxPropLabel, 0, "Fake Effect"},
        {kOfxImageEffectPluginPropGrouping, 0, "Test"},
        {kOfxImageEffectPropSupportedContexts, 0, kOfxImageEffectContextFilter},
        {kOfxImageEffectPropSupportedContexts, 1, kOfxImageEffectContextGeneral},
        {kOfxImageEffectPropSupportedPixelDepths, 0, kOfxBitDepthFloat},
        {kOfxImageEffectPluginRenderThreadSafety, 0, kOfxImageEffectRenderFullySafe},
        {kOfxImageEffectPluginPropHostFrameThreading, 0, "0"},
        {kOfxImageEffectPropColourManagementAvailableConfigs, 0, kWantedConfig},
        {kOfxImageEffectPropColourManagementStyle, 0, kOfxImageEffectColourManagementFull},
        {kOfxImageEffectPropCudaRenderSupported, 0, "true"},
    };
    // Every write is recorded with its index and the status it got, so order and repeated writes
    // are visible.
    const std::vector<PropertyWrite> writes = session.plugin.descriptor().properties().writes();
    // The count includes the configs and style writes, which the fake makes only when negotiation
    // succeeds.
    ASSERT_EQ(writes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(writes[i].property, expected[i].property) << i;
        EXPECT_EQ(writes[i].index, expected[i].index) << i;
        EXPECT_EQ(writes[i].value, expected[i].value) << i;
        EXPECT_EQ(writes[i].status, kOfxStatOK) << i;
    }
    EXPECT_EQ(session.plugin.descriptor().properties().getStrings(kOfxImageEffectPropSupportedContexts),
              (std::vector<std::string>{kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral}));
    EXPECT_TRUE(session.host.misuses().empty()) << session.host.misuseReport();
}

TEST(DescriptionTest, DescribingAgainReusesTheSameDescriptor) {
    FakeSession session;
    Descriptor& first = session.plugin.descriptor();
    const size_t writes = first.properties().writes().size();
    ASSERT_EQ(session.plugin.describe(), kOfxStatOK);
    EXPECT_EQ(&session.plugin.descriptor(), &first);
    // The second describe writes into the same descriptor again, so the log doubles rather than
    // restarting.
    EXPECT_EQ(first.properties().writes().size(), 2 * writes);
}

// One negotiation scenario: host API level, offered style (nullopt leaves the host property out),
// offered configs and whether the host rejects the configs write, then what the descriptor and the
// created instance should hold.
struct ColourCase {
    const char* name;
    ApiLevel level;
    std::optional<std::string> hostStyle;
    std::vector<std::string> hostConfigs;
    bool refuse;
    std::optional<std::string> descriptorStyle;  // nullopt: the property does not exist
    std::vector<std::string> descriptorConfigs;
    // nullopt means the instance carries no style property at all.
    std::optional<std::string> instanceStyle;
};

TEST(DescriptionTest, ColourManagementIsNegotiatedAsTheHostAllows) {
    const std::string none = kOfxImageEffectColourManagementNone;
    const std::string basic = kOfxImageEffectColourManagementBasic;
    // In the short and long config cases the fake's exact strcmp finds no match, so it writes
    // neither property and the descriptor style stays at none; an unknown style string ends
    // negotiation before the configs are read.
    const std::string full = kOfxImageEffectColourManagementFull;
    // clang-format off
    const std::vector<ColourCase> cases = {
        {"full host", ApiLevel::Ofx15, full, {"other", kWantedConfig}, false, full, {kWantedConfig}, full},
        // The plug-in declares full; the instance gets the lower of the two.
        {"basic host", ApiLevel::Ofx15, basic, {kWantedConfig}, false, full, {kWantedConfig}, basic},
        {"host with none", ApiLevel::Ofx15, none, {kWantedConfig}, false, none, {}, none},
        {"unknown style", ApiLevel::Ofx15, std::string("OfxImageEffectColourManagementShiny"), {kWantedConfig}, false,
         none, {}, none},
        {"config a character short", ApiLevel::Ofx15, full, {"ofx-native-v1.5_aces-v1.3_ocio-v2."}, false, none, {}, none},
        {"config a character long", ApiLevel::Ofx15, full, {std::string(kWantedConfig) + "x"}, false, none, {}, none},
        {"host refusing the config", ApiLevel::Ofx15, full, {kWantedConfig}, true, none, {}, none},
        {"style property absent", ApiLevel::Ofx15, std::nullopt, {kWantedConfig}, false, std::nullopt, {}, std::nullopt},
        {"1.4 host", ApiLevel::Ofx14, full, {kWantedConfig}, false, std::nullopt, {}, std::nullopt},
    };
    // clang-format on
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        HostConfig config;
        config.apiLevel = c.level;
        config.colourManagementStyle = c.hostStyle;
        config.colourManagementConfigs = c.hostConfigs;
        config.refuseColourManagementConfig = c.refuse;
        FakeSession session(config);
        PropertySet& descriptor = session.plugin.descriptor().properties();
        // Presence is checked first; value checks run only when the case expects the property.
        ASSERT_EQ(descriptor.has(kOfxImageEffectPropColourManagementStyle), c.descriptorStyle.has_value());
        if (c.descriptorStyle) {
            EXPECT_EQ(descriptor.getString(kOfxImageEffectPropColourManagementStyle), *c.descriptorStyle);
            EXPECT_EQ(descriptor.getStrings(kOfxImageEffectPropColourManagementAvailableConfigs), c.descriptorConfigs);
        }
        Instance& instance = session.create();
        ASSERT_EQ(instance.properties().has(kOfxImageEffectPropColourManagementStyle), c.instanceStyle.has_value());
        if (c.instanceStyle) {
            EXPECT_EQ(instance.properties().getString(kOfxImageEffectPropColourManagementStyle), *c.instanceStyle);
            // An instance at none carries an empty config string; any other style carries the
            // wanted config.
            EXPECT_EQ(instance.properties().getString(kOfxImageEffectPropColourManagementConfig),
                      *c.instanceStyle == none ? "" : kWantedConfig);
        }
        // When the host refuses, the configs write is still logged with kOfxStatErrValue, and the
        // fake's read-back check then keeps it from declaring full.
        if (c.refuse) {
            const std::vector<PropertyWrite> writes = descriptor.writes();
            auto refused = std::find_if(writes.begin(), writes.end(), [](const PropertyWrite& w) {
                return w.property == kOfxImageEffectPropColourManagementAvailableConfigs;
            });
            ASSERT_NE(refused, writes.end());
            EXPECT_EQ(refused->status, kOfxStatErrValue);
        }
        // Without a host style, or on a 1.4 host, the fake's read of the host style is logged as a
        // lookup of an unknown property.
        if (!c.hostStyle || c.level == ApiLevel::Ofx14) {
            EXPECT_TRUE(contains(session.host.unknownProperties(),
                                 std::string("host descriptor: ") + kOfxImageEffectPropColourManagementStyle));
        }
        EXPECT_TRUE(session.host.misuses().empty()) << session.host.misuseReport();
    }
}

TEST(DescriptionTest, AnOfx14HostDoesNotKnowTheGpuSwitches) {
    HostConfig config;
    config.apiLevel = ApiLevel::Ofx14;
    FakeSession session(config);
    // A 1.4 host neither advertises CUDA support nor keeps the plug-in's CUDA write; that write is
    // logged as unknown instead of failing describe.
    EXPECT_FALSE(session.host.properties().has(kOfxImageEffectPropCudaRenderSupported));
    EXPECT_FALSE(session.plugin.descriptor().properties().has(kOfxImageEffectPropCudaRenderSupported));
    EXPECT_EQ(session.host.properties().getInts(kOfxPropAPIVersion), (std::vector<int>{1, 4}));
    EXPECT_TRUE(contains(session.host.unknownProperties(),
                         std::string("plug-in descriptor: ") + kOfxImageEffectPropCudaRenderSupported));
    EXPECT_TRUE(session.host.misuses().empty()) << session.host.misuseReport();
}

TEST(DescriptionTest, BothContextsGetTheSameClipsAndParameters) {
    FakeSession session;
    Descriptor& filter = session.plugin.contextDescriptor(kOfxImageEffectContextFilter);
    Descriptor& general = session.plugin.contextDescriptor(kOfxImageEffectContextGeneral);
    EXPECT_EQ(filter.clipNames(), (std::vector<std::string>{"Source", "Output"}));
    EXPECT_EQ(filter.paramNames(), (std::vector<std::string>{"Controls", "settings", "gain", "threads", "scenario",
                                                             "enabled", "tint", "status", "trigger"}));
    // Both contexts are filled by the same describeInContext code, so parameter names, property
    // names and values must match.
    ASSERT_EQ(general.paramNames(), filter.paramNames());
    ASSERT_EQ(general.clipNames(), filter.clipNames());
    for (const std::string& name : filter.paramNames()) {
        PropertySet& a = filter.param(name).properties();
        PropertySet& b = general.param(name).properties();
        ASSERT_EQ(a.names(), b.names()) << name;
        for (const std::string& p : a.names()) {
            switch (a.type(p)) {
                case PropertyType::String: EXPECT_EQ(a.getStrings(p), b.getStrings(p)) << name << " " << p; break;
                case PropertyType::Int: EXPECT_EQ(a.getInts(p), b.getInts(p)) << name << " " << p; break;
                case PropertyType::Double: EXPECT_EQ(a.getDoubles(p), b.getDoubles(p)) << name << " " << p; break;
                case PropertyType::Pointer: break;
            }
        }
    }
    EXPECT_EQ(filter.properties().getString(kOfxPropLabel), "Fake Effect");  // taken over from describe
}

TEST(DescriptionTest, ParameterDefinitionsKeepEveryProperty) {
    FakeSession session;
    Descriptor& d = session.plugin.contextDescriptor(kOfxImageEffectContextFilter);
    Param& gain = d.param("gain");
    EXPECT_EQ(gain.type(), kOfxParamTypeDouble);
    EXPECT_EQ(gain.label(), "Gain");
    EXPECT_EQ(gain.parent(), "settings");
    EXPECT_EQ(gain.hint(), "Multiplies the colour channels.");
    EXPECT_EQ(gain.properties().getDouble(kOfxParamPropDefault), 1.0);
    EXPECT_EQ(gain.properties().getDouble(kOfxParamPropMax), 10.0);
    EXPECT_EQ(gain.properties().getInt(kOfxParamPropAnimates), 1);  // doubles animate unless told otherwise
    std::vector<std::string> order;
    for (const PropertyWrite& w : gain.properties().writes()) order.push_back(w.property);
    // Only the plug-in's own writes appear: label and parent from define, then default, min, max
    // and hint; animates comes from the host's default and is not logged.
    EXPECT_EQ(order, (std::vector<std::string>{kOfxPropLabel, kOfxParamPropParent, kOfxParamPropDefault,
                                               kOfxParamPropMin, kOfxParamPropMax, kOfxParamPropHint}));

    PropertySet& status = d.param("status").properties();
    EXPECT_EQ(status.getInt(kOfxParamPropPersistant), 0);
    EXPECT_EQ(status.getInt(kOfxParamPropEnabled), 0);
    EXPECT_EQ(status.getInt(kOfxParamPropAnimates), 0);  // strings do not animate by default
    EXPECT_EQ(d.param("enabled").properties().getInt(kOfxParamPropAnimates), 1);
    // Seven options, one per scenario name.
    EXPECT_EQ(d.param("scenario").properties().dimension(kOfxParamPropChoiceOption), 7);
    EXPECT_EQ(d.param("tint").properties().getDoubles(kOfxParamPropDefault), (std::vector<double>{1.0, 1.0, 1.0}));
    // The page lists all seven parameters that are neither page nor group.
    EXPECT_EQ(d.param("Controls").properties().getStrings(kOfxParamPropPageChild).size(), 7u);
    EXPECT_FALSE(d.param("trigger").properties().has(kOfxParamPropDefault));  // a push button holds no value
    EXPECT_EQ(d.clip("Source").properties().getStrings(kOfxImageEffectPropSupportedComponents),
              (std::vector<std::string>{kOfxImageComponentRGBA}));
}

// version feeds kOfxPropVersion, an osHandle of nullopt leaves the property out, and seen is the
// log line the fake's reportHost should produce.
struct HostDescriptionCase {
    std::vector<int> version;
    bool dialog;
    std::optional<void*> osHandle;
    const char* seen;
};

TEST(DescriptionTest, ThePluginSeesTheConfiguredHostDescription) {
    static int window;
    // Missing version parts print as zero, so {3, 5} reads 3.5.0 and {} reads 0.0.0; a null OS
    // handle that is present still prints os=0.
    const std::vector<HostDescriptionCase> cases = {
        {{2, 0, 1}, true, &window, "host=com.example.grader version=2.0.1 dialog=1 os=1"},
        {{3, 5}, false, std::nullopt, "host=com.example.grader version=3.5.0 dialog=0 os=0"},
        {{}, true, nullptr, "host=com.example.grader version=0.0.0 dialog=1 os=0"},
    };
    for (const HostDescriptionCase& c : cases) {
        HostConfig config;
        config.name = "com.example.grader";
        config.version = c.version;
        config.dialogSuite = c.dialog;
        config.osHandle = c.osHandle;
        FakeSession session(config);
        // The fake logs exactly one fake.host message, during its describe action.
        EXPECT_EQ(session.messageTexts("fake.host"), (std::vector<std::string>{c.seen}));
        EXPECT_EQ(session.host.properties().getInts(kOfxPropVersion), c.version);
        EXPECT_EQ(session.host.properties().has(kOfxPropHostOSHandle), c.osHandle.has_value());
        EXPECT_TRUE(session.host.misuses().empty()) << session.host.misuseReport();
    }
}

TEST(DescriptionTest, HostFlagsAreServedAsConfigured) {
    HostConfig config;
    config.label = "Grader";
    config.supportsCustomInteract = true;
    config.supportsOverlays = true;
    config.supportsParametricAnimation = true;
    Host host(config);
    EXPECT_EQ(host.properties().getString(kOfxPropLabel), "Grader");
    EXPECT_EQ(host.properties().getInt(kOfxParamHostPropSupportsCustomInteract), 1);
    EXPECT_EQ(host.properties().getInt(kOfxImageEffectPropSupportsOverlays), 1);
    EXPECT_EQ(host.properties().getInt(kOfxParamHostPropSupportsParametricAnimation), 1);
    Host plain;
    EXPECT_EQ(plain.properties().getInt(kOfxParamHostPropSupportsCustomInteract), 0);
    EXPECT_EQ(plain.properties().getInt(kOfxImageEffectPropSupportsOverlays), 0);
}

}  // namespace
}  // namespace varnel::host::test
