// How the effect reacts to instance-changed actions, in each build, with the
// host sending the plug-in's own writes back as plug-in edits after the
// action (as hosts that serialise actions do) or nested inside the write.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "effect/ChipToHueAngle.h"
#include "effect/ParamNames.h"
#include "engine/Parameters.h"
#include "tests/controls/ControlsHost.h"

namespace varnel::test {

namespace param = varnel::param;

namespace {

using host::ChangeDelivery;
using host::ParamValue;

// Short aliases for the three change reasons. Most tests send the same change with each of them to
// show whether the reaction depends on the reason.
constexpr const char* kUser = kOfxChangeUserEdited;
constexpr const char* kPlugin = kOfxChangePluginEdited;
constexpr const char* kTime = kOfxChangeTime;

using DispatchCase = std::tuple<InspectorBuild, ChangeDelivery>;

// Each test runs once per build and per delivery mode from the Combine at the end, so with the
// three builds every test runs six times. h_ is built fresh for each test with the default setup
// and bundle folder.
class ChangeDispatch : public testing::TestWithParam<DispatchCase> {
protected:
    const InspectorBuild& build() const { return std::get<0>(GetParam()); }
    ControlsHost h_{std::get<0>(GetParam()), std::get<1>(GetParam())};

    // After every test the host must have recorded no misuse of the API by the plug-in; the report
    // names the misuses when this fails.
    void TearDown() override { EXPECT_TRUE(h_.host().misuses().empty()) << h_.host().misuseReport(); }

    // The chip shows the swatch of the hue (as the plug-in writes it, within the
    // tolerance of its write-if-changed rule).
    void expectChipShows(const std::string& chip, double hue) {
        const ParamValue shown = h_.param(chip).value();
        const ParamValue swatch = swatchOf(hue);
        // Each of the three components gets a tolerance of 0.002, so a chip the plug-in left
        // unwritten because it was already close to the swatch still passes.
        for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(shown.component(c), swatch.component(c), 0.002) << chip << " " << c;
    }

    // The angle and chip pairs of this build.
    std::vector<std::pair<std::string, std::string>> huePairs() const {
        // The list starts with two fixed pairs and adds one per named hue range, so it has
        // kNamedHueRangeCount + 2 entries, each an angle and the chip showing its colour.
        std::vector<std::pair<std::string, std::string>> pairs = {
            {param::kHueCenter, param::kHueCenterChip}, {param::kProtectedHueCenter, param::kProtectedHueChip}};
        for (int i = 0; i < kNamedHueRangeCount; ++i)
            pairs.emplace_back(hueBandParamName(i, param::kHueBandCenter), hueBandParamName(i, param::kHueBandChip));
        return pairs;
    }

