// The editor runners with windows that follow a script (the probe bundles):
// what each window is given, and how an Apply returns to the parameters as
// one named undo block while Cancel changes nothing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "effect/ParamNames.h"
#include "host/ImageBuffer.h"
#include "tests/controls/ControlsHost.h"
#include "tests/controls/probe/EditorScript.h"

namespace varnel::test {

namespace param = varnel::param;

namespace {

std::string probeFolder() {
    // The scripted bundles load from the folder in CORVA_INSPECTOR_PROBE_DIR, or from the working
    // directory when it is unset.
    const char* dir = std::getenv("CORVA_INSPECTOR_PROBE_DIR");
    return dir ? dir : ".";
}

// The plug-in's writes inside the edit blocks, and the blocks.
struct BlockWrite {
    // Name of the parameter written inside the block.
    std::string param;
    // The value of that write as the host recorded it.
    host::ParamValue value;
};

class EditorWriteBack : public testing::TestWithParam<InspectorBuild> {
protected:
    // Unlike EditorButtons, changes are delivered after the action, and the bundle loaded is the
    // build's own name with "Scripted" appended, taken from the probe folder.
    ControlsHost h_{GetParam(),
                    host::ChangeDelivery::AfterAction,
                    {},
                    probeFolder(),
                    std::string(GetParam().bundle) + "Scripted"};
    // What the probe windows follow and report into: tests set the outcome and edits before a
    // press, then read back what the window was given.
    EditorScript script_;

    // The setter is looked up by its exported symbol and handed a pointer to script_, which lives
    // as long as the fixture. A missing symbol stops the test at the ASSERT.
    void SetUp() override {
        setScript_ =
            reinterpret_cast<SetEditorScriptFunction>(const_cast<void*>(h_.bundle().symbol(kSetEditorScriptSymbol)));
        ASSERT_NE(setScript_, nullptr);
        setScript_(&script_);
        // Clearing records and marking here keeps host setup out of every later count.
        h_.instance().clearRecords();
        h_.mark();
    }
    void TearDown() override {
        // The pointer is withdrawn first so the bundle keeps nothing pointing at this fixture; the
        // check covers a SetUp that failed before the lookup.
        if (setScript_) setScript_(nullptr);
        EXPECT_EQ(h_.instance().liveImageCount(), 0);
        EXPECT_TRUE(h_.host().misuses().empty()) << h_.host().misuseReport();
    }

    // Every build other than the hue-twist one counts as a rollback build; several tests branch on
    // this.
    bool rollbackBuild() const { return !isHueTwist(GetParam()); }

    void press(const std::string& button) { ASSERT_EQ(h_.instance().pressButton(button), kOfxStatOK) << button; }

    // The single edit block since the mark, with its writes in order.
    std::vector<BlockWrite> onlyBlock(const std::string& name) {
        const std::vector<host::EditBlock> blocks = h_.instance().editBlocks();
        EXPECT_EQ(blocks.size(), 1u);
        if (blocks.size() != 1) return {};
        EXPECT_EQ(blocks[0].name, name);
        EXPECT_TRUE(blocks[0].closed);
        const std::vector<host::ParamWrite> writes = h_.instance().paramWrites();
        std::vector<BlockWrite> inBlock;
        for (int index : blocks[0].writes) inBlock.push_back({writes[index].param, writes[index].value});
        return inBlock;
    }

