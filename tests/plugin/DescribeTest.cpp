// Registration and the plug-in-wide description of each build, through the
// strict host.
#include "host/Host.h"
#include "ofxColour.h"
#include "ofxGPURender.h"
#include "ofxImageEffect.h"
#include "tests/plugin/BundleUnderTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace varnel::test {
namespace {

using host::HostConfig;

// The only configuration name the plug-ins offer; ColourManagementTest requires an exact match, so
// a prefix of it or a longer name is not accepted.
constexpr const char* kConfig = "ofx-native-v1.5_aces-v1.3_ocio-v2.3";

// Each test below runs once for every build in buildsUnderTest.
class DescribeTest : public testing::TestWithParam<BuildUnderTest> {};

// Flattens the host's log of descriptor writes into (property, value) pairs in write order, so a
// whole description, including repeated writes to one list property, is compared in one EXPECT_EQ.
std::vector<std::pair<std::string, std::string>> writesOf(const host::PropertySet& set) {
    std::vector<std::pair<std::string, std::string>> writes;
    for (const host::PropertyWrite& w : set.writes()) writes.emplace_back(w.property, w.value);
    return writes;
}

TEST_P(DescribeTest, RegistersOnePluginWithItsIdentity) {
    host::Host host;
    host::Bundle& bundle = host.loadBundle(bundlePath(GetParam().bundle));
    // ASSERT rather than EXPECT, because plugin(0) below needs a record to exist.
    ASSERT_EQ(bundle.pluginCount(), 1);
    host::Plugin& plugin = bundle.plugin(0);
    EXPECT_EQ(plugin.api(), kOfxImageEffectPluginApi);
    EXPECT_EQ(plugin.apiVersion(), 1);
    EXPECT_EQ(plugin.identifier(), GetParam().identifier);
    EXPECT_EQ(plugin.versionMajor(), GetParam().major);
    EXPECT_EQ(plugin.versionMinor(), GetParam().minor);
    EXPECT_EQ(plugin.load(), kOfxStatOK);
    EXPECT_TRUE(host.misuses().empty()) << host.misuseReport();
    // The hybrid-graphics flag is a 32-bit 1.
    const void* flag = bundle.symbol("NvOptimusEnablementCuda");
    // The assertion stops the test before the cast reads through a null pointer when the symbol is
    // not found.
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(*static_cast<const std::uint32_t*>(flag), 1u);
}

TEST_P(DescribeTest, DescribesEveryPropertyInOrder) {
    host::Host host;
    host::Plugin& plugin = host.loadBundle(bundlePath(GetParam().bundle)).plugin(0);
    ASSERT_EQ(plugin.load(), kOfxStatOK);
    ASSERT_EQ(plugin.describe(), kOfxStatOK);
    const std::string label = GetParam().label;
    // The list pins the order of writes as well as their values; a list property appears once per
    // element, so the supported contexts are two writes, filter before general.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {kOfxPropLabel, label},
        {kOfxPropShortLabel, label},
        {kOfxPropLongLabel, label},
        {kOfxImageEffectPluginPropGrouping, "Color"},
        {kOfxPropPluginDescription, GetParam().description},
        {kOfxImageEffectPropSupportedContexts, kOfxImageEffectContextFilter},
        {kOfxImageEffectPropSupportedContexts, kOfxImageEffectContextGeneral},
        {kOfxImageEffectPropSupportedPixelDepths, kOfxBitDepthFloat},
        {kOfxImageEffectPluginPropSingleInstance, "0"},
        {kOfxImageEffectPropSupportsTiles, "1"},
        {kOfxImageEffectPropSupportsMultiResolution, "1"},
        {kOfxImageEffectPropSupportsMultipleClipPARs, "0"},
        {kOfxImageEffectPropTemporalClipAccess, "0"},
        {kOfxImageEffectPluginRenderThreadSafety, kOfxImageEffectRenderFullySafe},
        {kOfxImageEffectPluginPropHostFrameThreading, "0"},
        {kOfxImageEffectPropNoSpatialAwareness, "false"},
        {kOfxImageEffectPropColourManagementAvailableConfigs, kConfig},
        {kOfxImageEffectPropColourManagementStyle, kOfxImageEffectColourManagementFull},
        {kOfxImageEffectPropCudaRenderSupported, "true"},
        {kOfxImageEffectPropCudaStreamSupported, "true"},
    };
    EXPECT_EQ(writesOf(plugin.descriptor().properties()), expected);
    const host::PropertySet& props = plugin.descriptor().properties();
    // Beyond the write log, the final values must hold both contexts at their two indexes, so the
    // second write must not have replaced the first.
    EXPECT_EQ(props.getStrings(kOfxImageEffectPropSupportedContexts),
              (std::vector<std::string>{kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral}));
    EXPECT_EQ(props.getStrings(kOfxImageEffectPropSupportedPixelDepths), std::vector<std::string>{kOfxBitDepthFloat});
    EXPECT_TRUE(host.misuses().empty()) << host.misuseReport();
}

