// Settings resolution through the host, in both reading modes (render, and
// status texts / editors), with parameter values set at times, in every build.
#include <gtest/gtest.h>

#include <string>

#include "effect/DoubleParamTable.h"
#include "effect/ParamNames.h"
#include "effect/ParamNames.h"
#include "tests/effect/support/Probe.h"
#include "tests/effect/support/Records.h"

namespace varnel::test {

namespace param = varnel::param;

namespace {

using host::InstanceSetup;
using varnel::EffectBuild;
using varnel::Parameters;

// The forEditor argument of Probe::resolve: false reads the settings the way a render does, true
// the way status texts and editors do.
constexpr bool kRender = false;
constexpr bool kEditor = true;

// Each test runs once per BuildCase from allBuilds; these helpers let a test branch on the build
// and compare against that build's resolved defaults.
class Resolution : public testing::TestWithParam<BuildCase> {
protected:
    EffectBuild build() const { return GetParam().build; }
    bool hueTwist() const { return build() == EffectBuild::HueTwist; }
    // The record an untouched instance of this build resolves to; most tests start from it and
    // change only the fields their setup touched.
    Parameters defaults() const { return resolvedDefaults(build()); }
};

// A value inside the row's range, `share` of the way from minimum to maximum.
double rowValue(const varnel::DoubleParamSpec& row, double share) {
    // For a row running from 0 to 100, a share of 0.25 gives 25; shares inside 0 to 1 keep the
    // value within the row's range.
    return row.minimum + share * (row.maximum - row.minimum);
}

// Nothing is keyed, so the odd time 37.5 must resolve exactly like time 0.
TEST_P(Resolution, NewInstanceResolvesTheDefaultsInBothModes) {
    Probe probe(GetParam());
    EXPECT_TRUE(sameRecord(defaults(), probe.resolve(0.0, kRender)));
    EXPECT_TRUE(sameRecord(defaults(), probe.resolve(37.5, kEditor)));
}

TEST_P(Resolution, NumericRowsAreReadAtTheTimeAndScaled) {
    // The table lists every numeric row of this build; a row whose parameter the instance lacks is
    // skipped, both here and when the expected record is built.
    const varnel::DoubleParamTable table = varnel::doubleParamTable(build());
    InstanceSetup setup;
    // This instance only answers hasParam; the setup has to be complete before the Probe that is
    // checked gets constructed.
    Probe plain(GetParam());
    for (const varnel::DoubleParamSpec& row : table) {
        if (!plain.instance().hasParam(row.paramName)) continue;
        // Keys at 0 and 10 hold a quarter and three quarters of the row's range, so each row
        // changes over time.
        setup.keys[row.paramName] = {{0.0, rowValue(row, 0.25)}, {10.0, rowValue(row, 0.75)}};
    }
    Probe probe(GetParam(), EffectUnderTest::quietConfig(), setup);

    // Time 4 lies between the keys, and 25 lies past the last one.
    for (double time : {0.0, 4.0, 10.0, 25.0}) {
        SCOPED_TRACE("time " + std::to_string(time));
        Parameters expected = defaults();
        for (const varnel::DoubleParamSpec& row : table) {
            if (!probe.instance().hasParam(row.paramName)) continue;
            // The expected value comes from the host's own interpolation, so the test does not
            // depend on how keys are blended; only the conversion to record units is checked.
            const double shown = probe.instance().param(row.paramName).valueAt(time).asDouble();
            // The record holds the shown value divided by the row's displayScale: with a scale of
            // 100, a shown 50 becomes 0.5.
            expected.*row.field = static_cast<float>(shown) / row.displayScale;
        }
        EXPECT_TRUE(sameRecord(expected, probe.resolve(time, kRender)));
        EXPECT_TRUE(sameRecord(expected, probe.resolve(time, kEditor)));
    }
    // The keys hold different values at 0 and 10, so the time really mattered.
    const Parameters at0 = probe.resolve(0.0, kRender);
    const Parameters at10 = probe.resolve(10.0, kRender);
    // Equal values here would mean resolution ignored its time argument.
    EXPECT_NE(at0.mix, at10.mix);
    EXPECT_NE(at0.hueCenter, at10.hueCenter);
}

// Percent-shown rows are divided by 100 (50 becomes 0.5, 100 becomes 1.0, 30 becomes 0.3), while
// skinToneWidth, hueCenter and neutralFloor pass through unchanged; EXPECT_EQ demands the exact
// float.
TEST_P(Resolution, ShownUnitsBecomeRecordUnits) {
    InstanceSetup setup;
    setup.values[param::kSkinToneFeather] = 50.0;
    setup.values[param::kSkinToneWidth] = 30.0;
    setup.values["mix"] = 100.0;
    setup.values[param::kHueCenter] = 45.0;
    setup.values[param::kHueFeather] = 30.0;
    setup.values["neutralFloor"] = 0.125;
    Probe probe(GetParam(), EffectUnderTest::quietConfig(), setup);
    const Parameters p = probe.resolve(0.0, kRender);
    EXPECT_EQ(p.skinToneFeather, 0.5f);
    EXPECT_EQ(p.skinToneWidth, 30.0f);
    EXPECT_EQ(p.mix, 1.0f);
    EXPECT_EQ(p.hueCenter, 45.0f);
    EXPECT_EQ(p.hueFeather, 0.3f);
    EXPECT_EQ(p.neutralFloor, 0.125f);
}

TEST_P(Resolution, SwitchesAreReadAtTheTime) {
    InstanceSetup setup;
    // Each switch flips between its keys at 0 and 10, so a resolve at either time shows which key
    // it read.
    setup.keys[param::kPreserveSkinTones] = {{0.0, false}, {10.0, true}};
    setup.keys[param::kProtectCustomHue] = {{0.0, true}, {10.0, false}};
    setup.keys[param::kPreserveHueOrder] = {{0.0, true}, {10.0, false}};
    setup.keys[param::kCorvaTargetHue] = {{0.0, false}, {10.0, true}};
    setup.keys[param::kSmoothCorvaTurn] = {{0.0, true}, {10.0, false}};
    setup.keys[param::kProtectCorvaDisplayGamut] = {{0.0, true}, {10.0, false}};
    // Only the hue-twist build has this parameter; the rollback builds' defaults already have
    // corvaEnabled true, so the late record below holds for every build.
    if (hueTwist()) setup.keys[param::kCorvaEnabled] = {{0.0, false}, {10.0, true}};
    Probe probe(GetParam(), EffectUnderTest::quietConfig(), setup);
    // The host's current time stays 0, so the late record proves resolution reads the time it is
    // given, not the host's.
    ASSERT_EQ(probe.host().currentTime(), 0.0);

    for (bool editor : {kRender, kEditor}) {
        Parameters late = defaults();
        late.preserveSkinTones = true;
        late.protectCustomHue = false;
        late.preserveHueOrder = false;
        late.corvaTargetHue = true;
        late.smoothCorvaTurn = false;
        late.protectCorvaDisplayGamut = false;
        late.corvaEnabled = true;
        EXPECT_TRUE(sameRecord(late, probe.resolve(10.0, editor)));

        // Of the time-0 keys, only protectCustomHue differs from the defaults, so the early record
        // changes just that field.
        Parameters early = defaults();
        early.protectCustomHue = true;
        EXPECT_TRUE(sameRecord(early, probe.resolve(0.0, editor)));
    }
}

TEST_P(Resolution, ChoicesHoldOneValueForEveryTime) {
    // Choices do not animate: their one value is read whatever the time.
    InstanceSetup setup;
    setup.values[param::kHueLayout] = varnel::Triad;
    // The value written to corvaSaturation depends on the build; the same build test picks the
    // expected value below.
    setup.values[param::kCorvaSaturation] = build() == EffectBuild::Spiral ? 0 : 1;
    Probe probe(GetParam(), EffectUnderTest::quietConfig(), setup);
    // Because the parameter does not animate, its single value is all there is to read at any
    // time.
    EXPECT_FALSE(probe.instance().param(param::kHueLayout).animates());
    Parameters expected = defaults();
    expected.hueLayout = varnel::Triad;
    expected.corvaSaturation = build() == EffectBuild::Spiral ? 0 : 1;
    // The -3 lies before time 0 and 12 lies after it; neither may change the result.
    for (double time : {0.0, 12.0, -3.0}) {
        EXPECT_TRUE(sameRecord(expected, probe.resolve(time, kRender))) << time;
        EXPECT_TRUE(sameRecord(expected, probe.resolve(time, kEditor))) << time;
    }
}

TEST_P(Resolution, HueTwistChoicesOnlyInTheHueTwistBuild) {
    InstanceSetup setup;
    // Only the hue-twist build has these choices; in the other builds the setup stays empty and
    // the defaults must come back.
    if (hueTwist()) {
        // Choice indices map to record enums: mode 1 is Fan, response 1 is AddedRemovedSaturation,
        // interpolation 0 is Linear and hueRange 1 is SelectedHueRange.
        setup.values[param::kMode] = 1;
        setup.values[param::kResponse] = 1;
        setup.values[param::kInterpolation] = 0;
        setup.values[param::kHueRange] = 1;
    }
    Probe probe(GetParam(), EffectUnderTest::quietConfig(), setup);
    Parameters expected = defaults();
    if (hueTwist()) {
        expected.mode = varnel::Fan;
        expected.response = varnel::AddedRemovedSaturation;
        expected.interpolation = varnel::Linear;
        expected.hueRange = varnel::SelectedHueRange;
    } else {
        // The rollback builds always roll back, with the record's choices.
        ASSERT_EQ(expected.mode, varnel::TwistAndFan);
        ASSERT_EQ(expected.curveMode, varnel::LowAndHigh);
        ASSERT_TRUE(expected.corvaEnabled);
        ASSERT_TRUE(expected.rollbackVariant);
    }
    EXPECT_TRUE(sameRecord(expected, probe.resolve(3.0, kRender)));
    EXPECT_TRUE(sameRecord(expected, probe.resolve(3.0, kEditor)));
}

TEST_P(Resolution, SelectionPreviewOnlyForTheRender) {
    InstanceSetup setup;
    Probe probe(GetParam(), EffectUnderTest::quietConfig(), setup);
    // The preview is switched on after creation, the way a user would; only the render mode may
    // pass it on.
    probe.instance().param(param::kShowAffectedColors).setValue(true);
    EXPECT_TRUE(probe.resolve(0.0, kRender).showAffectedColors);
    EXPECT_FALSE(probe.resolve(0.0, kEditor).showAffectedColors);
}

TEST_P(Resolution, NinePointCurvesForTheEditorOrWhenChosen) {
    if (!hueTwist()) GTEST_SKIP() << "only the hue-twist build has curve points";
    InstanceSetup setup;
    for (int j = 0; j < varnel::kCurvePointCount; ++j) {
        // Twist points (false) are keyed, e.g. point 0 runs from -40 at 0 to -80 at 10; fan points
        // (true) hold one value, e.g. point 0 is -20.5.
        setup.keys[varnel::curvePointParamName(false, j)] = {{0.0, 10.0 * j - 40.0}, {10.0, 20.0 * j - 80.0}};
        setup.values[varnel::curvePointParamName(true, j)] = 5.0 * j - 20.5;
    }
    Parameters withPoints = defaults();
    for (int j = 0; j < varnel::kCurvePointCount; ++j) {
        withPoints.twistPoints[j] = 20.0f * j - 80.0f;  // the keys at time 10
        withPoints.fanPoints[j] = static_cast<float>(5.0 * j - 20.5);
    }
    {
        SCOPED_TRACE("Low and High");
        Probe probe(GetParam(), EffectUnderTest::quietConfig(), setup);
        // In the Low and High curve mode the render leaves the points at their defaults, while the
        // editor always reads them.
        EXPECT_TRUE(sameRecord(defaults(), probe.resolve(10.0, kRender))) << "the render ignores the points";
        EXPECT_TRUE(sameRecord(withPoints, probe.resolve(10.0, kEditor)));
    }
    {
        SCOPED_TRACE("Nine Points");
        // The setup already holds the points; adding curveMode 1, which means NinePoints, needs a
        // new Probe because setup takes effect only at construction.
        setup.values[param::kCurveMode] = 1;
        Probe probe(GetParam(), EffectUnderTest::quietConfig(), setup);
        withPoints.curveMode = varnel::NinePoints;
        EXPECT_TRUE(sameRecord(withPoints, probe.resolve(10.0, kRender)));
        EXPECT_TRUE(sameRecord(withPoints, probe.resolve(10.0, kEditor)));
    }
}

TEST_P(Resolution, NamedRangesOnlyWithTheNamedLayout) {
    InstanceSetup setup;
    // Band 1 is enabled with a keyed centre going from 50 to 70; band 4 switches on at 10 and,
    // with no width set, keeps a half width of 18.
    setup.values[varnel::hueBandParamName(1, param::kHueBandEnabled)] = true;
    setup.keys[varnel::hueBandParamName(1, param::kHueBandCenter)] = {{0.0, 50.0}, {10.0, 70.0}};
    setup.values[varnel::hueBandParamName(1, param::kHueBandHalfWidth)] = 12.5;
    setup.keys[varnel::hueBandParamName(4, param::kHueBandEnabled)] = {{0.0, false}, {10.0, true}};
    setup.values[varnel::hueBandParamName(4, param::kHueBandCenter)] = 180.0;
    // Disabled: its angle and width are not read.
    setup.values[varnel::hueBandParamName(6, param::kHueBandCenter)] = 10.0;
    setup.values[varnel::hueBandParamName(6, param::kHueBandHalfWidth)] = 90.0;
    {
        SCOPED_TRACE("Single Hue Range");
        Probe probe(GetParam(), EffectUnderTest::quietConfig(), setup);
        // With the default single-range layout, none of the band settings reach the record.
        EXPECT_TRUE(sameRecord(defaults(), probe.resolve(10.0, kRender)));
        EXPECT_TRUE(sameRecord(defaults(), probe.resolve(10.0, kEditor)));
    }
    // Layout choice 1 selects NamedHueRanges, which makes the bands take effect.
    setup.values[param::kHueLayout] = 1;
    Probe probe(GetParam(), EffectUnderTest::quietConfig(), setup);
    Parameters late = defaults();
    late.hueLayout = varnel::NamedHueRanges;
    late.namedHueRanges[1] = {true, 70.0f, 12.5f};
    late.namedHueRanges[4] = {true, 180.0f, 18.0f};
    EXPECT_TRUE(sameRecord(late, probe.resolve(10.0, kRender)));
    EXPECT_TRUE(sameRecord(late, probe.resolve(10.0, kEditor)));
    Parameters early = defaults();
    early.hueLayout = varnel::NamedHueRanges;
    early.namedHueRanges[1] = {true, 50.0f, 12.5f};
    // At time 0 band 4 is still off, so only band 1, with its early centre of 50, shows.
    EXPECT_TRUE(sameRecord(early, probe.resolve(0.0, kRender)));
}

TEST_P(Resolution, UnresolvedInputBypassesOnlyTheRender) {
    InstanceSetup setup;
    // Auto with no colourspace tag on the Source clip leaves the input space unresolved.
    setup.values[param::kInputSpace] = varnel::AutoHostTag;
    setup.values["mix"] = 50.0;
    setup.values[param::kHueLayout] = 2;
    setup.values[param::kPreserveSkinTones] = true;
    // No colourspace on the Source clip: the host tags nothing.
    Probe probe(GetParam(), EffectUnderTest::quietConfig(), setup);
    probe.instance().param(param::kShowAffectedColors).setValue(true);
    EXPECT_FALSE(probe.inputSpace().has_value());

    // Nothing else is read: a default record that passes every pixel through.
    Parameters bypass;
    bypass.spiralMode = build() == EffectBuild::Spiral;
    bypass.mix = 0.0f;
    EXPECT_TRUE(sameRecord(bypass, probe.resolve(0.0, kRender)));

    Parameters editor = defaults();
    // The editor still reads every setting, shows the unresolved space as 0, maps layout 2 to
    // Complementary and drops the preview.
    editor.inputSpace = 0;
    editor.mix = 0.5f;
    editor.hueLayout = varnel::Complementary;
    editor.preserveSkinTones = true;
    EXPECT_TRUE(sameRecord(editor, probe.resolve(0.0, kEditor)));
}

TEST_P(Resolution, EveryInputSpaceChoice) {
    for (int choice = 0; choice < varnel::kColorSpaceKindCount; ++choice) {
        SCOPED_TRACE("inputSpace " + std::to_string(choice));
        InstanceSetup setup;
        setup.values[param::kInputSpace] = choice;
        // A tagged clip must not override an explicit choice: each choice resolves to itself.
        setup.clipColourspaces["Source"] = "ACEScg";  // ignored unless Auto
        Probe probe(GetParam(), EffectUnderTest::quietConfig(), setup);
        Parameters expected = defaults();
        expected.inputSpace = choice;
        EXPECT_EQ(probe.inputSpace(), choice);
        EXPECT_TRUE(sameRecord(expected, probe.resolve(0.0, kRender)));
        EXPECT_TRUE(sameRecord(expected, probe.resolve(0.0, kEditor)));
    }
}

TEST_P(Resolution, ReadsOnlyAndWritesNothing) {
    Probe probe(GetParam());
    // Writes made while the instance was created are cleared, so any write found afterwards came
    // from these reads.
    probe.instance().clearRecords();
    probe.resolve(5.0, kRender);
    probe.resolve(5.0, kEditor);
    probe.inputSpace();
    EXPECT_TRUE(probe.instance().paramWrites().empty());
    EXPECT_TRUE(probe.host().misuses().empty()) << probe.host().misuseReport();
}

// The tests run once per build and are named by bundle.
INSTANTIATE_TEST_SUITE_P(Builds, Resolution, testing::ValuesIn(allBuilds()), buildCaseName);

}  // namespace
}  // namespace varnel::test
