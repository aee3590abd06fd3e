// The editor push buttons. Without editor windows (Linux never has them; on
// Windows these tests load bundles built without them) a press ends as a
// window that cannot open ends: a
// warning with the window's id and text, and no parameter change. The hue
// sampler first checks the input colour space and the source frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effect/ParamNames.h"
#include "engine/Parameters.h"
#include "host/ImageBuffer.h"
#include "tests/controls/ControlsHost.h"

namespace varnel::test {
namespace {

// The expected texts are compared whole against each warning, so any change to the plug-in's
// wording has to be made in these constants as well.
constexpr const char* kCurveWindowText =
    "The curve window could not open. All curve controls are still available as sliders.";
constexpr const char* kRangeWindowText =
    "The brightness range window could not open. Darker Edge, Brighter Edge and Edge Feather are still "
    "available in the Inspector.";
constexpr const char* kSampleWindowText = "The source preview window could not open.";
constexpr const char* kNoFloatFrameText = "The host could not provide a float RGBA source frame at this position.";

// One button, with the message id and text a press of it is expected to warn with when its window
// cannot open.
struct ButtonCase {
    std::string button;
    std::string id;
    std::string text;
};

// Lists every button whose press reaches the window step once a float RGBA source frame is
// attached: both editors, both hue samplers and one sampler per named hue range, 4 +
// kNamedHueRangeCount cases. All sampler buttons share one id and text, so the message alone
// cannot tell them apart.
std::vector<ButtonCase> buttonsWithASourceFrame() {
    std::vector<ButtonCase> buttons = {{param::kEditCurve, "curveWindow", kCurveWindowText},
                                       {param::kEditBrightnessRange, "brightnessRangeWindow", kRangeWindowText},
                                       {param::kSampleHue, "sampleWindow", kSampleWindowText},
                                       {param::kSampleProtectedHue, "sampleWindow", kSampleWindowText}};
    for (int i = 0; i < kNamedHueRangeCount; ++i)
        buttons.push_back({hueBandParamName(i, param::kHueBandSample), "sampleWindow", kSampleWindowText});
    return buttons;
}

// A float image of the given bounds, 64 x 36 from the origin by default, filled with one opaque
// colour (alpha 1).
std::shared_ptr<host::ImageBuffer> floatSource(OfxRectI bounds = {0, 0, 64, 36}) {
    auto image = std::make_shared<host::ImageBuffer>(bounds);
    image->fill({0.5f, 0.3f, 0.2f, 1.0f});
    return image;
}

// Each test runs once per build from inspectorBuilds(), named through buildName at the
// instantiation below.
class EditorButtons : public testing::TestWithParam<InspectorBuild> {
protected:
    // A fresh host for the test's build, constructed before each test body runs.
    ControlsHost h_{GetParam()};

    // After every test, no fetched source image may still be held and the host must have logged no
    // misuse, so a press path that fetches an image and never releases it fails here.
    void TearDown() override {
        EXPECT_EQ(h_.instance().liveImageCount(), 0);
        EXPECT_TRUE(h_.host().misuses().empty()) << h_.host().misuseReport();
    }

    // One press: exactly the warning, and nothing written.
    void expectWarningOnly(const std::string& button, const std::string& id, const std::string& text) {
        // Marking first means messages and writes from earlier steps, such as attaching the clip
        // image, are not counted against this press.
        h_.mark();
        // An ASSERT failure inside this helper returns only from the helper, so the calling test
        // goes on to its next button.
        ASSERT_EQ(h_.instance().pressButton(button), kOfxStatOK) << button;
        const std::vector<host::MessageRecord> messages = h_.messagesSinceMark();
        ASSERT_EQ(messages.size(), 1u) << button;
        EXPECT_EQ(messages[0].type, kOfxMessageWarning) << button;
        EXPECT_EQ(messages[0].id, id) << button;
        EXPECT_EQ(messages[0].text, text) << button;
        // Values and undo blocks are checked separately: a block opened with no writes inside
        // still counts as a change.
        EXPECT_TRUE(h_.writesSinceMark().empty()) << button;
        EXPECT_TRUE(h_.instance().editBlocks().empty()) << button;
    }
};

// Every button is pressed in turn against the same float frame, each expecting only its own
// warning.
TEST_P(EditorButtons, EachWindowThatCannotOpenIsReported) {
    h_.instance().setClipImage("Source", floatSource());
    for (const ButtonCase& c : buttonsWithASourceFrame()) expectWarningOnly(c.button, c.id, c.text);
}

// A change notice whose reason is the plug-in's own edit or a time change must do nothing for
// these buttons: no warning and not even a source fetch.
TEST_P(EditorButtons, OnlyAUserEditOpensAnEditor) {
    h_.instance().setClipImage("Source", floatSource());
    for (const ButtonCase& c : buttonsWithASourceFrame()) {
        // Both reasons are OpenFX change reasons other than a user edit.
        for (const char* reason : {kOfxChangePluginEdited, kOfxChangeTime}) {
            h_.mark();
            EXPECT_EQ(h_.notify(c.button, reason), kOfxStatOK);
            EXPECT_TRUE(h_.messagesSinceMark().empty()) << c.button << " " << reason;
            EXPECT_TRUE(h_.instance().imageFetches().empty()) << c.button << " " << reason;
        }
    }
}

// No clip image is attached, unlike every sampler case, yet both presses still end at the window
// warning.
TEST_P(EditorButtons, TheCurveAndRangeEditorsOpenWithoutASourceFrame) {
    // The curve editor only loses its histogram; the range editor never reads the source.
    expectWarningOnly(param::kEditCurve, "curveWindow", kCurveWindowText);
    expectWarningOnly(param::kEditBrightnessRange, "brightnessRangeWindow", kRangeWindowText);
}

// The fetch must use the instance's current time set by changeTime, 12.0 here, and the image must
// be released before the press returns.
TEST_P(EditorButtons, TheCurveEditorReadsTheSourceAtTheChangeTime) {
    h_.instance().setClipImage("Source", floatSource());
    ASSERT_EQ(h_.instance().changeTime(12.0), kOfxStatOK);
    // Clearing records after changeTime drops anything recorded before the press, so exactly the
    // press's own fetch is counted.
    h_.instance().clearRecords();
    ASSERT_EQ(h_.instance().pressButton(param::kEditCurve), kOfxStatOK);
    const std::vector<host::ImageFetch> fetches = h_.instance().imageFetches();
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].clip, "Source");
    EXPECT_EQ(fetches[0].time, 12.0);
    EXPECT_TRUE(fetches[0].released);
}