TEST_P(DescribeTest, DescribingTwiceKeepsOneValueOfEachList) {
    host::Host host;
    host::Plugin& plugin = host.loadBundle(bundlePath(GetParam().bundle)).plugin(0);
    ASSERT_EQ(plugin.load(), kOfxStatOK);
    ASSERT_EQ(plugin.describe(), kOfxStatOK);
    ASSERT_EQ(plugin.describe(), kOfxStatOK);
    const host::PropertySet& props = plugin.descriptor().properties();
    // A second describe must set each list again rather than append to it, so the dimensions stay
    // 2 and 1 instead of growing to 4 and 2.
    EXPECT_EQ(props.dimension(kOfxImageEffectPropSupportedContexts), 2);
    EXPECT_EQ(props.dimension(kOfxImageEffectPropSupportedPixelDepths), 1);
}

TEST_P(DescribeTest, OutputIsAlwaysInTheSourceColourspace) {
    host::Host host;
    host::Plugin& plugin = host.loadBundle(bundlePath(GetParam().bundle)).plugin(0);
    ASSERT_EQ(plugin.load(), kOfxStatOK);
    ASSERT_EQ(plugin.describe(), kOfxStatOK);
    ASSERT_EQ(plugin.describeInContext(kOfxImageEffectContextFilter), kOfxStatOK);
    host::Instance& instance = plugin.createInstance(kOfxImageEffectContextFilter);
    ASSERT_EQ(instance.createStatus(), kOfxStatOK);
    // Three host preferences: a list of named colourspaces, an empty list, and no preference at
    // all.
    const std::optional<std::vector<std::string>> preferences[] = {
        std::vector<std::string>{"ocio:ACEScg", "srgb_display"}, std::vector<std::string>{}, std::nullopt};
    for (const auto& preferred : preferences) {
        const host::OutputColourspace answer = instance.getOutputColourspace(preferred);
        EXPECT_EQ(answer.status, kOfxStatOK);
        EXPECT_EQ(answer.colourspace, "OfxColourspace_Source");
    }
    EXPECT_TRUE(host.misuses().empty()) << host.misuseReport();
}

// An OFX 1.4 host knows neither colour management nor the CUDA properties:
// nothing the plug-in sets or reads of them may fail an action.
TEST_P(DescribeTest, Ofx14HostRunsEveryActionWithoutFailure) {
    HostConfig config;
    config.apiLevel = host::ApiLevel::Ofx14;
    // With no style configured, the host offers no colour management.
    config.colourManagementStyle = std::nullopt;
    host::Host host(config);
    host::Plugin& plugin = host.loadBundle(bundlePath(GetParam().bundle)).plugin(0);
    ASSERT_EQ(plugin.load(), kOfxStatOK);
    EXPECT_EQ(plugin.describe(), kOfxStatOK);
    EXPECT_EQ(plugin.describeInContext(kOfxImageEffectContextGeneral), kOfxStatOK);
    host::Instance& instance = plugin.createInstance(kOfxImageEffectContextGeneral);
    EXPECT_EQ(instance.createStatus(), kOfxStatOK);
    EXPECT_TRUE(host.misuses().empty()) << host.misuseReport();
}

TEST_P(DescribeTest, HostWithoutAMandatorySuiteGetsAFailedLoad) {
    // One mandatory suite is withheld per pass, each time with a new host, and the streamed suite
    // name tells which pass failed.
    for (const char* suite : {kOfxPropertySuite, kOfxParameterSuite, kOfxImageEffectSuite}) {
        HostConfig config;
        config.missingSuites = {suite};
        host::Host host(config);
        host::Plugin& plugin = host.loadBundle(bundlePath(GetParam().bundle)).plugin(0);
        EXPECT_NE(plugin.load(), kOfxStatOK) << suite;
    }
}

