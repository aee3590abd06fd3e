// The five status texts as the host sees them: wording, label, shown or
// hidden, read at the change's time, and written only when they change.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "effect/ParamNames.h"
#include "tests/controls/ControlsHost.h"

namespace varnel::test {

namespace param = varnel::param;

namespace {

using varnel::EffectBuild;

// Exact wordings of the input status; the label changes with them too.
constexpr const char* kResolved = "Output matches the selected input space.";
constexpr const char* kBypassed = "BYPASSED: host color tag missing or unsupported. Choose Input Color Space.";

// Each test runs once per InspectorBuild with its own fresh host.
class StatusTexts : public testing::TestWithParam<InspectorBuild> {
protected:
    ControlsHost h_{GetParam()};

    // Fails the test if the host recorded any misuse of its interface during it, and prints the
    // report.
    void TearDown() override { EXPECT_TRUE(h_.host().misuses().empty()) << h_.host().misuseReport(); }

    void edit(const std::string& name, const host::ParamValue& value) {
        // A non-OK status makes a fatal failure, but it returns only from this helper, so the
        // calling test keeps going.
        ASSERT_EQ(h_.instance().userEdit(name, value), kOfxStatOK) << name;
    }
    void expectShown(const std::string& name, bool shown) {
        EXPECT_EQ(h_.shown(name), shown) << name;
        // Being shown and being enabled must agree, so both are checked.
        EXPECT_EQ(h_.param(name).enabled(), shown) << name;
    }
};

TEST_P(StatusTexts, InputStatusTellsWhetherTheInputSpaceResolves) {
    struct Case {
        int choice;
        std::optional<std::string> tag;
        bool resolved;
    };
    // Choices 0 and 9 resolve without a tag. Choice 10 needs the host tag, matched exactly:
    // "acescct" in lower case and a tag with a trailing space both bypass.
    for (const Case& c : {Case{0, std::nullopt, true}, Case{9, std::nullopt, true}, Case{10, std::nullopt, false},
                          Case{10, std::string("ACEScct"), true}, Case{10, std::string("acescct"), false},
                          Case{10, std::string("srgb_tx "), false}, Case{10, std::string("lin_rec2020"), true}}) {
        // Set before the edits so that each recomputation in the view loop sees the current tag.
        h_.instance().setClipColourspace("Source", c.tag);
        for (int view : {0, 1}) {
            edit(param::kInspectorView, view);
            edit(param::kInputSpace, c.choice);
            const std::string what = "choice " + std::to_string(c.choice) + " tag " + c.tag.value_or("(none)") +
                                     " view " + std::to_string(view);
            EXPECT_EQ(h_.text(param::kInputStatus), c.resolved ? kResolved : kBypassed) << what;
            EXPECT_EQ(h_.param(param::kInputStatus).label(),
                      c.resolved ? "Color Space Status" : "Choose Input Color Space")
                << what;
            // In view 1 the status is always shown. In view 0 it is shown only when the input
            // bypasses.
            expectShown(param::kInputStatus, view == 1 || !c.resolved);
        }
    }
}

TEST_P(StatusTexts, TargetStatusNamesTheTargetedHues) {
    // Layout 1 is the named-range layout, as the text it produces shows.
    edit(param::kHueLayout, 1);
    EXPECT_EQ(h_.text(param::kTargetStatus), "Target: no named ranges enabled");
    expectShown(param::kTargetStatus, true);  // a hue range is in use, even in the Simple view
    edit(hueBandParamName(0, param::kHueBandEnabled), true);
    edit(hueBandParamName(5, param::kHueBandEnabled), true);
    EXPECT_EQ(h_.text(param::kTargetStatus), "Target: Red 29.0 deg, Blue 264.0 deg");
    // Each named range's centre is its own host parameter, and the edit shows up directly in the
    // text.
    edit(hueBandParamName(5, param::kHueBandCenter), 250.3);
    EXPECT_EQ(h_.text(param::kTargetStatus), "Target: Red 29.0 deg, Blue 250.3 deg");

    edit(param::kHueLayout, 2);
    EXPECT_EQ(h_.text(param::kTargetStatus), "Complementary around 45.0 deg");
    edit(param::kPreserveSkinTones, true);
    edit(param::kProtectCustomHue, true);
    edit(param::kProtectedHueCenter, 30.0);
    // Suffixes follow the harmony text here just as in SuffixesAfterHarmony.
    EXPECT_EQ(h_.text(param::kTargetStatus), "Complementary around 45.0 deg; skin protected; 30.0 deg protected");
}

TEST_P(StatusTexts, TargetStatusOfTheSingleRange) {
    if (isHueTwist(GetParam())) {
        EXPECT_EQ(h_.text(param::kTargetStatus), "Twist: all hues; Fan: selected range (45.0 deg, +/-60.0 deg)");
        expectShown(param::kTargetStatus, true);
        // Mode 0 is Twist alone, which limits nothing to a range.
        edit(param::kMode, 0);
        EXPECT_EQ(h_.text(param::kTargetStatus), "Twist: all hues");
        expectShown(param::kTargetStatus, false);  // nothing is limited to a range
        // View 1 shows the text whether or not a range is in use.
        edit(param::kInspectorView, 1);
        expectShown(param::kTargetStatus, true);
        edit(param::kInspectorView, 0);
        edit(param::kCorvaEnabled, true);
        edit(param::kCorvaTargetHue, true);
        EXPECT_EQ(h_.text(param::kTargetStatus),
                  "Twist: all hues; Legacy Corva: selected range (45.0 deg, +/-60.0 deg)");
        expectShown(param::kTargetStatus, true);
        // The gain suffix follows the legacy segment.
        edit("saturationGain", 150.0);
        EXPECT_EQ(h_.text(param::kTargetStatus),
                  "Twist: all hues; Legacy Corva: selected range (45.0 deg, +/-60.0 deg); global saturation gain "
                  "active");
    } else {
        // Rollback builds have no mode choice, so the text starts with the build's own label.
        const std::string label = isSpiral(GetParam()) ? "CorvaSpin Nimba" : "Corva Nimba";
        EXPECT_EQ(h_.text(param::kTargetStatus), label + ": all hues");
        expectShown(param::kTargetStatus, false);
        edit(param::kCorvaTargetHue, true);
        edit(param::kHueWidth, 33.3);
        // The width edit shows up as +/-33.3 deg beside the default 45.0 centre.
        EXPECT_EQ(h_.text(param::kTargetStatus), label + ": 45.0 deg, +/-33.3 deg");
        expectShown(param::kTargetStatus, true);
        edit(param::kCorvaTargetHue, false);
        edit(param::kPreserveSkinTones, true);
        EXPECT_EQ(h_.text(param::kTargetStatus), label + ": all hues; skin protected");
        // Skin protection alone shows the text in view 0, even though all hues are targeted.
        expectShown(param::kTargetStatus, true);
    }
}

TEST_P(StatusTexts, TextsAreReadAtTheChangeTime) {
    h_.param(param::kHueCenter).setKey(0.0, 45.0);
    // Hue centre keys of 45 at time 0 and 90 at time 10. Changing time to 5 must give 67.5, the
    // linear midpoint, so the text is read at the new time rather than at time 0.
    h_.param(param::kHueCenter).setKey(10.0, 90.0);
    // Layout 5 is Triad.
    edit(param::kHueLayout, 5);
    EXPECT_EQ(h_.text(param::kTargetStatus), "Triad around 45.0 deg");
    ASSERT_EQ(h_.instance().changeTime(10.0), kOfxStatOK);
    EXPECT_EQ(h_.text(param::kTargetStatus), "Triad around 90.0 deg");
    ASSERT_EQ(h_.instance().changeTime(5.0), kOfxStatOK);
    EXPECT_EQ(h_.text(param::kTargetStatus), "Triad around 67.5 deg");
}

TEST_P(StatusTexts, PreviewStatusAndItsButtonFollowThePreview) {
    // Preview is off by default: empty text, hidden together with its finish button.
    EXPECT_EQ(h_.text(param::kPreviewStatus), "");
    expectShown(param::kPreviewStatus, false);
    expectShown(param::kFinishPreview, false);
    edit(param::kShowAffectedColors, true);
    EXPECT_EQ(h_.text(param::kPreviewStatus), "SELECTION PREVIEW ON - included in video output and exports.");
    expectShown(param::kPreviewStatus, true);
    expectShown(param::kFinishPreview, true);
    edit(param::kShowAffectedColors, false);
    EXPECT_EQ(h_.text(param::kPreviewStatus), "");
    expectShown(param::kPreviewStatus, false);
    expectShown(param::kFinishPreview, false);
}

TEST_P(StatusTexts, CurveStatusShowsOnlyAContradiction) {
    EXPECT_EQ(h_.text(param::kCurveStatus), "");
    expectShown(param::kCurveStatus, false);
    if (isHueTwist(GetParam())) {
        // A low anchor of 50 with the default pivot and high anchor reproduces overlappingAnchors,
        // giving the same text as LowAnchorPastPivot.
        edit(param::kLowAnchor, 50.0);
        EXPECT_EQ(h_.text(param::kCurveStatus),
                  "Anchors overlap Zero Adjustment. Effective Low: 47.9%; High: 76.0%. Reposition the anchors.");
        expectShown(param::kCurveStatus, true);
        // Curve mode 1 and response 1 each clear the anchor text, as NinePointsIgnoreAnchors and
        // AddedRemovedIgnoresAnchors do.
        edit(param::kCurveMode, 1);
        EXPECT_EQ(h_.text(param::kCurveStatus), "");
        expectShown(param::kCurveStatus, false);
        edit(param::kCurveMode, 0);
        edit(param::kResponse, 1);
        EXPECT_EQ(h_.text(param::kCurveStatus), "");
        expectShown(param::kCurveStatus, false);
        return;
    }
    // Host values 60 and 59 give the same text as the format case with onset 0.6 and crest 0.59.
    edit("corvaOnset", 60.0);
    edit("corvaCrest", 59.0);
    EXPECT_EQ(h_.text(param::kCurveStatus),
              "Peak must follow Start. Effective Peak: 60.1%. Raise Peak or lower Start.");
    expectShown(param::kCurveStatus, true);
    if (!isSpiral(GetParam())) return;
    EXPECT_EQ(h_.param(param::kCurveStatus).label(), "Check Curve Settings");
    // In the spiral build, the hint repeats the status text.
    EXPECT_EQ(h_.param(param::kCurveStatus).hint(), h_.text(param::kCurveStatus));
    edit("corvaCrest", 80.0);
    // Crest 80 satisfies the peak rule, which leaves the curl of -120 inside the half-turn band.
    edit(param::kCorvaCurl, -120.0);
    EXPECT_EQ(h_.text(param::kCurveStatus),
              "The outward return starts beyond 180 degrees of Spiral Sweep. Raise the sweep to reach it.");
    EXPECT_EQ(h_.param(param::kCurveStatus).hint(), h_.text(param::kCurveStatus));
    // A curl of 360 clears both the text and the hint.
    edit(param::kCorvaCurl, 360.0);
    EXPECT_EQ(h_.text(param::kCurveStatus), "");
    EXPECT_EQ(h_.param(param::kCurveStatus).hint(), "");
    expectShown(param::kCurveStatus, false);
}

TEST_P(StatusTexts, BrightnessRangeStatusIsAlwaysShown) {
    EXPECT_EQ(h_.text(param::kBrightnessRangeStatus), "25.0 - 75.0% | feather 10.0%");
    edit(param::kRangeDesaturationLow, 80.0);
    edit(param::kRangeDesaturationHigh, 30.0);
    EXPECT_EQ(h_.text(param::kBrightnessRangeStatus), "30.0 - 80.0% | feather 10.0%");
    edit(param::kRangeDesaturationLow, 40.0);
    edit(param::kRangeDesaturationHigh, 50.0);
    edit(param::kRangeDesaturationFeather, 30.0);
    EXPECT_EQ(h_.text(param::kBrightnessRangeStatus), "40.0 - 50.0% | feather 5.0%");
    edit(param::kRangeDesaturationLow, 50.0);
    EXPECT_EQ(h_.text(param::kBrightnessRangeStatus), "50.0 - 50.0% | empty range");
    // The brightness status is shown and enabled in both inspector views.
    for (int view : {0, 1}) {
        edit(param::kInspectorView, view);
        EXPECT_TRUE(h_.shown(param::kBrightnessRangeStatus));
        EXPECT_TRUE(h_.param(param::kBrightnessRangeStatus).enabled());
    }
}

TEST_P(StatusTexts, ATextIsWrittenOnlyWhenItChanges) {
    // Writes are counted from this mark.
    h_.mark();
    // Mix, the view switch and a clip change alter no shown text, so none of them may write.
    edit("mix", 50.0);
    edit(param::kInspectorView, 1);
    ASSERT_EQ(h_.instance().clipChanged("Source"), kOfxStatOK);
    EXPECT_TRUE(h_.writesSinceMark().empty()) << "nothing shown in the texts changed";

    edit(param::kHueLayout, 3);
    // Layout 3 changes only the target text, which gives exactly one write.
    ASSERT_EQ(h_.writesOf(param::kTargetStatus).size(), 1u);
    EXPECT_EQ(h_.writesOf(param::kTargetStatus)[0].value.asString(), "Analogous around 45.0 deg");
    EXPECT_EQ(h_.writesSinceMark().size(), 1u);
    // Repeating the same layout leaves the text unchanged, so it adds no write.
    edit(param::kHueLayout, 3);
    EXPECT_EQ(h_.writesSinceMark().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Builds, StatusTexts, testing::ValuesIn(inspectorBuilds()),
                         [](const testing::TestParamInfo<InspectorBuild>& info) { return buildName(info.param); });

}  // namespace
}  // namespace varnel::test
