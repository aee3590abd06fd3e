// Creating an effect instance in the strict host: every handle is fetched
// in every build, the colour chips follow the saved hue angles, the version
// text describes the host, and nothing is written that does not change.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "effect/ParamNames.h"
#include "effect/ParamNames.h"
#include "engine/HueSwatch.h"
#include "engine/Parameters.h"
#include "tests/effect/support/EffectUnderTest.h"

namespace varnel::test {

namespace param = varnel::param;

namespace {

using host::HostConfig;
using host::InstanceSetup;

// Parameterised over every build, so each test checks that build's own parameter set.
class InstanceConstruction : public testing::TestWithParam<BuildCase> {};

// Lists the names of all parameter writes the host recorded, in order, with repeats kept.
std::vector<std::string> writtenParams(host::Instance& instance) {
    std::vector<std::string> names;
    for (const host::ParamWrite& w : instance.paramWrites()) names.push_back(w.param);
    return names;
}

// With versionText V, host "Host 2.7", custom UI "no" and dialog suite "no", this gives "V | Host
// 2.7 | custom UI no, parametric no, dialog suite no". The parametric part is fixed in every case.
std::string expectedInfo(const BuildCase& build, const std::string& host, const char* customUi,
                         const char* dialogSuite) {
    return std::string(build.versionText) + " | " + host + " | custom UI " + customUi +
           ", parametric no, dialog suite " + dialogSuite;
}

// The chip's three numbers must equal hueSwatchColor(hue), widened from float, exactly. The size
// assert stops indexing a value that does not have three components.
void expectChipShowsHue(host::Instance& instance, const std::string& chip, float hue) {
    const varnel::Float3 swatch = varnel::hueSwatchColor(hue);
    const std::vector<double> value = instance.param(chip).value().numbers();
    ASSERT_EQ(value.size(), 3u) << chip;
    EXPECT_EQ(value[0], static_cast<double>(swatch.x)) << chip;
    EXPECT_EQ(value[1], static_cast<double>(swatch.y)) << chip;
    EXPECT_EQ(value[2], static_cast<double>(swatch.z)) << chip;
}

// Success here also means the instance holds no image once construction is done.
TEST_P(InstanceConstruction, CreatesWithoutMisuseInEveryBuild) {
    // The build's own parameters only: a handle of a parameter the build does
    // not define would make its fetch, and so the creation, fail.
    EffectUnderTest effect(GetParam());
    EXPECT_TRUE(effect.host().misuses().empty()) << effect.host().misuseReport();
    EXPECT_EQ(effect.instance().liveImageCount(), 0);
}

// The listed names, including the two literal ones and two sample curve points, exist only in the
// HueTwist build, and spin cohesion exists only in Spiral. Every other build must lack all of
// them.
TEST_P(InstanceConstruction, RollbackBuildsHaveNoTwistAndFanParameters) {
    EffectUnderTest effect(GetParam());
    const bool hueTwist = GetParam().build == varnel::EffectBuild::HueTwist;
    for (const char* name :
         {param::kMode, param::kResponse, param::kCurveMode, param::kInterpolation, param::kHueRange,
          param::kCorvaEnabled, param::kTwistLow, param::kPivot, "saturationGain", param::kChangeRange, "twoSided"})
        EXPECT_EQ(effect.instance().hasParam(name), hueTwist) << name;
    for (const std::string& name : {varnel::curvePointParamName(false, 0), varnel::curvePointParamName(true, 8)})
        EXPECT_EQ(effect.instance().hasParam(name), hueTwist) << name;
    EXPECT_EQ(effect.instance().hasParam(param::kSpinCohesion), GetParam().build == varnel::EffectBuild::Spiral);
}

// With default angles no chip may be written at all. The chips' defined values must already be the
// swatches for 45 and 264 degrees.
TEST_P(InstanceConstruction, DefaultAnglesLeaveTheChipsAsDefined) {
    EffectUnderTest effect(GetParam());
    const std::vector<std::string> written = writtenParams(effect.instance());
    for (const std::string& name : written) EXPECT_EQ(name.find("Chip"), std::string::npos) << name << " was written";
    expectChipShowsHue(effect.instance(), param::kHueCenterChip, 45.0f);
    expectChipShowsHue(effect.instance(), varnel::hueBandParamName(5, param::kHueBandChip), 264.0f);
}

TEST_P(InstanceConstruction, ChipsFollowTheSavedAngles) {
    InstanceSetup setup;
    // Eight angles, one per named band, including the edges 0 and 359 and the non-integer values
    // 70.5 and 333.3.
    const float bandAngles[varnel::kNamedHueRangeCount] = {10.0f, 70.5f, 100.0f, 150.0f, 359.0f, 240.0f, 0.0f, 333.3f};
    for (int i = 0; i < varnel::kNamedHueRangeCount; ++i)
        setup.values[varnel::hueBandParamName(i, param::kHueBandCenter)] = static_cast<double>(bandAngles[i]);
    setup.values[param::kHueCenter] = 200.0;
    setup.values[param::kProtectedHueCenter] = 300.0;
    EffectUnderTest effect(GetParam(), EffectUnderTest::quietConfig(), setup);

    for (int i = 0; i < varnel::kNamedHueRangeCount; ++i)
        expectChipShowsHue(effect.instance(), varnel::hueBandParamName(i, param::kHueBandChip), bandAngles[i]);
    expectChipShowsHue(effect.instance(), param::kHueCenterChip, 200.0f);
    expectChipShowsHue(effect.instance(), param::kProtectedHueChip, 300.0f);

    // Each chip written once, in band order, then the two single chips, all
    // during create-instance and without keys.
    std::vector<std::string> chipWrites;
    for (const host::ParamWrite& w : effect.instance().paramWrites()) {
        if (w.param.find("Chip") == std::string::npos) continue;
        chipWrites.push_back(w.param);
        EXPECT_EQ(w.action, kOfxActionCreateInstance);
        EXPECT_FALSE(w.keyed);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < varnel::kNamedHueRangeCount; ++i)
        expected.push_back(varnel::hueBandParamName(i, param::kHueBandChip));
    expected.push_back(param::kHueCenterChip);
    expected.push_back(param::kProtectedHueChip);
    // The recorded chip writes must be exactly the eight band chips in band order, then the centre
    // chip, then the protected chip, with nothing repeated.
    EXPECT_EQ(chipWrites, expected);
    EXPECT_TRUE(effect.host().misuses().empty()) << effect.host().misuseReport();
}

// A multiset collects written names, and each must reappear as a plugin-edited parameter change.
// No change may carry the user-edited reason, since construction itself edits nothing on the
// user's behalf.
TEST_P(InstanceConstruction, EveryWriteComesBackAsAPluginEdit) {
    InstanceSetup setup;
    setup.values[param::kHueCenter] = 123.0;
    EffectUnderTest effect(GetParam(), EffectUnderTest::quietConfig(), setup);
    std::multiset<std::string> written, returned;
    for (const host::ParamWrite& w : effect.instance().paramWrites()) written.insert(w.param);
    for (const host::ChangeEvent& c : effect.instance().changes()) {
        if (c.type != kOfxTypeParameter || c.reason != kOfxChangePluginEdited) continue;
        returned.insert(c.name);
    }
    // These asserts make the later loop meaningful: 123 degrees forces a chip write, and the
    // plug-in info text is always written.
    ASSERT_TRUE(written.count(param::kHueCenterChip));
    ASSERT_TRUE(written.count(param::kPluginInfo));
    for (const std::string& name : written) EXPECT_TRUE(returned.count(name)) << name << " did not come back";
    for (const host::ChangeEvent& c : effect.instance().changes()) EXPECT_NE(c.reason, kOfxChangeUserEdited) << c.name;
}

struct HostCase {
    const char* what;
    HostConfig config;
    const char* hostText;
    const char* customUi;
    const char* dialogSuite;
};

// Starts from the quiet configuration and overrides only the host's label, version and the suites
// a case varies.
HostConfig withHost(std::string label, std::vector<int> version, bool customUi, bool dialog, bool timeline) {
    HostConfig config = EffectUnderTest::quietConfig();
    config.label = std::move(label);
    config.version = std::move(version);
    config.supportsCustomInteract = customUi;
    config.supportsParametricAnimation = true;  // the plug-in never holds the parametric suite
    config.dialogSuite = dialog;
    config.timeLineSuite = timeline;
    return config;
}

// Only the major and minor version are shown: {19, 1, 4} reads "19.1" and {3} reads "3.0". Each
// case must write the info parameter exactly once.
TEST_P(InstanceConstruction, PluginInfoDescribesTheHost) {
    const HostCase cases[] = {
        {"test host", EffectUnderTest::quietConfig(), "Corva Test Host 1.0", "no", "yes"},
        {"custom UI", withHost("DaVinci Resolve", {19, 1, 4}, true, true, true), "DaVinci Resolve 19.1", "yes", "yes"},
        {"no dialog suite", withHost("Host", {2, 7}, false, false, true), "Host 2.7", "no", "no"},
        {"major only, no timeline", withHost("Old", {3}, false, true, false), "Old 3.0", "no", "yes"},
    };
    for (const HostCase& c : cases) {
        SCOPED_TRACE(c.what);
        EffectUnderTest effect(GetParam(), c.config);
        EXPECT_EQ(effect.instance().param(param::kPluginInfo).value().asString(),
                  expectedInfo(GetParam(), c.hostText, c.customUi, c.dialogSuite));
        int writes = 0;
        for (const host::ParamWrite& w : effect.instance().paramWrites()) writes += w.param == param::kPluginInfo;
        EXPECT_EQ(writes, 1);
        EXPECT_TRUE(effect.host().misuses().empty()) << effect.host().misuseReport();
    }
}

TEST_P(InstanceConstruction, StatusTextsUseTheTimelineTime) {
    // The target status names the harmony's anchor angle, keyed here, so it
    // shows which time the constructor computed the texts at.
    InstanceSetup setup;
    setup.values[param::kHueLayout] = 2;  // Complementary
    // Keys of 30 at time 0 and 90 at time 10, so the status text shows which time it was computed
    // at.
    setup.keys[param::kHueCenter] = {{0.0, 30.0}, {10.0, 90.0}};
    for (bool timeline : {true, false}) {
        SCOPED_TRACE(timeline ? "timeline at 10" : "no timeline suite");
        HostConfig config = EffectUnderTest::quietConfig();
        config.currentTime = 10.0;
        config.timeLineSuite = timeline;
        // Keep the plug-in's own writes from coming back: their change
        // actions would refresh the texts again, at the host's time.
        config.changeDelivery = host::ChangeDelivery::Manual;
        EffectUnderTest effect(GetParam(), config, setup);
        const std::string status = effect.instance().param(param::kTargetStatus).value().asString();
        // With the timeline suite, the constructor reads time 10 and the anchor is 90; without it,
        // it falls back to time 0 and the anchor is 30.
        EXPECT_NE(status.find(timeline ? "around 90.0 deg" : "around 30.0 deg"), std::string::npos) << status;
    }
}

// Runs the suite once per build, named by buildCaseName.
INSTANTIATE_TEST_SUITE_P(Builds, InstanceConstruction, testing::ValuesIn(allBuilds()), buildCaseName);

}  // namespace
}  // namespace varnel::test