// What the host offers for colour management, and what the plug-in must then
// have set on its descriptor.
struct ColourCase {
    const char* name;
    // nullopt means the host offers no colour-management style at all.
    std::optional<std::string> style;
    std::vector<std::string> configs;
    // When true, the host rejects the plug-in's write of the configuration.
    bool refuse;
    host::ApiLevel level;
    bool expectConfigSet;  // the plug-in wrote the configuration
    bool expectFull;       // and then the style Full
};

class ColourManagementTest : public testing::TestWithParam<std::tuple<BuildUnderTest, ColourCase>> {};

TEST_P(ColourManagementTest, OffersFullStyleOnlyForTheExactConfiguration) {
    const BuildUnderTest& build = std::get<0>(GetParam());
    const ColourCase& c = std::get<1>(GetParam());
    HostConfig config;
    config.colourManagementStyle = c.style;
    config.colourManagementConfigs = c.configs;
    config.refuseColourManagementConfig = c.refuse;
    config.apiLevel = c.level;
    host::Host host(config);
    host::Plugin& plugin = host.loadBundle(bundlePath(build.bundle)).plugin(0);
    ASSERT_EQ(plugin.load(), kOfxStatOK);
    ASSERT_EQ(plugin.describe(), kOfxStatOK) << c.name;

    bool configWritten = false, fullWritten = false;
    // Every recorded write is scanned; any write of the style must be Full, and the two flags only
    // record whether each property was written at all.
    for (const host::PropertyWrite& w : plugin.descriptor().properties().writes()) {
        if (w.property == kOfxImageEffectPropColourManagementAvailableConfigs) configWritten = true;
        if (w.property == kOfxImageEffectPropColourManagementStyle) {
            EXPECT_EQ(w.value, kOfxImageEffectColourManagementFull) << c.name;
            fullWritten = true;
        }
    }
    // The refusing-host case expects the configuration written but no style, so Full may follow
    // only a configuration the host accepted.
    EXPECT_EQ(configWritten, c.expectConfigSet) << c.name;
    EXPECT_EQ(fullWritten, c.expectFull) << c.name;
    EXPECT_TRUE(host.misuses().empty()) << host.misuseReport();
}

// Kept as a std::string, so the cases can build both near misses: the name with its last character
// dropped, and the name with an "x" appended.
const std::string kExact = kConfig;
// clang-format off
const ColourCase kColourCases[] = {
    {"full host", std::string(kOfxImageEffectColourManagementFull), {kExact}, false,
     host::ApiLevel::Ofx15, true, true},
    {"basic host with the configuration", std::string(kOfxImageEffectColourManagementBasic),
     {"other", kExact}, false, host::ApiLevel::Ofx15, true, true},
    {"prefix of the name", std::string(kOfxImageEffectColourManagementFull),
     {kExact.substr(0, kExact.size() - 1)}, false, host::ApiLevel::Ofx15, false, false},
    {"name with a trailing character", std::string(kOfxImageEffectColourManagementFull),
     {kExact + "x"}, false, host::ApiLevel::Ofx15, false, false},
    {"style none", std::string(kOfxImageEffectColourManagementNone), {kExact}, false,
     host::ApiLevel::Ofx15, false, false},
    {"unknown style", std::string("SomeHostStyle"), {kExact}, false, host::ApiLevel::Ofx15, false,
     false},
    {"no colour management at all", std::nullopt, {}, false, host::ApiLevel::Ofx14, false, false},
    {"host refuses the setting", std::string(kOfxImageEffectColourManagementFull), {kExact}, true,
     host::ApiLevel::Ofx15, true, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Builds, DescribeTest, testing::ValuesIn(buildsUnderTest()),
                         [](const auto& info) { return std::string(info.param.bundle); });

// Combine pairs every build with every colour case: 3 builds times 8 cases gives 24 tests.
INSTANTIATE_TEST_SUITE_P(Builds, ColourManagementTest,
                         testing::Combine(testing::ValuesIn(buildsUnderTest()), testing::ValuesIn(kColourCases)),
                         [](const auto& info) {
                             // Test names join bundle and case, and the loop turns every character
                             // that is not alphanumeric into '_', so "CorvaNimba" with "full host"
                             // becomes "CorvaNimba_full_host".
                             std::string name = std::string(std::get<0>(info.param).bundle) + "_" +
                                                std::get<1>(info.param).name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace varnel::test
