// The curve editor's texts: titles, labels, field values, status lines, the
// accessible name, tick labels and axis titles, captions.
#include <gtest/gtest.h>

#include <cmath>

#include "editors/CurveEditorTexts.h"

namespace varnel {
namespace {

// Only spiralMode is set on a default Parameters; every test below tells the spiral build from the
// others with this one flag.
Parameters build(bool spiral) {
    Parameters p;
    p.spiralMode = spiral;
    return p;
}

// The second CurveEditorState argument picks the rollback layout: without it the title is the
// plural one, and with it the spiral flag picks between the two single-curve titles. The hue-turn
// and tightness labels depend on the spiral flag alone.
TEST(CurveTexts, TitlesAndLabelsByBuild) {
    EXPECT_STREQ(curveEditorTitle(CurveEditorState(build(false), false, nullptr)), L"Corvahue Curves");
    EXPECT_STREQ(curveEditorTitle(CurveEditorState(build(false), true, nullptr)), L"Corva Curve");
    EXPECT_STREQ(curveEditorTitle(CurveEditorState(build(true), true, nullptr)), L"CorvaSpin Curve");
    EXPECT_STREQ(hueTurnLabel(build(false)), L"Hue turn (deg)");
    EXPECT_STREQ(hueTurnLabel(build(true)), L"Sweep (deg)");
    EXPECT_STREQ(tightnessLabel(build(false)), L"Curve tightness");
    EXPECT_STREQ(tightnessLabel(build(true)), L"Tightness");

    // Outside the rollback layout the amount label follows editingFan (twist in degrees, fan in
    // percent); in the rollback layout it follows the spiral flag instead. Each label keeps its
    // '&' mnemonic mark.
    CurveEditorState twist(build(false), false, nullptr);
    EXPECT_STREQ(amountLabel(twist), L"&Twist (deg)");
    twist.editingFan = true;
    EXPECT_STREQ(amountLabel(twist), L"&Fan (%)");
    EXPECT_STREQ(amountLabel(CurveEditorState(build(false), true, nullptr)), L"&Rollback (%)");
    EXPECT_STREQ(amountLabel(CurveEditorState(build(true), true, nullptr)), L"&Desaturation (%)");
}

// Rollback is the only kind whose name changes in the spiral build; NinePoint names count from 1,
// so index 8 is "Curve point 9"; an unknown kind such as 42 falls back to "Point".
TEST(CurveTexts, PointNames) {
    const struct {
        int kind, index;
        bool spiral;
        const wchar_t* name;
    } cases[] = {{Start, 0, false, L"Start"},
                 {Peak, 0, false, L"Peak"},
                 {Rollback, 0, false, L"Rollback"},
                 {Rollback, 0, true, L"Inner turn"},
                 {Low, 0, false, L"Low"},
                 {ZeroAdjustment, 0, false, L"Zero adjustment"},
                 {High, 0, false, L"High"},
                 {NinePoint, 0, false, L"Curve point 1"},
                 {NinePoint, 8, false, L"Curve point 9"},
                 {42, 0, false, L"Point"}};
    for (const auto& c : cases) {
        CurvePoint p;
        p.kind = c.kind;
        p.index = c.index;
        EXPECT_EQ(curvePointName(p, c.spiral), c.name);
    }
}

TEST(CurveTexts, FieldNumbersStatusLinesAndAccessibleName) {
    // Field values keep three decimals: -0.0004 rounds to zero but keeps its minus sign, and a
    // value near the float maximum must still come out in at most 39 characters.
    EXPECT_EQ(fieldText(12.5f), L"12.500");
    EXPECT_EQ(fieldText(-0.0004f), L"-0.000");
    EXPECT_LE(fieldText(3.0e38f).size(), 39u);
    CurveEditorState state(build(false), false, nullptr);
    // With the hue adjustment set to Fan, the twist curve being edited is inactive and its button
    // offers to enable Twist; once editingFan is set, the same settings make the curve active.
    state.settings.mode = Fan;
    EXPECT_STREQ(curveStatusText(state), L"This operation is inactive. Enable it to use this curve in the image.");
    EXPECT_STREQ(enableButtonText(state), L"Enable Twist");
    state.editingFan = true;
    EXPECT_STREQ(curveStatusText(state), L"This operation is active. Apply updates this node.");
    EXPECT_STREQ(enableButtonText(state), L"Enable Fan");
    EXPECT_STREQ(curveStatusText(CurveEditorState(build(false), true, nullptr)),
                 L"Solid = authored curve. Dashed = current settings at Oklab lightness 0.64.");
    // Position and value are each rounded to one decimal: 59.04 gives 59.0 and -12.34 gives -12.3.
    EXPECT_EQ(canvasAccessibleName(L"Peak", 59.04f, -12.34f),
              L"Peak, position 59.0 percent, value -12.3. Use arrows to edit.");
    // Negative hues wrap into 0 to 360: -120 + 360 = 240 and -30 + 360 = 330, while 45 stays as it
    // is.
    EXPECT_EQ(previewHueEntry(-120.0f), L"240.0 degrees");
    EXPECT_EQ(previewHueEntry(45.0f), L"45.0 degrees");
    EXPECT_EQ(inputHueText(-30.0f), L"Input hue 330.0\u00b0");
}

TEST(CurveTexts, ShownAmountsByLayout) {
    CurveEditorState state(build(false), true, nullptr);
    CurvePoint p;
    p.x = 0.25f;
    p.y = 0.75f;
    // Position is x in percent: 0.25 × 100 = 25.
    EXPECT_FLOAT_EQ(shownPosition(p), 25.0f);
    EXPECT_FLOAT_EQ(shownAmount(state, p), 55.0f);  // the rollback amount in percent
    state.rollbackLayout = false;
    // Outside the rollback layout, y = 0.75 reads (0.75 − 0.5) × 360 = 90 on the ±180° twist axis,
    // and (0.75 − 0.5) × 160 = 40 on the ±80% fan axis, as the vertical ticks of the next test
    // show.
    EXPECT_FLOAT_EQ(shownAmount(state, p), 90.0f);
    state.editingFan = true;
    EXPECT_FLOAT_EQ(shownAmount(state, p), 40.0f);
}

// Collects the labels of tick indices 0 to 4 on one axis.
std::vector<std::wstring> ticks(const CurveEditorState& state, bool vertical) {
    std::vector<std::wstring> labels;
    for (int i = 0; i < 5; ++i)
        labels.push_back(vertical ? verticalTickLabel(state, i) : horizontalTickLabel(state, i));
    return labels;
}

TEST(CurveTexts, TickLabelsPerLayoutAndResponse) {
    CurveEditorState state(build(false), true, nullptr);
    const std::vector<std::wstring> percent = {L"0%", L"25%", L"50%", L"75%", L"100%"};
    EXPECT_EQ(ticks(state, true), percent);
    EXPECT_EQ(ticks(state, false), percent);
    state.rollbackLayout = false;
    EXPECT_EQ(ticks(state, true),
              (std::vector<std::wstring>{L"-180\u00b0", L"-90\u00b0", L"0\u00b0", L"90\u00b0", L"180\u00b0"}));
    state.editingFan = true;
    EXPECT_EQ(ticks(state, true), (std::vector<std::wstring>{L"-80%", L"-40%", L"0%", L"40%", L"80%"}));
    // With the added/removed response, the horizontal ticks come from changeRange: 0.2 spans
    // ±20.0% with signs and one decimal, and the middle tick is a bare "0%".
    state.settings.response = AddedRemovedSaturation;
    state.settings.changeRange = 0.2f;
    EXPECT_EQ(ticks(state, false), (std::vector<std::wstring>{L"-20.0%", L"-10.0%", L"0%", L"+10.0%", L"+20.0%"}));
}

TEST(CurveTexts, AxisTitlesWithTheSensitivityFactor) {
    CurveEditorState state(build(false), true, nullptr);
    EXPECT_EQ(verticalAxisTitle(state), L"Output saturation");
    EXPECT_EQ(horizontalAxisTitle(state), L"Input saturation");
    // The factor appears in the horizontal title with two decimals; 7 is shown as 5.00, and NaN
    // drops the factor and gives the plain input title.
    state.settings.saturationSensitivity = 2.5f;
    EXPECT_EQ(horizontalAxisTitle(state), L"Response saturation (2.50\u00d7)");
    state.settings.saturationSensitivity = 7.0f;
    EXPECT_EQ(horizontalAxisTitle(state), L"Response saturation (5.00\u00d7)");
    state.settings.saturationSensitivity = NAN;
    EXPECT_EQ(horizontalAxisTitle(state), L"Input saturation");
    state.rollbackLayout = false;
    EXPECT_EQ(verticalAxisTitle(state), L"Hue twist");
    state.editingFan = true;
    EXPECT_EQ(verticalAxisTitle(state), L"Fan spread");
    state.settings.response = AddedRemovedSaturation;
    // In the change response a factor of 1 is left out of the title, while 3 is shown.
    state.settings.saturationSensitivity = 1.0f;
    EXPECT_EQ(horizontalAxisTitle(state), L"Saturation change");
    state.settings.saturationSensitivity = 3.0f;
    EXPECT_EQ(horizontalAxisTitle(state), L"Saturation change (3.00\u00d7)");
}

TEST(CurveTexts, Captions) {
    // An empty note gives the bare caption; any other note follows it after a middle dot.
    EXPECT_EQ(histogramCaption(L""), L"Source snapshot (approx.)");
    EXPECT_EQ(histogramCaption(L"No selected source colors at opening"),
              L"Source snapshot (approx.) \u00b7 No selected source colors at opening");
    EXPECT_STREQ(huePathCaption(true), L"Dashed = processed result");
    EXPECT_STREQ(huePathCaption(false), L"Authored full-strength curve");
    EXPECT_STREQ(kFooterHint, L"Ctrl+\u2190/\u2192 select  \u00b7  Arrows adjust");
}

}  // namespace
}  // namespace varnel