TEST_P(EditorButtons, SamplerNeedsAResolvedInputSpace) {
    h_.instance().setClipImage("Source", floatSource());
    ASSERT_EQ(h_.instance().userEdit(param::kInputSpace, 10), kOfxStatOK);  // Auto (Host Tag) and no tag
    const std::string buttons[] = {param::kSampleHue, param::kSampleProtectedHue,
                                   hueBandParamName(4, param::kHueBandSample)};
    for (const std::string& button : buttons) {
        expectWarningOnly(button, "sampleHueInputSpace",
                          "Choose the node's Input Color Space before opening the source preview.");
    }
    // Tagging the clip with a colour space and announcing it through clipChanged resolves the Auto
    // choice, after which the press gets past the input-space check to the window step.
    h_.instance().setClipColourspace("Source", std::string("srgb_tx"));
    ASSERT_EQ(h_.instance().clipChanged("Source"), kOfxStatOK);
    expectWarningOnly(param::kSampleHue, "sampleWindow", kSampleWindowText);
}

// Four frames are rejected with one id and text before any window: no image, byte RGBA, float RGB,
// and float RGBA whose pixel pointer is null. Different sampler buttons are mixed in to show they
// share the check.
TEST_P(EditorButtons, SamplerNeedsAFloatRgbaSourceFrame) {
    expectWarningOnly(param::kSampleHue, "sampleHueSource", kNoFloatFrameText);  // no image at all

    h_.instance().setClipImage(
        "Source", std::make_shared<host::ImageBuffer>(OfxRectI{0, 0, 8, 8}, kOfxImageComponentRGBA, kOfxBitDepthByte));
    expectWarningOnly(param::kSampleProtectedHue, "sampleHueSource", kNoFloatFrameText);

    h_.instance().setClipImage("Source",
                               std::make_shared<host::ImageBuffer>(OfxRectI{0, 0, 8, 8}, kOfxImageComponentRGB));
    expectWarningOnly(hueBandParamName(0, param::kHueBandSample), "sampleHueSource", kNoFloatFrameText);

    auto noPixels = floatSource();
    // The bounds stay 64 x 36 but the data pointer handed out is null.
    noPixels->setNullData(true);
    h_.instance().setClipImage("Source", noPixels);
    expectWarningOnly(param::kSampleHue, "sampleHueSource", kNoFloatFrameText);
}

TEST_P(EditorButtons, SamplerWithAnEmptyFrameEndsSilently) {
    // No column, but pixel memory (the rows' padding), so only the bounds are empty.
    host::ImageBuffer::Layout layout;
    // x1 equals x2, so the frame is zero columns wide and ten rows high.
    layout.bounds = OfxRectI{10, 10, 10, 20};
    layout.rowPaddingBytes = 16;
    h_.instance().setClipImage("Source", std::make_shared<host::ImageBuffer>(layout));
    h_.mark();
    // An empty frame gives neither a warning nor a write; the press still returns OK.
    ASSERT_EQ(h_.instance().pressButton(param::kSampleHue), kOfxStatOK);
    EXPECT_TRUE(h_.messagesSinceMark().empty());
    EXPECT_TRUE(h_.writesSinceMark().empty());
}

// The image exists only at time 7, so once the time moves to 8 the fetch finds no frame and the
// same button fails the source check instead of reaching the window.
TEST_P(EditorButtons, SamplerReadsTheFrameAtTheChangeTime) {
    h_.instance().setClipImageAt("Source", 7.0, floatSource());
    ASSERT_EQ(h_.instance().changeTime(7.0), kOfxStatOK);
    expectWarningOnly(hueBandParamName(7, param::kHueBandSample), "sampleWindow", kSampleWindowText);
    ASSERT_EQ(h_.instance().changeTime(8.0), kOfxStatOK);
    expectWarningOnly(hueBandParamName(7, param::kHueBandSample), "sampleHueSource", kNoFloatFrameText);
}

// The generator turns each build into a readable suffix for the test names.
INSTANTIATE_TEST_SUITE_P(Builds, EditorButtons, testing::ValuesIn(inspectorBuilds()),
                         [](const testing::TestParamInfo<InspectorBuild>& info) { return buildName(info.param); });

}  // namespace
}  // namespace varnel::test