    // Whether visibility was recomputed: the named-ranges group follows the
    // layout only when it is.
    bool visibilityFollowsLayoutAfter(const std::string& name, const std::string& reason) {
        // Layout 1 is set silently, so the named-ranges group can only become shown if the notify
        // below recomputes visibility.
        h_.setSilently(param::kHueLayout, 1);
        h_.notify(name, reason);
        const bool followed = h_.shown("namedHueRanges");
        h_.setSilently(param::kHueLayout, 0);
        // Restoring layout 0 and sending a user edit makes each probe start from layout 0's
        // visibility. Without it, a group still shown from an earlier probe would make a later
        // probe pass wrongly.
        h_.notify(param::kHueLayout, kUser);  // back to the single range, visibility recomputed
        return followed;
    }
};

// Each status text is set silently to a marker and then reported with all three reasons. The
// plug-in must neither overwrite it nor write anything, and for every text but the target text it
// must not refresh the target text either.
TEST_P(ChangeDispatch, ReadOnlyTextsAreLeftAlone) {
    for (const char* name : {param::kInputStatus, param::kTargetStatus, param::kPreviewStatus, param::kPluginInfo,
                             param::kCurveStatus, param::kBrightnessRangeStatus}) {
        h_.setSilently(param::kHueLayout, 2);  // a refresh would rewrite the target text
        h_.setSilently(name, "typed");
        h_.mark();
        for (const char* reason : {kUser, kPlugin, kTime}) EXPECT_EQ(h_.notify(name, reason), kOfxStatOK);
        EXPECT_EQ(h_.text(name), "typed") << name;
        EXPECT_TRUE(h_.writesSinceMark().empty()) << name;
        // The target text was itself set to "typed", so the refresh check is skipped for it. For
        // the others, a refresh under layout 2 would have produced the complementary text.
        if (std::string(name) != param::kTargetStatus) {
            EXPECT_NE(h_.text(param::kTargetStatus), "Complementary around 45.0 deg") << name << " refreshed the texts";
        }
        h_.setSilently(param::kHueLayout, 0);
    }
}

// The layout alternates between 2 and 5 with the hue centre at ten times the layout. Each of the
// fifteen notifies, five names times three reasons, therefore expects a new text, for example
// layout 5 gives "Triad around 50.0 deg", so a stale text from the previous step cannot match.
TEST_P(ChangeDispatch, EveryOtherChangeRefreshesTheTexts) {
    int layout = 2;
    const std::vector<std::string> names = {"mix", hueBandParamName(3, param::kHueBandHalfWidth), param::kEditCurve,
                                            param::kSampleHue, "cleanWhites"};
    for (const std::string& name : names) {
        for (const char* reason : {kUser, kPlugin, kTime}) {
            h_.setSilently(param::kHueCenter, 10.0 * layout);  // a different text each time
            h_.setSilently(param::kHueLayout, layout);
            h_.notify(name, reason);
            // std::to_string of an int gives "20" or "50", hence the literal ".0".
            const std::string expected = std::string(layout == 2 ? "Complementary" : "Triad") + " around " +
                                         std::to_string(10 * layout) + ".0 deg";
            EXPECT_EQ(h_.text(param::kTargetStatus), expected) << name << " " << reason;
            layout = layout == 2 ? 5 : 2;
        }
    }
}

// Turning the preview on by a user edit shows the warning and enables the finish button. Pressing
// the button must write the switch off exactly once, empty the text, and hide and disable both the
// text and the button.
TEST_P(ChangeDispatch, FinishPreviewTurnsThePreviewOff) {
    ASSERT_EQ(h_.instance().userEdit(param::kShowAffectedColors, true), kOfxStatOK);
    EXPECT_EQ(h_.text(param::kPreviewStatus), "SELECTION PREVIEW ON - included in video output and exports.");
    EXPECT_TRUE(h_.shown(param::kPreviewStatus));
    EXPECT_TRUE(h_.shown(param::kFinishPreview));
    EXPECT_TRUE(h_.param(param::kFinishPreview).enabled());

    h_.mark();
    ASSERT_EQ(h_.instance().pressButton(param::kFinishPreview), kOfxStatOK);
    EXPECT_FALSE(h_.param(param::kShowAffectedColors).value().asBool());
    ASSERT_EQ(h_.writesOf(param::kShowAffectedColors).size(), 1u);
    EXPECT_FALSE(h_.writesOf(param::kShowAffectedColors)[0].value.asBool());
    EXPECT_EQ(h_.text(param::kPreviewStatus), "");
    EXPECT_FALSE(h_.shown(param::kPreviewStatus));
    EXPECT_FALSE(h_.param(param::kPreviewStatus).enabled());
    EXPECT_FALSE(h_.shown(param::kFinishPreview));
    EXPECT_FALSE(h_.param(param::kFinishPreview).enabled());
}

// With the preview already off, the press must still write false once; the write is not skipped as
// an unchanged value.
TEST_P(ChangeDispatch, FinishPreviewWritesTheSwitchEvenWhenItIsOff) {
    h_.mark();
    ASSERT_EQ(h_.instance().pressButton(param::kFinishPreview), kOfxStatOK);
    ASSERT_EQ(h_.writesOf(param::kShowAffectedColors).size(), 1u);
    EXPECT_FALSE(h_.writesOf(param::kShowAffectedColors)[0].value.asBool());
}

// Only a user press acts. Plugin-edited and time reports of the button leave the switch on, make
// no writes, and leave the target text as it was, even though layout 2 was set silently so that a
// refresh would show.
TEST_P(ChangeDispatch, FinishPreviewDoesNothingForOtherReasons) {
    ASSERT_EQ(h_.instance().userEdit(param::kShowAffectedColors, true), kOfxStatOK);
    const std::string before = h_.text(param::kTargetStatus);
    h_.setSilently(param::kHueLayout, 2);
    h_.mark();
    h_.notify(param::kFinishPreview, kPlugin);
    h_.notify(param::kFinishPreview, kTime);
    EXPECT_TRUE(h_.param(param::kShowAffectedColors).value().asBool());
    EXPECT_TRUE(h_.writesSinceMark().empty());
    EXPECT_EQ(h_.text(param::kTargetStatus), before) << "not even the texts are refreshed";
}

// The drivers common to every build are joined by the HueTwist-only and Spiral-only ones and by
// each named range's enable switch. Every one of them, with every reason, must recompute
// visibility.
TEST_P(ChangeDispatch, VisibilityFollowsItsDrivingParameters) {
    std::vector<std::string> drivers = {param::kInspectorView,      param::kHueLayout,      param::kPreserveSkinTones,
                                        param::kProtectCustomHue,   param::kCorvaTargetHue, param::kSkinToneFeather,
                                        param::kProtectedHueFeather};
    if (isHueTwist(build()))
        for (const char* name :
             {param::kMode, param::kResponse, param::kCurveMode, param::kHueRange, param::kCorvaEnabled})
            drivers.push_back(name);
    if (isSpiral(build())) drivers.push_back(param::kSpinCohesion);
    for (int i = 0; i < kNamedHueRangeCount; ++i) drivers.push_back(hueBandParamName(i, param::kHueBandEnabled));
    for (const std::string& name : drivers)
        for (const char* reason : {kUser, kPlugin, kTime})
            EXPECT_TRUE(visibilityFollowsLayoutAfter(name, reason)) << name << " " << reason;
}

// The opposite set: value parameters, including a range's half-width and centre and the hue widths
// and centres. None of them may recompute visibility for any reason, and HueTwist and Spiral add
// their own.
TEST_P(ChangeDispatch, OtherParametersLeaveVisibilityAlone) {
    std::vector<std::string> others = {"mix",
                                       hueBandParamName(3, param::kHueBandHalfWidth),
                                       hueBandParamName(3, param::kHueBandCenter),
                                       param::kAlphaMode,
                                       param::kShowAffectedColors,
                                       param::kCorvaSaturation,
                                       param::kSmoothCorvaTurn,
                                       param::kProtectCorvaDisplayGamut,
                                       param::kPreserveHueOrder,
                                       param::kSkinToneWidth,
                                       param::kProtectedHueWidth,
                                       param::kProtectedHueCenter,
                                       param::kHueWidth,
                                       param::kHueCenter,
                                       param::kInputSpace,
                                       param::kRangeDesaturationLow,
                                       param::kCorvaCurl};
    if (isHueTwist(build()))
        for (const std::string& name : {std::string(param::kInterpolation), curvePointParamName(false, 4),
                                        std::string("saturationGain"), std::string(param::kPivot)})
            others.push_back(name);
    if (isSpiral(build())) others.push_back("spinCohesionHue");
    for (const std::string& name : others)
        for (const char* reason : {kUser, kPlugin, kTime})
            EXPECT_FALSE(visibilityFollowsLayoutAfter(name, reason)) << name << " " << reason;
}

// For each pair, a user edit, a plugin-edited report and a time report of the angle must each
// repaint the chip. The hue steps by 7.5 per pair, so no pair repeats the previous pair's values.
TEST_P(ChangeDispatch, AnAngleBringsItsChipAlong) {
    double hue = 200.0;
    for (const auto& [angle, chip] : huePairs()) {
        ASSERT_EQ(h_.instance().userEdit(angle, hue), kOfxStatOK);
        expectChipShows(chip, hue);
        // The same for a change the plug-in or the timeline reports.
        h_.setSilently(angle, hue + 50.0);
        h_.notify(angle, kPlugin);
        expectChipShows(chip, hue + 50.0);
        h_.setSilently(angle, hue + 90.0);
        h_.notify(angle, kTime);
        expectChipShows(chip, hue + 90.0);
        hue += 7.5;
    }
}

// Keys at times 0 and 10 give hues 30 and 90. After moving to time 10, the chip must show 90, and
// its last write must be a plain value with no time and no key.
TEST_P(ChangeDispatch, AnimatedAngleGivesItsChipThePlainValueOfTheNewTime) {
    h_.param(param::kHueCenter).setKey(0.0, 30.0);
    h_.param(param::kHueCenter).setKey(10.0, 90.0);
    h_.mark();
    ASSERT_EQ(h_.instance().changeTime(10.0), kOfxStatOK);
    expectChipShows(param::kHueCenterChip, 90.0);
    const std::vector<host::ParamWrite> chipWrites = h_.writesOf(param::kHueCenterChip);
    ASSERT_FALSE(chipWrites.empty());
    EXPECT_FALSE(chipWrites.back().time.has_value());
    EXPECT_FALSE(chipWrites.back().keyed);
}

// A user pick of sRGB red sets the angle to its Oklab hue, about 29.234, through exactly one
// unkeyed write, and the chip is then repainted from that angle. Blue then gives about 264.052.
TEST_P(ChangeDispatch, APickedChipSetsItsAngle) {
    for (const auto& [angle, chip] : huePairs()) {
        h_.mark();
        ASSERT_EQ(h_.instance().userEdit(chip, ParamValue{1.0, 0.0, 0.0}), kOfxStatOK);
        // Oklab hue of sRGB red: atan2(0.12585, 0.22486).
        EXPECT_NEAR(h_.param(angle).value().asDouble(), 29.234, 0.01) << angle;
        ASSERT_EQ(h_.writesOf(angle).size(), 1u) << angle;
        EXPECT_FALSE(h_.writesOf(angle)[0].keyed);
        expectChipShows(chip, h_.param(angle).value().asDouble());

        ASSERT_EQ(h_.instance().userEdit(chip, ParamValue{0.0, 0.0, 1.0}), kOfxStatOK);
        EXPECT_NEAR(h_.param(angle).value().asDouble(), 264.052, 0.01) << angle;
    }
}

// With keys of 10 at time 0 and 20 at time 8, and the time at 4, a red pick must write the angle
// once at time 4. That adds a third key of about 29.234 instead of replacing the curve.
TEST_P(ChangeDispatch, APickOnAnAnimatedAngleKeysItAtTheTime) {
    h_.param(param::kProtectedHueCenter).setKey(0.0, 10.0);
    h_.param(param::kProtectedHueCenter).setKey(8.0, 20.0);
    ASSERT_EQ(h_.instance().changeTime(4.0), kOfxStatOK);
    h_.mark();
    ASSERT_EQ(h_.instance().userEdit(param::kProtectedHueChip, ParamValue{1.0, 0.0, 0.0}), kOfxStatOK);
    const std::vector<host::ParamWrite> writes = h_.writesOf(param::kProtectedHueCenter);
    ASSERT_EQ(writes.size(), 1u);
    ASSERT_TRUE(writes[0].time.has_value());
    EXPECT_EQ(*writes[0].time, 4.0);
    EXPECT_NEAR(h_.param(param::kProtectedHueCenter).valueAt(4.0).asDouble(), 29.234, 0.01);
    EXPECT_EQ(h_.param(param::kProtectedHueCenter).keyCount(), 3);
}

// Grey, a component above 1 and a negative component give no hue, so no angle is written and the
// angle keeps exactly its value. The chip is repainted with the swatch of that unchanged angle.
TEST_P(ChangeDispatch, GreyOrOutOfRangePicksRestoreTheSwatch) {
    for (const ParamValue& pick : {ParamValue{0.5, 0.5, 0.5}, ParamValue{1.2, 0.2, 0.1}, ParamValue{0.4, -0.1, 0.3}}) {
        for (const auto& [angle, chip] : huePairs()) {
            const double before = h_.param(angle).value().asDouble();
            h_.mark();
            ASSERT_EQ(h_.instance().userEdit(chip, pick), kOfxStatOK);
            EXPECT_TRUE(h_.writesOf(angle).empty()) << angle << " " << pick;
            EXPECT_EQ(h_.param(angle).value().asDouble(), before);
            expectChipShows(chip, before);
        }
    }
}

// A colour (1, 0, b) whose hue as the plug-in computes it is just below 360.
std::optional<ParamValue> colourJustBelowAWholeTurn() {
    double lo = 0.0, hi = 1.0;  // hue(1, 0, 0) is about 29, hue(1, 0, 1) about 328
    // Bisection on blue: a hue below 180 is still on red's side before the wrap, so lo moves up;
    // otherwise hi moves down. After 60 halvings, hi is the least blue found whose hue has wrapped
    // to just under 360.
    for (int step = 0; step < 60; ++step) {
        const double mid = 0.5 * (lo + hi);
        const std::optional<float> hue = varnel::hueOfChipColour(1.0, 0.0, mid);
        // If any step gives no hue, the search gives up and the test below fails on its assertion.
        if (!hue) return std::nullopt;
        (*hue < 180.0f ? lo : hi) = mid;
    }
    const std::optional<float> hue = varnel::hueOfChipColour(1.0, 0.0, hi);
    // hi is accepted only when its hue lies in [359.9992, 360); otherwise no colour is returned.
    if (!hue || *hue < 359.9992f || *hue >= 360.0f) return std::nullopt;
    return ParamValue{1.0, 0.0, hi};
}

// With the angle at 0, the pick's hue is within 0.001 of it once the wrap at 360 is counted. The
// test requires no angle write, an angle still at 0, and the chip showing the swatch of 0.
TEST_P(ChangeDispatch, APickAWholeTurnAwayWritesNoAngle) {
    const std::optional<ParamValue> pick = colourJustBelowAWholeTurn();
    ASSERT_TRUE(pick) << "no colour with a hue within 0.001 below 360";
    ASSERT_EQ(h_.instance().userEdit(param::kHueCenter, 0.0), kOfxStatOK);
    h_.mark();
    ASSERT_EQ(h_.instance().userEdit(param::kHueCenterChip, *pick), kOfxStatOK);
    EXPECT_TRUE(h_.writesOf(param::kHueCenter).empty());
    EXPECT_EQ(h_.param(param::kHueCenter).value().asDouble(), 0.0);
    expectChipShows(param::kHueCenterChip, 0.0);
}

// A chip change reported as plugin-edited or by time must write neither its angle nor the chip, so
// an echoed chip write never feeds back into the angle.
TEST_P(ChangeDispatch, AChipTheHostReportsAsAPlugInEditIsNotTurnedIntoAnAngle) {
    for (const auto& [angle, chip] : huePairs()) {
        for (const char* reason : {kPlugin, kTime}) {
            h_.setSilently(chip, ParamValue{1.0, 0.0, 0.0});
            h_.mark();
            h_.notify(chip, reason);
            EXPECT_TRUE(h_.writesOf(angle).empty()) << chip << " " << reason;
            EXPECT_TRUE(h_.writesOf(chip).empty()) << chip << " " << reason;
        }
    }
}

// Layout 5 is set silently; a plugin-edited report of range 2's chip must still refresh the target
// text to the triad text.
TEST_P(ChangeDispatch, ChipChangesRefreshTheTexts) {
    h_.setSilently(param::kHueLayout, 5);
    h_.notify(hueBandParamName(2, param::kHueBandChip), kPlugin);
    EXPECT_EQ(h_.text(param::kTargetStatus), "Triad around 45.0 deg");
}

// Every write the plug-in makes in reaction to one user action comes back
// once, and none of those returns makes a new write of the same parameter.
void expectNoFeedback(ControlsHost& h, const std::string& what) {
    // A pending count of zero means every echo of the plug-in's writes has been delivered,
    // whichever delivery mode is in use.
    EXPECT_EQ(h.instance().pendingChangeCount(), 0u) << what;
    std::map<std::string, int> writes;
    for (const host::ParamWrite& w : h.writesSinceMark()) ++writes[w.param];
    // Any parameter written twice since the mark means an echo caused a second write.
    for (const auto& [name, count] : writes) EXPECT_EQ(count, 1) << what << ": " << name << " written again";
    int returned = 0;
    // The changes are cleared before each action in the test below, so this counts only the
    // plugin-edited echoes of that action, which must equal the number of writes.
    for (const host::ChangeEvent& c : h.instance().changes())
        if (c.reason == kOfxChangePluginEdited) ++returned;
    EXPECT_EQ(returned, static_cast<int>(h.writesSinceMark().size())) << what;
}

TEST_P(ChangeDispatch, OwnWritesComeBackWithoutFeedingEachOther) {
    struct Action {
        const char* what;
        std::function<OfxStatus(host::Instance&)> run;
    };
    const std::vector<Action> actions = {
        {"pick a chip",
         [](host::Instance& i) {
             return i.userEdit(param::kHueCenterChip, ParamValue{0.0, 1.0, 0.0});
         }},
        {"move an angle", [](host::Instance& i) { return i.userEdit(param::kHueCenter, 123.0); }},
        {"pick a range chip",
         [](host::Instance& i) {
             return i.userEdit(hueBandParamName(6, param::kHueBandChip), ParamValue{0.2, 0.3, 0.9});
         }},
        {"pick the protected chip",
         [](host::Instance& i) {
             return i.userEdit(param::kProtectedHueChip, ParamValue{1.0, 0.5, 0.0});
         }},
        {"start the preview", [](host::Instance& i) { return i.userEdit(param::kShowAffectedColors, true); }},
        {"finish the preview", [](host::Instance& i) { return i.pressButton(param::kFinishPreview); }},
        {"switch the view", [](host::Instance& i) { return i.userEdit(param::kInspectorView, 1); }},
        {"change the layout", [](host::Instance& i) { return i.userEdit(param::kHueLayout, 3); }},
    };
    // Every action runs on the same instance in turn, with the records cleared and the mark reset
    // first, so each check sees only that action's writes and echoes.
    for (const Action& action : actions) {
        h_.instance().clearRecords();
        h_.mark();
        ASSERT_EQ(action.run(h_.instance()), kOfxStatOK) << action.what;
        expectNoFeedback(h_, action.what);
        // Misuses are also checked after each action, not only at TearDown, so a failure names the
        // action that caused it.
        EXPECT_TRUE(h_.host().misuses().empty()) << action.what << ": " << h_.host().misuseReport();
    }
}

TEST_P(ChangeDispatch, AClipChangeRefreshesTheTexts) {
    ASSERT_EQ(h_.instance().userEdit(param::kInputSpace, 10), kOfxStatOK);  // Auto (Host Tag), no tag yet
    EXPECT_EQ(h_.text(param::kInputStatus),
              "BYPASSED: host color tag missing or unsupported. Choose Input Color Space.");
    // The counter runs 1 to 6 over the six clip and reason pairs, so odd steps tag Source and even
    // steps untag it. The expected text therefore flips each time, and a missed refresh is caught;
    // only Source is retagged, yet a change reported for Output must refresh too.
    int reasonIndex = 0;
    for (const char* clip : {"Source", "Output"}) {
        for (const char* reason : {kUser, kPlugin, kTime}) {
            const bool tagged = ++reasonIndex % 2 == 1;
            h_.instance().setClipColourspace("Source", tagged ? std::optional<std::string>("ACEScct") : std::nullopt);
            ASSERT_EQ(h_.instance().clipChanged(clip, reason), kOfxStatOK);
            EXPECT_EQ(h_.text(param::kInputStatus),
                      tagged ? "Output matches the selected input space."
                             : "BYPASSED: host color tag missing or unsupported. Choose Input "
                               "Color Space.")
                << clip << " " << reason;
        }
    }
}

// Names join the build's bundle and the delivery, for example "CorvaNimba_AfterAction", using only
// characters a test name may hold.
std::string caseName(const testing::TestParamInfo<DispatchCase>& info) {
    const ChangeDelivery delivery = std::get<1>(info.param);
    return buildName(std::get<0>(info.param)) + (delivery == ChangeDelivery::Immediate ? "_Immediate" : "_AfterAction");
}

INSTANTIATE_TEST_SUITE_P(Builds, ChangeDispatch,
                         testing::Combine(testing::ValuesIn(inspectorBuilds()),
                                          testing::Values(ChangeDelivery::AfterAction, ChangeDelivery::Immediate)),
                         caseName);

}  // namespace
}  // namespace varnel::test