    void sourceImage(std::shared_ptr<host::ImageBuffer> image) {
        h_.instance().setClipImage("Source", std::move(image));
    }

private:
    // Null until SetUp finds the symbol; TearDown tests it before calling.
    SetEditorScriptFunction setScript_ = nullptr;
};

// A w x h image from the origin, every pixel set to rgba.
std::shared_ptr<host::ImageBuffer> uniformImage(int w, int h, std::array<float, 4> rgba) {
    auto image = std::make_shared<host::ImageBuffer>(OfxRectI{0, 0, w, h});
    image->fill(rgba);
    return image;
}

std::vector<std::string> paramsOf(const std::vector<BlockWrite>& writes) {
    std::vector<std::string> names;
    for (const BlockWrite& w : writes) names.push_back(w.param);
    return names;
}

// Oklab hue of linear Rec.709 red.
const double kRedHue = std::atan2(0.12585, 0.22486) * 180.0 / 3.14159265358979;

// Apply with no edit still opens and closes one named block, but with nothing written inside it.
TEST_P(EditorWriteBack, CurveApplyWithoutChangeOpensAnEmptyBlock) {
    script_.outcome = WindowOutcome::Apply;
    press(param::kEditCurve);
    EXPECT_EQ(script_.windowsRun, 1);
    EXPECT_TRUE(onlyBlock("Edit Color Curve").empty());
    EXPECT_TRUE(h_.messagesSinceMark().empty());
}

TEST_P(EditorWriteBack, CurveEditorGetsTheEditorReadingAtTheTime) {
    // The stored value is on, yet the editor is expected to be given off.
    ASSERT_EQ(h_.instance().userEdit(param::kShowAffectedColors, true), kOfxStatOK);
    ASSERT_EQ(h_.instance().userEdit(param::kInputSpace, 10), kOfxStatOK);  // Auto, untagged: a render would bypass
    // mix is keyed 20 at time 0 and 60 at time 10; at time 5 the editor receives 0.4.
    h_.param("mix").setKey(0.0, 20.0);
    h_.param("mix").setKey(10.0, 60.0);
    if (!rollbackBuild()) h_.setSilently(curvePointParamName(false, 2), 12.0);  // Low and High: not read for a render
    ASSERT_EQ(h_.instance().changeTime(5.0), kOfxStatOK);
    script_.outcome = WindowOutcome::Cancel;
    press(param::kEditCurve);
    ASSERT_EQ(script_.windowsRun, 1);
    // The editor is handed settings read at the change time 5, not the stored defaults.
    EXPECT_FALSE(script_.curveSettings.showAffectedColors);
    EXPECT_FLOAT_EQ(script_.curveSettings.mix, 0.4f);
    EXPECT_EQ(script_.curveRollbackLayout, rollbackBuild());
    EXPECT_EQ(script_.curveSettings.rollbackVariant, rollbackBuild());
    if (!rollbackBuild()) {
        EXPECT_EQ(script_.curveSettings.twistPoints[2], 12.0f);
    }
    // Without a usable input space the source is not read.
    EXPECT_EQ(std::wstring(script_.histogramStatus), L"Source unavailable; curve remains editable");
    // Nothing is fetched at all, and Cancel leaves no block.
    EXPECT_TRUE(h_.instance().imageFetches().empty());
    EXPECT_TRUE(h_.instance().editBlocks().empty());
}

TEST_P(EditorWriteBack, CurveEditorMeasuresTheSourceHistogram) {
    script_.outcome = WindowOutcome::Cancel;
    press(param::kEditCurve);
    // The first press has no chosen input space and no image, so it reports the unavailable
    // status.
    EXPECT_EQ(std::wstring(script_.histogramStatus), L"Source unavailable; curve remains editable");

    // Input space 2, linear Rec.709 as elsewhere in this file.
    ASSERT_EQ(h_.instance().userEdit(param::kInputSpace, 2), kOfxStatOK);
    sourceImage(uniformImage(256, 144, {0.6f, 0.2f, 0.1f, 1.0f}));
    // Select every hue: the rollback builds target all hues by default, the
    // hue-twist build when twist works on all hues.
    if (!rollbackBuild()) {
        ASSERT_EQ(h_.instance().userEdit(param::kMode, 0), kOfxStatOK);
    }
    h_.instance().clearRecords();
    press(param::kEditCurve);
    EXPECT_EQ(std::wstring(script_.histogramStatus), L"Selected colors at opening; reopen to refresh");
    int full = 0;
    // Counts bins that are exactly 1; one uniform colour should fill one bin.
    for (float bin : script_.histogramBins) full += bin == 1.0f;
    EXPECT_EQ(full, 1);
    const std::vector<host::ImageFetch> fetches = h_.instance().imageFetches();
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_TRUE(fetches[0].released);

    // Zero alpha: a frame is read but selects nothing.
    sourceImage(uniformImage(16, 16, {0.6f, 0.2f, 0.1f, 0.0f}));
    press(param::kEditCurve);
    EXPECT_EQ(std::wstring(script_.histogramStatus), L"No selected source colors at opening");
}

TEST_P(EditorWriteBack, CurveApplyWritesTheChangedRowsInShownUnits) {
    // Fold is keyed at 0 and 20, so it is animated while Curl stays static.
    h_.param(param::kCorvaFold).setKey(0.0, 55.0);
    h_.param(param::kCorvaFold).setKey(20.0, 55.0);
    ASSERT_EQ(h_.instance().changeTime(5.0), kOfxStatOK);
    h_.instance().clearRecords();
    script_.outcome = WindowOutcome::Apply;
    // Fold is returned as 0.25 and written as 25 in shown units, while Curl's 75 is written
    // unchanged.
    script_.editCurve = [](varnel::Parameters& s) {
        s.corvaFold = 0.25f;
        s.corvaCurl = 75.0f;
    };
    press(param::kEditCurve);
    const std::vector<BlockWrite> writes = onlyBlock("Edit Color Curve");
    ASSERT_EQ(paramsOf(writes), (std::vector<std::string>{param::kCorvaCurl, param::kCorvaFold}));  // table order
    EXPECT_EQ(writes[0].value.asDouble(), 75.0);
    EXPECT_NEAR(writes[1].value.asDouble(), 25.0, 1e-5);
    const std::vector<host::ParamWrite> foldWrites = h_.instance().paramWrites();
    // The animated Fold gets its write at time 5, and the static Curl is written without a key.
    for (const host::ParamWrite& w : foldWrites) {
        if (w.param == param::kCorvaFold) {
            ASSERT_TRUE(w.time.has_value());  // animated: a key at the editor's time
            EXPECT_EQ(*w.time, 5.0);
        }
        if (w.param == param::kCorvaCurl) {
            EXPECT_FALSE(w.keyed);
        }
    }
    EXPECT_NEAR(h_.param(param::kCorvaFold).valueAt(5.0).asDouble(), 25.0, 1e-5);
    EXPECT_EQ(h_.param(param::kCorvaCurl).value().asDouble(), 75.0);
}

TEST_P(EditorWriteBack, CurveApplyOfTheTwistAndFanChoicesAndPoints) {
    script_.outcome = WindowOutcome::Apply;
    script_.editCurve = [](varnel::Parameters& s) {
        s.mode = varnel::Twist;
        s.twistPoints[3] = 7.5f;
        s.fanPoints[8] = -20.0f;
        // The rollback builds drop all four of these edits, so the block is empty there.
        s.curveMode = varnel::NinePoints;
    };
    press(param::kEditCurve);
    const std::vector<BlockWrite> writes = onlyBlock("Edit Color Curve");
    if (rollbackBuild()) {
        EXPECT_TRUE(writes.empty()) << "the rollback builds have no twist and fan controls";
        return;
    }
    // Written in table order: mode, twist point 3, fan point 8, curve mode; the two choices are
    // written as ints 0 and 1.
    ASSERT_EQ(paramsOf(writes), (std::vector<std::string>{param::kMode, curvePointParamName(false, 3),
                                                          curvePointParamName(true, 8), param::kCurveMode}));
    EXPECT_EQ(writes[0].value.asInt(), 0);
    EXPECT_EQ(writes[1].value.asDouble(), 7.5);
    EXPECT_EQ(writes[2].value.asDouble(), -20.0);
    EXPECT_EQ(writes[3].value.asInt(), 1);
    // The nine twist points are what the inspector shows now.
    EXPECT_TRUE(h_.shown("twistPoints"));
    EXPECT_TRUE(h_.shown(param::kInterpolation));
    EXPECT_FALSE(h_.shown("fanPoints"));
    EXPECT_FALSE(h_.shown("twoSided"));
}

TEST_P(EditorWriteBack, CurveCancelChangesNothing) {
    script_.outcome = WindowOutcome::Cancel;
    // The script still edits the settings, but Cancel discards them.
    script_.editCurve = [](varnel::Parameters& s) { s.corvaFold = 0.25f; };
    press(param::kEditCurve);
    EXPECT_TRUE(h_.instance().editBlocks().empty());
    EXPECT_TRUE(h_.writesSinceMark().empty());
    EXPECT_TRUE(h_.messagesSinceMark().empty());
}

TEST_P(EditorWriteBack, RangeEditorOpensSanitisedAndApplyWritesTheSanitising) {
    // Low 80 and High 30 are stored crossed. The window opens with them swapped to 0.3 and 0.8 and
    // a feather of 0.1, and an Apply with no edit writes the swapped pair back in percent; feather
    // is not written.
    ASSERT_EQ(h_.instance().userEdit(param::kRangeDesaturationLow, 80.0), kOfxStatOK);
    ASSERT_EQ(h_.instance().userEdit(param::kRangeDesaturationHigh, 30.0), kOfxStatOK);
    h_.instance().clearRecords();
    script_.outcome = WindowOutcome::Apply;
    press(param::kEditBrightnessRange);
    EXPECT_FLOAT_EQ(script_.openedRange.low, 0.3f);
    EXPECT_FLOAT_EQ(script_.openedRange.high, 0.8f);
    EXPECT_FLOAT_EQ(script_.openedRange.feather, 0.1f);
    const std::vector<BlockWrite> writes = onlyBlock("Edit Brightness Range");
    ASSERT_EQ(paramsOf(writes),
              (std::vector<std::string>{param::kRangeDesaturationLow, param::kRangeDesaturationHigh}));
    EXPECT_NEAR(writes[0].value.asDouble(), 30.0, 1e-4);
    EXPECT_NEAR(writes[1].value.asDouble(), 80.0, 1e-4);
    // The status shows both edges and the feather in percent with one decimal.
    EXPECT_EQ(h_.text(param::kBrightnessRangeStatus), "30.0 - 80.0% | feather 10.0%");
}

TEST_P(EditorWriteBack, RangeApplyKeysAnAnimatedEdge) {
    h_.param(param::kRangeDesaturationHigh).setKey(0.0, 75.0);
    h_.param(param::kRangeDesaturationHigh).setKey(9.0, 75.0);
    ASSERT_EQ(h_.instance().changeTime(3.0), kOfxStatOK);
    h_.instance().clearRecords();
    script_.outcome = WindowOutcome::Apply;
    script_.setRange = true;
    script_.range = {0.2f, 0.6f, 0.05f};
    press(param::kEditBrightnessRange);
    const std::vector<BlockWrite> writes = onlyBlock("Edit Brightness Range");
    // Low and feather are static, so they are written without a key, while the animated High gets
    // a key at the change time 3.
    ASSERT_EQ(paramsOf(writes), (std::vector<std::string>{param::kRangeDesaturationLow, param::kRangeDesaturationHigh,
                                                          param::kRangeDesaturationFeather}));
    for (const host::ParamWrite& w : h_.instance().paramWrites()) {
        if (w.param == param::kRangeDesaturationHigh) {
            ASSERT_TRUE(w.time.has_value());
            EXPECT_EQ(*w.time, 3.0);
        } else if (w.param == param::kRangeDesaturationLow || w.param == param::kRangeDesaturationFeather) {
            EXPECT_FALSE(w.keyed) << w.param;
        }
    }
    EXPECT_EQ(h_.text(param::kBrightnessRangeStatus), "20.0 - 60.0% | feather 5.0%");
}

// A host may deliver the press at a time that is not finite: the edit is
// kept for the static edges, and no key lands at that time.
TEST_P(EditorWriteBack, RangeApplyAtATimeThatIsNotFiniteWritesNoKey) {
    h_.param(param::kRangeDesaturationHigh).setKey(0.0, 75.0);
    h_.param(param::kRangeDesaturationHigh).setKey(9.0, 75.0);
    // NaN, plus infinity and minus infinity.
    const double times[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (int i = 0; i < 3; ++i) {
        const double time = times[i];
        ASSERT_EQ(h_.instance().changeTime(time), kOfxStatOK);
        h_.instance().clearRecords();
        script_.outcome = WindowOutcome::Apply;
        script_.setRange = true;
        script_.range = {0.2f + 0.1f * i, 0.6f, 0.05f + 0.01f * i};  // each Apply changes the static edges again
        press(param::kEditBrightnessRange);
        // The animated High cannot be keyed at a time that is not finite, so it is left out of the
        // block; Low and Feather still change.
        EXPECT_EQ(paramsOf(onlyBlock("Edit Brightness Range")),
                  (std::vector<std::string>{param::kRangeDesaturationLow, param::kRangeDesaturationFeather}))
            << time;
        for (const host::ParamWrite& w : h_.instance().paramWrites()) EXPECT_FALSE(w.keyed) << w.param << " " << time;
        // Still only the two keys set at the start.
        EXPECT_EQ(h_.param(param::kRangeDesaturationHigh).keyCount(), 2) << time;
    }
}

TEST_P(EditorWriteBack, RangeApplyWithoutChangeAndCancel) {
    script_.outcome = WindowOutcome::Apply;
    press(param::kEditBrightnessRange);
    // The first Apply, with no edit, gives an empty block; records are cleared before the Cancel.
    EXPECT_TRUE(onlyBlock("Edit Brightness Range").empty());
    h_.instance().clearRecords();
    script_.outcome = WindowOutcome::Cancel;
    script_.setRange = true;
    script_.range = {0.1f, 0.2f, 0.0f};
    press(param::kEditBrightnessRange);
    EXPECT_TRUE(h_.instance().editBlocks().empty());
    EXPECT_TRUE(h_.instance().paramWrites().empty());
    EXPECT_TRUE(h_.messagesSinceMark().empty());
}

TEST_P(EditorWriteBack, SampledHueReturnsToTheAngleAndChip) {
    ASSERT_EQ(h_.instance().userEdit(param::kInputSpace, 2), kOfxStatOK);  // linear Rec.709
    sourceImage(uniformImage(40, 30, {1.0f, 0.0f, 0.0f, 1.0f}));
    h_.instance().clearRecords();
    script_.outcome = WindowOutcome::Apply;
    // The window reports a pick at (20, 15) in the uniform red 40 x 30 image.
    script_.samplePosition = true;
    script_.sampleX = 20;
    script_.sampleY = 15;
    // Each sampler button writes its own angle and chip pair, the angle first.
    for (const auto& [button, angle, chip] :
         {std::tuple<std::string, std::string, std::string>{param::kSampleHue, param::kHueCenter,
                                                            param::kHueCenterChip},
          {param::kSampleProtectedHue, param::kProtectedHueCenter, param::kProtectedHueChip},
          {hueBandParamName(2, param::kHueBandSample), hueBandParamName(2, param::kHueBandCenter),
           hueBandParamName(2, param::kHueBandChip)}}) {
        h_.instance().clearRecords();
        press(button);
        ASSERT_TRUE(script_.sampled) << button;
        const std::vector<BlockWrite> writes = onlyBlock("Sample Hue");
        ASSERT_EQ(paramsOf(writes), (std::vector<std::string>{angle, chip})) << button;
        EXPECT_NEAR(h_.param(angle).value().asDouble(), kRedHue, 0.01) << button;
        // swatchOf gives the chip colour for an angle; the written chip must match it component by
        // component.
        const host::ParamValue swatch = swatchOf(h_.param(angle).value().asDouble());
        for (size_t c = 0; c < 3; ++c) EXPECT_NEAR(h_.param(chip).value().component(c), swatch.component(c), 1e-6);
        const std::vector<host::ImageFetch> fetches = h_.instance().imageFetches();
        ASSERT_EQ(fetches.size(), 1u);
        EXPECT_TRUE(fetches[0].released);
    }
}

TEST_P(EditorWriteBack, SampledHueWithinAThousandthOnlyBringsTheChipInStep) {
    sourceImage(uniformImage(8, 8, {0.5f, 0.3f, 0.2f, 1.0f}));
    // The chip is set to black without a change notice, so it disagrees with any hue.
    h_.setSilently(param::kHueCenterChip, host::ParamValue{0.0, 0.0, 0.0});
    h_.instance().clearRecords();
    script_.outcome = WindowOutcome::Apply;
    // 45.0005 is within a thousandth of the angle, so the angle stays 45.0 and only the chip is
    // written.
    script_.hue = 45.0005f;
    press(param::kSampleHue);
    const std::vector<BlockWrite> writes = onlyBlock("Sample Hue");
    ASSERT_EQ(paramsOf(writes), std::vector<std::string>{param::kHueCenterChip});
    EXPECT_EQ(h_.param(param::kHueCenter).value().asDouble(), 45.0);
}

TEST_P(EditorWriteBack, SamplerCancelOrNoStableHueChangesNothing) {
    sourceImage(uniformImage(8, 8, {0.3f, 0.3f, 0.3f, 1.0f}));  // grey: no hue anywhere
    script_.outcome = WindowOutcome::Apply;
    script_.samplePosition = true;
    script_.sampleX = 4;
    script_.sampleY = 4;
    press(param::kSampleHue);
    // On grey no stable hue is found, so Apply writes nothing.
    EXPECT_FALSE(script_.sampled);
    script_.samplePosition = false;
    script_.outcome = WindowOutcome::Cancel;
    press(param::kSampleProtectedHue);
    // Both windows ran, yet there is no block, write or message.
    EXPECT_EQ(script_.windowsRun, 2);
    EXPECT_TRUE(h_.instance().editBlocks().empty());
    EXPECT_TRUE(h_.writesSinceMark().empty());
    EXPECT_TRUE(h_.messagesSinceMark().empty());
}

TEST_P(EditorWriteBack, PreviewSnapshotOfTheSource) {
    ASSERT_EQ(h_.instance().userEdit(param::kInputSpace, 2), kOfxStatOK);
    auto image = uniformImage(3200, 100, {0.0f, 0.0f, 0.0f, 1.0f});
    // Preview pixel (0, 0) shows source pixel (1, 1): a 1600 x 50 copy.
    image->setPixel(1, 1, {2.0f, 1.0f, 0.5f, 1.0f});
    // Pixel aspect 2 is passed to the window unchanged.
    image->setPixelAspectRatio(2.0);
    sourceImage(image);
    script_.outcome = WindowOutcome::Cancel;
    // -4 stops gives the second preview value checked below.
    script_.exposureStops = -4;
    press(param::kSampleHue);
    EXPECT_EQ(script_.sourceWidth, 3200);
    EXPECT_EQ(script_.sourceHeight, 100);
    EXPECT_EQ(script_.previewWidth, 1600);
    EXPECT_EQ(script_.previewHeight, 50);
    EXPECT_EQ(script_.pixelAspect, 2.0);
    EXPECT_EQ(script_.firstPreviewPixel, 0xFFBC89u);        // bytes 255, 188, 137
    EXPECT_EQ(script_.firstPixelAfterExposure, 0x634731u);  // bytes 99, 71, 49 at -4 EV
}

TEST_P(EditorWriteBack, SamplerFollowsTheAlphaHandling) {
    ASSERT_EQ(h_.instance().userEdit(param::kInputSpace, 3), kOfxStatOK);  // sRGB: alpha changes the decoded hue
    auto straightImage = uniformImage(8, 8, {0.5f, 0.2f, 0.1f, 1.0f});
    auto premultipliedImage = uniformImage(8, 8, {0.25f, 0.1f, 0.05f, 0.5f});
    premultipliedImage->setPremultiplication(kOfxImagePreMultiplied);
    script_.outcome = WindowOutcome::Cancel;
    script_.samplePosition = true;
    script_.sampleX = 4;
    script_.sampleY = 4;
    // Attaches the image, sets the alpha mode, presses Apply and returns the hue centre that was
    // written.
    auto sampledHue = [&](std::shared_ptr<host::ImageBuffer> image, int alphaMode) {
        sourceImage(std::move(image));
        EXPECT_EQ(h_.instance().userEdit(param::kAlphaMode, alphaMode), kOfxStatOK);
        script_.outcome = WindowOutcome::Apply;
        script_.sampled = false;
        press(param::kSampleHue);
        EXPECT_TRUE(script_.sampled);
        return h_.param(param::kHueCenter).value().asDouble();
    };
    const double reference = sampledHue(straightImage, 0);
    EXPECT_NEAR(sampledHue(premultipliedImage, 0), reference, 1e-3) << "Auto follows the image";
    EXPECT_NEAR(sampledHue(premultipliedImage, 2), reference, 1e-3) << "Premultiplied";
    // Straight mode skips the division, so the sRGB decode lands more than 0.1 degree away.
    EXPECT_GT(std::fabs(sampledHue(premultipliedImage, 1) - reference), 0.1) << "Straight does not divide";
}

// The same build list and naming as EditorButtons.
INSTANTIATE_TEST_SUITE_P(Builds, EditorWriteBack, testing::ValuesIn(inspectorBuilds()),
                         [](const testing::TestParamInfo<InspectorBuild>& info) { return buildName(info.param); });

}  // namespace
}  // namespace varnel::test
