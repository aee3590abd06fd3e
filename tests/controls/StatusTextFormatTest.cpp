// The wording of the status texts, from hand-made settings records.
#include "effect/StatusTextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace varnel {
namespace {

using Edit = std::function<void(Parameters&)>;

// One table row for a status-text case. The parameter-name lambda at each instantiation turns name
// into the gtest parameter name, so it must be unique within its suite and use only letters,
// digits and underscores. edit may be null, and expected is compared with the whole returned
// string.
struct TextCase {
    const char* name;
    EffectBuild build;
    Edit edit;
    const char* expected;
};

// Builds a case's settings in three steps: default Parameters, then the flags the build forces,
// then the case's edit. The edit runs last, so a case can override anything forced here. A null
// edit keeps the build defaults.
Parameters settingsFor(EffectBuild build, const Edit& edit) {
    Parameters s;
    s.rollbackVariant = isRollbackVariant(build);
    if (s.rollbackVariant) s.corvaEnabled = true;  // the rollback builds always roll back
    if (build == EffectBuild::Spiral) {
        // The spiral build's own rollback defaults, as its parameters hold them.
        s.corvaOnset = 0.2f;
        s.corvaCrest = 0.4f;
        s.corvaFold = 0.75f;
        // A curl of 900 sits far outside the half-turn band that triggers the spiral curve text,
        // so SpiralDefaultsAgree reads empty. The spiral curl cases overwrite only this field.
        s.corvaCurl = 900.0f;
        s.corvaReturn = 2.0f;
    }
    // Runs after the build defaults. For example, SpiralPeakRuleFirst replaces onset 0.2 and crest
    // 0.4 with 0.4 and 0.4.
    if (edit) edit(s);
    return s;
}

class TargetText : public testing::TestWithParam<TextCase> {};

TEST_P(TargetText, Reads) {
    const TextCase& c = GetParam();
    // The same build goes to settingsFor and to targetStatusText, so the flags forced for a build
    // and the build the text is worded for cannot disagree.
    EXPECT_EQ(targetStatusText(settingsFor(c.build, c.edit), c.build), c.expected);
}

constexpr EffectBuild kHue = EffectBuild::HueTwist;
constexpr EffectBuild kRollback = EffectBuild::Rollback;
constexpr EffectBuild kSpiral = EffectBuild::Spiral;

// Turns on one entry of namedHueRanges. The expected texts show index 0 reading as Red 29.0 deg,
// index 5 as Blue 264.0 deg and index 7 as Magenta.
void enableRange(Parameters& s, int index) { s.namedHueRanges[index].enabled = true; }

INSTANTIATE_TEST_SUITE_P(
    Layouts, TargetText,
    testing::Values(
        TextCase{"NamedRedAndBlue", kHue,
                 [](Parameters& s) {
                     // Enabled ranges are listed in index order, comma-separated, each with its
                     // default centre.
                     s.hueLayout = NamedHueRanges;
                     enableRange(s, 0);
                     enableRange(s, 5);
                 },
                 "Target: Red 29.0 deg, Blue 264.0 deg"},
        TextCase{"NamedNoneEnabled", kRollback, [](Parameters& s) { s.hueLayout = NamedHueRanges; },
                 "Target: no named ranges enabled"},
        TextCase{"NamedMovedCentre", kSpiral,
                 [](Parameters& s) {
                     s.hueLayout = NamedHueRanges;
                     enableRange(s, 7);
                     // The moved centre is printed as set, to one decimal, while the name stays
                     // Magenta.
                     s.namedHueRanges[7].center = 331.3f;
                 },
                 "Target: Magenta 331.3 deg"},
        TextCase{"Complementary", kHue, [](Parameters& s) { s.hueLayout = Complementary; },
                 "Complementary around 45.0 deg"},
        TextCase{"Analogous", kRollback,
                 [](Parameters& s) {
                     s.hueLayout = Analogous;
                     // Harmony layouts print hueCenter. Without this edit the default 45.0 shows,
                     // as in the Complementary, SplitComplementary and Triad cases.
                     s.hueCenter = 200.5f;
                 },
                 "Analogous around 200.5 deg"},
        TextCase{"SplitComplementary", kSpiral, [](Parameters& s) { s.hueLayout = SplitComplementary; },
                 "Split complementary around 45.0 deg"},
        TextCase{"Triad", kHue, [](Parameters& s) { s.hueLayout = Triad; }, "Triad around 45.0 deg"},
        TextCase{"TwistAllHues", kHue, [](Parameters& s) { s.mode = Twist; }, "Twist: all hues"},
        TextCase{"TwistAndFanAllHues", kHue, nullptr, "Twist: all hues; Fan: selected range (45.0 deg, +/-60.0 deg)"},
        TextCase{"TwistSelected", kHue,
                 [](Parameters& s) {
                     s.mode = Twist;
                     // With Twist alone, the selected range carries its numbers: the default
                     // centre 45.0 and width +/-60.0.
                     s.hueRange = SelectedHueRange;
                 },
                 "Twist: selected range (45.0 deg, +/-60.0 deg)"},
        TextCase{"Fan", kHue,
                 [](Parameters& s) {
                     s.mode = Fan;
                     s.hueCenter = 300.0f;
                     // The value after +/- is hueWidth as set (12.5 here), not a doubled span.
                     s.hueWidth = 12.5f;
                 },
                 "Fan: selected range (300.0 deg, +/-12.5 deg)"},
        TextCase{"TwistAllHuesLegacyOnRange", kHue,
                 [](Parameters& s) {
                     s.mode = Twist;
                     s.corvaEnabled = true;
                     // The legacy segment follows the mode segment. Since Twist covers all hues
                     // and printed no numbers, the legacy segment prints the range in full.
                     s.corvaTargetHue = true;
                 },
                 "Twist: all hues; Legacy Corva: selected range (45.0 deg, +/-60.0 deg)"},
        TextCase{"TwistAndFanSelectedLegacyAllHues", kHue,
                 [](Parameters& s) {
                     // With no edit the mode is the Twist and Fan pair (see TwistAndFanAllHues).
                     // With a selected range, Twist drops its numbers and Fan carries them. Legacy
                     // Corva without corvaTargetHue reads all hues.
                     s.hueRange = SelectedHueRange;
                     s.corvaEnabled = true;
                 },
                 "Twist: selected range; Fan: selected range (45.0 deg, +/-60.0 deg); Legacy Corva: all hues"},
        TextCase{"FanLegacyOnRangeGivesTheRangeOnce", kHue,
                 [](Parameters& s) {
                     s.mode = Fan;
                     s.corvaEnabled = true;
                     // Fan already printed the range, so the legacy segment names it without
                     // repeating the numbers.
                     s.corvaTargetHue = true;
                 },
                 "Fan: selected range (45.0 deg, +/-60.0 deg); Legacy Corva: selected range"},
        TextCase{"RollbackAllHues", kRollback, nullptr, "Corva Nimba: all hues"},
        TextCase{"RollbackSelected", kRollback, [](Parameters& s) { s.corvaTargetHue = true; },
                 "Corva Nimba: 45.0 deg, +/-60.0 deg"},
        TextCase{"SpiralAllHues", kSpiral, nullptr, "CorvaSpin Nimba: all hues"},
        TextCase{"SkinAndProtectedHue", kHue,
                 [](Parameters& s) {
                     s.mode = Twist;
                     s.preserveSkinTones = true;
                     s.protectCustomHue = true;
                     // Skin protection comes before the protected-hue suffix, and the protected
                     // centre is printed with one decimal.
                     s.protectedHueCenter = 30.0f;
                 },
                 "Twist: all hues; skin protected; 30.0 deg protected"},
        TextCase{"GainSuffixFirst", kHue,
                 [](Parameters& s) {
                     s.mode = Twist;
                     s.saturationGain = 1.5f;
                     // The gain suffix precedes skin protection. A gain of 1.5 is far from the 1.0
                     // boundary tested in GainWithinOneMillionthOfOneAddsNothing.
                     s.preserveSkinTones = true;
                 },
                 "Twist: all hues; global saturation gain active; skin protected"},
        TextCase{"NoGainSuffixInRollbackBuilds", kRollback,
                 [](Parameters& s) {
                     s.saturationGain = 1.5f;
                     // Rollback builds drop the gain suffix even at 1.5. They keep the
                     // protected-hue suffix, printed at its default centre of 45.0 deg.
                     s.protectCustomHue = true;
                 },
                 "Corva Nimba: all hues; 45.0 deg protected"},
        TextCase{"SuffixesAfterHarmony", kSpiral,
                 [](Parameters& s) {
                     s.hueLayout = Triad;
                     // Suffixes attach to harmony wording the same way they attach to mode
                     // wording.
                     s.preserveSkinTones = true;
                 },
                 "Triad around 45.0 deg; skin protected"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(TargetText, GainWithinOneMillionthOfOneAddsNothing) {
    Parameters s = settingsFor(kHue, [](Parameters& p) { p.mode = Twist; });
    // 1.0f + 5e-7f stays distinct from 1.0f because float epsilon is about 1.19e-7. It lies under
    // one millionth above 1 and adds nothing, whereas 4e-6 above 1 adds the suffix.
    s.saturationGain = 1.0f + 5e-7f;
    EXPECT_EQ(targetStatusText(s, kHue), "Twist: all hues");
    s.saturationGain = 1.0f + 4e-6f;
    EXPECT_EQ(targetStatusText(s, kHue), "Twist: all hues; global saturation gain active");
}

struct RangeUseCase {
    const char* name;
    EffectBuild build;
    Edit edit;
    // Expected result of targetRangeInUse. The name follows the same naming rule as TextCase.
    bool inUse;
};

class TargetRange : public testing::TestWithParam<RangeUseCase> {};

TEST_P(TargetRange, InUse) {
    const RangeUseCase& c = GetParam();
    EXPECT_EQ(targetRangeInUse(settingsFor(c.build, c.edit), c.build), c.inUse);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetRange,
    testing::Values(RangeUseCase{"TwistAllHues", kHue, [](Parameters& s) { s.mode = Twist; }, false},
                    RangeUseCase{"TwistSelected", kHue,
                                 [](Parameters& s) {
                                     s.mode = Twist;
                                     s.hueRange = SelectedHueRange;
                                 },
                                 true},
                    RangeUseCase{"TwistAndFan", kHue, nullptr, true},
                    RangeUseCase{"TwistLegacyAllHues", kHue,
                                 [](Parameters& s) {
                                     s.mode = Twist;
                                     // Legacy Corva over all hues limits nothing, so no range is
                                     // in use.
                                     s.corvaEnabled = true;
                                 },
                                 false},
                    RangeUseCase{"TwistLegacyRange", kHue,
                                 [](Parameters& s) {
                                     s.mode = Twist;
                                     s.corvaEnabled = true;
                                     // Twist covers all hues, but legacy Corva aimed at the range
                                     // puts a range in use.
                                     s.corvaTargetHue = true;
                                 },
                                 true},
                    RangeUseCase{"TwistRangeSwitchWithoutLegacy", kHue,
                                 [](Parameters& s) {
                                     s.mode = Twist;
                                     // In the HueTwist build, corvaTargetHue only counts once
                                     // corvaEnabled is set. Rollback builds force corvaEnabled,
                                     // which is why RollbackSelected is true with this single
                                     // switch.
                                     s.corvaTargetHue = true;
                                 },
                                 false},
                    RangeUseCase{"NamedLayout", kHue,
                                 [](Parameters& s) {
                                     s.mode = Twist;
                                     // The named layout counts as in use even with no range
                                     // enabled.
                                     s.hueLayout = NamedHueRanges;
                                 },
                                 true},
                    RangeUseCase{"RollbackAllHues", kRollback, nullptr, false},
                    RangeUseCase{"RollbackSelected", kRollback, [](Parameters& s) { s.corvaTargetHue = true; }, true},
                    RangeUseCase{"SpiralHarmony", kSpiral, [](Parameters& s) { s.hueLayout = Analogous; }, true}),
    [](const testing::TestParamInfo<RangeUseCase>& info) { return std::string(info.param.name); });

class CurveText : public testing::TestWithParam<TextCase> {};

TEST_P(CurveText, Reads) {
    const TextCase& c = GetParam();
    // Same case table shape as TargetText. An empty expected string means no contradiction to
    // report.
    EXPECT_EQ(curveStatusText(settingsFor(c.build, c.edit), c.build), c.expected);
}

// Lifts the low anchor to 0.50, just above the 0.48 pivot. The text then reports Effective Low
// 47.9%, which is 0.1 points below the pivot, while High stays at 76.0%.
void overlappingAnchors(Parameters& s) {
    s.pivot = 0.48f;
    s.lowAnchor = 0.50f;
    s.highAnchor = 0.76f;
}

INSTANTIATE_TEST_SUITE_P(
    Builds, CurveText,
    testing::Values(
        TextCase{"DefaultsAgree", kHue, nullptr, ""},
        TextCase{"LowAnchorPastPivot", kHue, overlappingAnchors,
                 "Anchors overlap Zero Adjustment. Effective Low: 47.9%; High: 76.0%. Reposition the anchors."},
        TextCase{"HighAnchorAtPivot", kHue, [](Parameters& s) { s.highAnchor = 0.48f; },
                 "Anchors overlap Zero Adjustment. Effective Low: 14.0%; High: 48.1%. Reposition the anchors."},
        TextCase{"NinePointsIgnoreAnchors", kHue,
                 [](Parameters& s) {
                     overlappingAnchors(s);
                     // Nine-point mode ignores the anchors, so the same overlap gives no text.
                     // AddedRemovedIgnoresAnchors checks the added/removed response the same way.
                     s.curveMode = NinePoints;
                 },
                 ""},
        TextCase{"AddedRemovedIgnoresAnchors", kHue,
                 [](Parameters& s) {
                     overlappingAnchors(s);
                     s.response = AddedRemovedSaturation;
                 },
                 ""},
        TextCase{"HueTwistIgnoresRollbackShape", kHue,
                 [](Parameters& s) {
                     s.corvaOnset = 0.6f;
                     // Onset and crest are only checked in the rollback builds, so this
                     // peak-before-start pair gives no text in HueTwist.
                     s.corvaCrest = 0.59f;
                 },
                 ""},
        TextCase{"RollbackDefaultsAgree", kRollback, nullptr, ""},
        TextCase{"PeakBeforeStart", kRollback,
                 [](Parameters& s) {
                     s.corvaOnset = 0.6f;
                     // Crest 0.59 sits below onset 0.6, so the effective peak is printed as onset
                     // plus 0.1 points: 60.1%.
                     s.corvaCrest = 0.59f;
                 },
                 "Peak must follow Start. Effective Peak: 60.1%. Raise Peak or lower Start."},
        TextCase{"StartLimitedTo99Point8", kRollback,
                 [](Parameters& s) {
                     s.corvaOnset = 1.5f;
                     // Per the case name, onset 1.5 is held at 99.8%, so the effective peak reads
                     // 99.9% even though the crest is 0.98.
                     s.corvaCrest = 0.98f;
                 },
                 "Peak must follow Start. Effective Peak: 99.9%. Raise Peak or lower Start."},
        TextCase{"RollbackIgnoresAnchors", kRollback, overlappingAnchors, ""},
        TextCase{"SpiralDefaultsAgree", kSpiral, nullptr, ""},
        TextCase{"SpiralHalfTurn", kSpiral, [](Parameters& s) { s.corvaCurl = 180.0f; },
                 "The outward return starts beyond 180 degrees of Spiral Sweep. Raise the sweep to reach it."},
        TextCase{"SpiralBackwardHalfTurn", kSpiral, [](Parameters& s) { s.corvaCurl = -180.0f; },
                 "The outward return starts beyond 180 degrees of Spiral Sweep. Raise the sweep to reach it."},
        TextCase{"SpiralPastHalfTurn", kSpiral, [](Parameters& s) { s.corvaCurl = -180.5f; }, ""},
        TextCase{"SpiralPeakRuleFirst", kSpiral,
                 [](Parameters& s) {
                     s.corvaCurl = 90.0f;
                     s.corvaOnset = 0.4f;
                     // A 90-degree curl alone would give the spiral text, but a crest equal to the
                     // onset breaks the peak rule. Only the peak text is printed, so that rule is
                     // checked first and equal values count as not following.
                     s.corvaCrest = 0.4f;
                 },
                 "Peak must follow Start. Effective Peak: 40.1%. Raise Peak or lower Start."}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

struct RangeTextCase {
    const char* name;
    // Edges and feather are fractions of 1, printed as percent.
    float low, high, feather;
    const char* expected;
};

class BrightnessText : public testing::TestWithParam<RangeTextCase> {};

TEST_P(BrightnessText, Reads) {
    const RangeTextCase& c = GetParam();
    // Built without settingsFor, because brightnessRangeStatusText takes no build.
    Parameters s;
    s.rangeDesaturationLow = c.low;
    s.rangeDesaturationHigh = c.high;
    s.rangeDesaturationFeather = c.feather;
    EXPECT_EQ(brightnessRangeStatusText(s), c.expected);
}

// Crossed edges are swapped, and edges are clamped to 0 to 100%. The feather is capped at half the
// range width: 0.4 to 0.5 spans 10%, so a feather of 0.3 prints as 5.0%. Equal edges print "empty
// range" instead of a feather. A NaN low edge takes the high edge's value.
INSTANTIATE_TEST_SUITE_P(
    Ranges, BrightnessText,
    testing::Values(RangeTextCase{"Defaults", 0.25f, 0.75f, 0.1f, "25.0 - 75.0% | feather 10.0%"},
                    RangeTextCase{"EdgesCrossed", 0.8f, 0.3f, 0.1f, "30.0 - 80.0% | feather 10.0%"},
                    RangeTextCase{"FeatherHalfTheRange", 0.4f, 0.5f, 0.3f, "40.0 - 50.0% | feather 5.0%"},
                    RangeTextCase{"Empty", 0.5f, 0.5f, 0.1f, "50.0 - 50.0% | empty range"},
                    RangeTextCase{"EdgesClamped", -0.2f, 1.5f, 2.0f, "0.0 - 100.0% | feather 50.0%"},
                    RangeTextCase{"NaNEdgeSkipped", NAN, 0.75f, 0.1f, "75.0 - 75.0% | empty range"}),
    [](const testing::TestParamInfo<RangeTextCase>& info) { return std::string(info.param.name); });

// Rounds to the nearest tenth: -12.26 gives -12.3, and 359.96 carries to 360.0 with no wrap. Large
// values stay in fixed notation.
TEST(OneDecimal, FixedNotationWithOneDecimal) {
    EXPECT_EQ(oneDecimal(45.0f), "45.0");
    EXPECT_EQ(oneDecimal(0.5f), "0.5");
    EXPECT_EQ(oneDecimal(-12.26f), "-12.3");
    EXPECT_EQ(oneDecimal(359.96f), "360.0");
    EXPECT_EQ(oneDecimal(1234567.0f), "1234567.0");
}

}  // namespace
}  // namespace varnel
