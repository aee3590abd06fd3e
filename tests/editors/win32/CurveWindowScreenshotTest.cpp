// Screenshots of the curve editor for people: each build and layout, the
// rollback and spiral builds at 144 dpi, and one with the high-contrast
// palette (a test bundle, since Wine cannot switch high contrast on).
#include "editors/CurveControlIds.h"
#include "effect/ParamNames.h"
#include "host/ImageBuffer.h"
#include "tests/editors/win32/CurveWindowFixture.h"
#include "tests/editors/win32/WindowCapture.h"

namespace varnel::test {
namespace {

using namespace varnel;

const InspectorBuild& buildOf(EffectBuild build) {
    for (const InspectorBuild& b : inspectorBuilds())
        if (b.build == build) return b;
    return inspectorBuilds()[0];
}

// A source frame the histogram can measure: colours across the saturation range.
void giveSourceFrame(ControlsHost& h) {
    ASSERT_EQ(h.instance().userEdit(param::kInputSpace, 2), kOfxStatOK);  // linear Rec.709
    auto image = std::make_shared<host::ImageBuffer>(OfxRectI{0, 0, 128, 72});
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 128; ++x) {
            const float s = static_cast<float>(x) / 127.0f;
            image->setPixel(x, y, {0.4f + 0.4f * s, 0.4f - 0.2f * s, 0.4f - 0.3f * s, 1.0f});
        }
    h.instance().setClipImage("Source", image);
}

// As Windows tells a window moved to a 144-dpi monitor, with room for the larger window.
void moveTo144Dpi(HWND dialog) {
    RECT suggested = {10, 10, 1270, 1010};
    SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
}

class CurveScreenshot : public testing::Test {
protected:
    void shoot(ControlsHost& h, const std::string& name, std::function<void(HWND)> before = {}) {
        h.instance().clearRecords();
        ModalDialogDriver driver([&](HWND dialog) {
            if (before) before(dialog);
            EXPECT_TRUE(writeWindowScreenshot(dialog, name)) << name;
            clickButton(dialog, kCancelId);
        });
        EXPECT_EQ(h.instance().pressButton(param::kEditCurve), kOfxStatOK);
        driver.finish();
        EXPECT_TRUE(driver.sawDialog()) << name;
    }
};

TEST_F(CurveScreenshot, HueTwistBuildTwistFanAndNinePoints) {
    ControlsHost h(buildOf(EffectBuild::HueTwist));
    ASSERT_EQ(h.instance().userEdit(param::kTwistLow, -60.0), kOfxStatOK);
    ASSERT_EQ(h.instance().userEdit(param::kTwistHigh, 90.0), kOfxStatOK);
    giveSourceFrame(h);
    shoot(h, "CorvaHueNimba-twist");
    shoot(h, "CorvaHueNimba-fan", [](HWND dialog) { clickButton(dialog, kFanButtonId); });
    shoot(h, "CorvaHueNimba-nine-points", [](HWND dialog) {
        clickButton(dialog, kNinePointsButtonId);
        sendKey(canvasOf(dialog), VK_END);
    });
}

TEST_F(CurveScreenshot, RollbackBuild) {
    ControlsHost h(buildOf(EffectBuild::Rollback));
    giveSourceFrame(h);
    shoot(h, "CorvaNimba-rollback");
}

TEST_F(CurveScreenshot, SpiralBuildWithTheInnerTurn) {
    ControlsHost h(buildOf(EffectBuild::Spiral));
    ASSERT_EQ(h.instance().userEdit(param::kCorvaCurl, 540.0), kOfxStatOK);
    shoot(h, "CorvaSpinNimba-spiral-inner");
}

TEST_F(CurveScreenshot, RollbackBuildAt144Dpi) {
    ControlsHost h(buildOf(EffectBuild::Rollback));
    shoot(h, "CorvaNimba-rollback-144dpi", moveTo144Dpi);
}

TEST_F(CurveScreenshot, SpiralBuildAt144Dpi) {
    ControlsHost h(buildOf(EffectBuild::Spiral));
    shoot(h, "CorvaSpinNimba-spiral-144dpi", moveTo144Dpi);
}

TEST_F(CurveScreenshot, HighContrastPalette) {
    const char* folder = std::getenv("CORVA_HIGH_CONTRAST_BUNDLE_DIR");
    ASSERT_NE(folder, nullptr);
    ControlsHost h(buildOf(EffectBuild::Rollback), host::ChangeDelivery::AfterAction, {}, folder,
                   "CorvaNimbaHighContrast");
    shoot(h, "CorvaNimba-high-contrast");
}

}  // namespace
}  // namespace varnel::test
