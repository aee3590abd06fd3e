// The source preview hue sampler as a user meets it: a sample button pressed
// in the test host opens the real window on a test picture, which another
// thread drives with window messages (hover, click, wheel, right-drag, the
// buttons, typed coordinates, the EV list, Escape); what "Use hue" writes,
// what Cancel leaves, and the painted preview read back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "editors/SourcePreviewModel.h"
#include "editors/SourcePreviewTexts.h"
#include "editors/SourceSnapshot.h"
#include "editors/SourceView.h"
#include "editors/win32/SourcePreviewWindow.h"
#include "effect/ParamNames.h"
#include "host/ImageBuffer.h"
#include "tests/editors/win32/EditorWindowHost.h"
#include "tests/editors/win32/RefusedWindows.h"
#include "tests/editors/win32/ShownControlTexts.h"
#include "tests/editors/win32/WindowCapture.h"

namespace varnel::test {

namespace param = varnel::param;

namespace {

// The colour painted around the image, compared with captured client pixels.
constexpr COLORREF kBackground = 0x1F1918;
// The marker's inner colour; boundsOf finds its extent on a capture.
constexpr COLORREF kMarkerInner = 0xFAF6F3;
constexpr int kWidth = 1200, kHeight = 800;  // below 1600: the display copy is the source
constexpr int kGreyRows = 100;               // the top rows are grey: no stable hue there

// A test picture in linear Rec.709: red grows to the right and green upward,
// grey along the top, and three transparent blocks in the lower-left corner
// (alpha 0, 1e-6 and NaN).
std::shared_ptr<host::ImageBuffer> testPicture(int width = kWidth, int height = kHeight) {
    auto image = std::make_shared<host::ImageBuffer>(OfxRectI{0, 0, width, height});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // std::max(1, ...) keeps a one-pixel-wide or one-pixel-high picture from dividing by
            // zero.
            const float r = 0.1f + 0.8f * x / std::max(1, width - 1);
            const float g = 0.1f + 0.8f * y / std::max(1, height - 1);
            image->setPixel(x, y, {r, g, 0.35f, 1.0f});
        }
    // The three 30-pixel blocks need 90 columns, and the grey rows plus the blocks need 130 rows,
    // so smaller pictures keep only the gradients.
    if (width < 90 || height < kGreyRows + 30) return image;
    // Row 0 is the bottom, so the last 100 rows are the grey band shown at the top. With an
    // 800-row picture these are source rows 700 to 799.
    for (int y = height - kGreyRows; y < height; ++y)
        for (int x = 0; x < width; ++x) image->setPixel(x, y, {0.3f, 0.3f, 0.3f, 1.0f});
    // The blocks lie in rows 0 to 29, at columns 0-29, 30-59 and 60-89, one alpha value each.
    const float alphas[3] = {0.0f, 1e-6f, NAN};
    for (int block = 0; block < 3; ++block)
        for (int y = 0; y < 30; ++y)
            for (int x = 30 * block; x < 30 * block + 30; ++x) image->setPixel(x, y, {0.9f, 0.1f, 0.1f, alphas[block]});
    return image;
}

// What the window should show and measure for the picture.
struct Expected {
    std::shared_ptr<host::ImageBuffer> image;
    varnel::SourceSnapshot snapshot;
    std::vector<std::uint32_t> packed;

    // The snapshot is filled from the picture, and exposure(0) renders the display copy that
    // previewPixels points into.
    explicit Expected(std::shared_ptr<host::ImageBuffer> picture) : image(std::move(picture)) {
        snapshot.sourceWidth = image->width();
        snapshot.sourceHeight = image->height();
        varnel::previewSize(image->width(), image->height(), snapshot.previewWidth, snapshot.previewHeight);
        exposure(0);
        snapshot.previewPixels = packed.data();
    }
    // Rebuilds the linear copy, then renders it at the given stops. previewPixels is set again
    // because rendering may move packed's storage.
    void exposure(int stops) {
        const std::vector<varnel::Float3> linear =
            varnel::buildPreviewLinear(image->data(), image->rowBytes(), image->width(), image->height(),
                                       snapshot.previewWidth, snapshot.previewHeight, varnel::LinearRec709, false);
        varnel::renderPreviewPixels(linear, packed, stops);
        snapshot.previewPixels = packed.data();
    }
    // The screen colour of a source pixel of a 1:1 display copy.
    COLORREF colourAt(int x, int y) const {
        // The index uses source coordinates, which is valid only while the copy is the source
        // (kWidth below 1600). Red is taken from bits 16-23, green from 8-15 and blue from 0-7.
        const std::uint32_t p = packed[static_cast<size_t>(y) * snapshot.previewWidth + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The hue expected at source (x, y), measured by samplePatchHue over the whole picture in
    // linear Rec.709; false where it finds none.
    bool hueAt(int x, int y, float& hue) const {
        return varnel::samplePatchHue(image->data(), image->rowBytes(), 0, 0, image->width(), image->height(), x, y,
                                      varnel::LinearRec709, false, hue);
    }
};

// Takes the dialog's current client size at 96 dpi. The flag says whether the EV row is counted in
// the footer.
varnel::PreviewClient clientOf(HWND dialog, bool exposure = true) {
    RECT c;
    GetClientRect(dialog, &c);
    return varnel::PreviewClient{c.right, c.bottom, 96, exposure};
}

// std::stoi throws if the field is empty or not a number.
int fieldInt(HWND dialog, int id) { return std::stoi(controlText(dialog, id)); }

// Hovering first makes the window see the pointer over the point before the press, as a real click
// would.
void clickAt(HWND dialog, int x, int y) {
    hover(dialog, x, y);
    sendMouse(dialog, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    sendMouse(dialog, WM_LBUTTONUP, x, y);
}

// The real cursor moves too, and a move with the right button held comes between the press and the
// release.
void rightDrag(HWND dialog, POINT from, POINT to) {
    hover(dialog, from.x, from.y);
    sendMouse(dialog, WM_RBUTTONDOWN, from.x, from.y, MK_RBUTTON);
    moveCursorTo(dialog, to.x, to.y);
    sendMouse(dialog, WM_MOUSEMOVE, to.x, to.y, MK_RBUTTON);
    sendMouse(dialog, WM_RBUTTONUP, to.x, to.y);
}

// CB_SETCURSEL sends no CBN_SELCHANGE itself, so the notification the dialog reacts to is sent by
// hand.
void chooseExposure(HWND dialog, int entry) {
    const HWND list = GetDlgItem(dialog, varnel::kExposureListId);
    SendMessageW(list, CB_SETCURSEL, entry, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(varnel::kExposureListId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

// Where a source pixel is drawn in a view shown at one screen pixel per source pixel.
POINT screenOf(const varnel::SourceView& view, const varnel::PixelRect& image, int x, int y) {
    // Columns are offset from view.x. Rows are flipped, because the image's top screen row shows
    // the view's highest source row.
    return POINT{image.left + (x - view.x), image.top + (view.y + view.height - 1 - y)};
}

bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

class SourcePreviewWindow : public testing::Test {
protected:
    EditorWindowHost w_;

    void SetUp() override {
        // Input-space choice 2 is linear Rec.709, matching what Expected uses to predict colours
        // and hues.
        ASSERT_EQ(w_.host().instance().userEdit(param::kInputSpace, 2), kOfxStatOK);  // linear Rec.709
    }
    void showPicture(std::shared_ptr<host::ImageBuffer> image) {
        w_.host().instance().setClipImage("Source", std::move(image));
        w_.startRecording();
    }
    // Every image handed out during the test must have been released by its end.
    void TearDown() override { EXPECT_EQ(w_.host().instance().liveImageCount(), 0); }
};

TEST_F(SourcePreviewWindow, OpensOnTheWholeFrameSampledAtTheCentre) {
    auto hd = testPicture(1920, 1080);
    const Expected expected(hd);
    showPicture(hd);
    moveCursorTo(GetDesktopWindow(), 1279, 1023);  // away from where the dialog opens
    w_.pressAndDrive(param::kSampleHue, [&](HWND dialog) {
        EXPECT_EQ(windowText(dialog), L"Sample Hue from Source");
        // For a 1920 x 1080 frame the centre is (960, 540), and Y from the top is 1079 - 540 =
        // 539.
        EXPECT_EQ(controlText(dialog, varnel::kXFieldId), L"960");
        EXPECT_EQ(controlText(dialog, varnel::kYFieldId), L"539");
        float hue = 0.0f;
        ASSERT_TRUE(expected.hueAt(960, 540, hue));
        wchar_t status[160];
        swprintf(status, 160, L"5\u00D75 source sample: %.1f degrees. Wheel zoom. Right-drag pan.", hue);
        EXPECT_EQ(controlText(dialog, varnel::kPreviewStatusId), status);
        EXPECT_TRUE(enabled(dialog, IDOK));
        EXPECT_EQ(controlText(dialog, IDOK), L"&Use hue");
        EXPECT_EQ(controlText(dialog, varnel::kYLabelId), L"&Y from top");
        EXPECT_EQ(shownControlTextMismatches(dialog, varnel::sourcePreviewControlTexts(true)), "");
        const HWND list = GetDlgItem(dialog, varnel::kExposureListId);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 5);
        // Five EV entries, with the third selected at opening.
        EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 2);
        MINMAXINFO limits = {};
        SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        // The minimum size at 96 dpi; at 144 dpi it becomes 1.5 times this.
        EXPECT_EQ(limits.ptMinTrackSize.x, 610);
        EXPECT_EQ(limits.ptMinTrackSize.y, 380);

        // The frame letterboxed into the area above the footer.
        const varnel::PixelRect r =
            varnel::sourceImageRect(expected.snapshot, varnel::fitView(expected.snapshot), clientOf(dialog));
        std::unique_ptr<PixelCanvas> shot = captureClient(dialog);
        ASSERT_TRUE(shot);
        // One pixel outside the image, on the left, the right (right is exclusive) and the top,
        // shows background.
        EXPECT_EQ(shot->pixel(r.left - 1, (r.top + r.bottom) / 2), kBackground);
        EXPECT_EQ(shot->pixel(r.right, (r.top + r.bottom) / 2), kBackground);
        EXPECT_EQ(shot->pixel((r.left + r.right) / 2, r.top - 1), kBackground);
        EXPECT_NE(shot->pixel(r.left + 2, r.top + 2), kBackground);
        // Top left of the image is the picture's top row (grey), bottom right its red end.
        const COLORREF topLeft = shot->pixel(r.left + 40, r.top + 2);
        EXPECT_EQ(GetRValue(topLeft), GetGValue(topLeft));
        // At the bottom-right, x is high (strong red) and y is low (weak green).
        const COLORREF bottomRight = shot->pixel(r.right - 2, r.bottom - 2);
        EXPECT_GT(GetRValue(bottomRight), 200);
        EXPECT_LT(GetGValue(bottomRight), 120);
        // The marker frames the centre sample.
        RECT marker;
        ASSERT_TRUE(shot->boundsOf(kMarkerInner, marker));
        EXPECT_NEAR((marker.left + marker.right) / 2.0, (r.left + r.right) / 2.0, 2.0);
        EXPECT_NEAR((marker.top + marker.bottom) / 2.0, (r.top + r.bottom) / 2.0, 2.0);
        writeScreenshot(*shot, "source-preview-fit");
        clickButton(dialog, IDCANCEL);
    });
    w_.expectNothingWritten();
}

TEST_F(SourcePreviewWindow, ClickOnTheImageAcceptsTheHoveredHueForEachSampleButton) {
    auto picture = testPicture();
    const Expected expected(picture);
    showPicture(picture);
    // Each sample button writes its own angle and chip parameters.
    for (const auto& [button, angle, chip] :
         {std::tuple<std::string, std::string, std::string>{param::kSampleHue, param::kHueCenter,
                                                            param::kHueCenterChip},
          {param::kSampleProtectedHue, param::kProtectedHueCenter, param::kProtectedHueChip},
          {hueBandParamName(2, param::kHueBandSample), hueBandParamName(2, param::kHueBandCenter),
           hueBandParamName(2, param::kHueBandChip)}}) {
        w_.startRecording();
        int sampledX = -1, sampledY = -1;
        w_.pressAndDrive(button, [&](HWND dialog) {
            const varnel::PixelRect r =
                varnel::sourceImageRect(expected.snapshot, varnel::fitView(expected.snapshot), clientOf(dialog));
            // The point is four fifths across the image and half way down.
            const int px = r.left + r.width() * 4 / 5, py = r.top + r.height() / 2;
            int sx, sy;
            ASSERT_TRUE(varnel::clientToSource(varnel::fitView(expected.snapshot), r, px, py, sx, sy));
            hover(dialog, px, py);
            EXPECT_EQ(fieldInt(dialog, varnel::kXFieldId), sx);
            // The Y field counts from the top, so it shows kHeight - 1 - sy.
            EXPECT_EQ(fieldInt(dialog, varnel::kYFieldId), kHeight - 1 - sy);
            // A press outside the image released inside it does nothing.
            sendMouse(dialog, WM_LBUTTONDOWN, 2, 2, MK_LBUTTON);
            sendMouse(dialog, WM_LBUTTONUP, px, py);
            ASSERT_TRUE(IsWindowVisible(dialog));
            sampledX = sx;
            sampledY = sy;
            clickAt(dialog, px, py);
        });
        float hue = 0.0f;
        ASSERT_TRUE(expected.hueAt(sampledX, sampledY, hue));
        const std::vector<host::ParamWrite> writes = w_.onlyBlockWrites("Sample Hue");
        // Exactly these two parameters are written, angle before chip. The chip gets swatchOf of
        // the written angle.
        ASSERT_EQ(paramNames(writes), (std::vector<std::string>{angle, chip})) << button;
        EXPECT_NEAR(w_.host().param(angle).value().asDouble(), hue, 1e-4) << button;
        const host::ParamValue swatch = swatchOf(w_.host().param(angle).value().asDouble());
        for (size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(w_.host().param(chip).value().component(c), swatch.component(c), 1e-6) << button;
    }
}

TEST_F(SourcePreviewWindow, TypedCoordinatesAreCheckedAndRegionsWithoutAHueRefused) {
    auto picture = testPicture();
    const Expected expected(picture);
    showPicture(picture);
    w_.pressAndDrive(param::kSampleHue, [&](HWND dialog) {
        parkPointer(dialog);
        const std::wstring outside = L"Enter X and Y coordinates inside the source image.";
        const std::tuple<const wchar_t*, const wchar_t*> refused[] = {
            {L"1200", L"10"}, {L"10", L"800"}, {L"", L"10"}, {L"10", L""}};
        for (const auto& [x, y] : refused) {
            typeInto(dialog, varnel::kXFieldId, x);
            typeInto(dialog, varnel::kYFieldId, y);
            clickButton(dialog, IDOK);
            ASSERT_TRUE(IsWindowVisible(dialog)) << x << "," << y;
            EXPECT_EQ(controlText(dialog, varnel::kPreviewStatusId), outside) << x << "," << y;
        }
        // The grey rows and the transparent blocks have no stable hue: "Use hue" is off and a click stays.
        const std::tuple<const wchar_t*, const wchar_t*> noHue[] = {
            {L"600", L"50"}, {L"15", L"785"}, {L"45", L"785"}, {L"75", L"785"}};
        for (const auto& [x, y] : noHue) {
            typeInto(dialog, varnel::kXFieldId, x);
            focusControl(dialog, varnel::kYFieldId);
            typeInto(dialog, varnel::kYFieldId, y);
            focusControl(dialog, varnel::kXFieldId);  // leaving the field samples there
            EXPECT_FALSE(enabled(dialog, IDOK)) << x << "," << y;
            EXPECT_EQ(controlText(dialog, varnel::kPreviewStatusId),
                      L"No stable hue in this patch. Choose another point or enter source coordinates.");
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);  // Enter
            ASSERT_TRUE(IsWindowVisible(dialog)) << x << "," << y;
        }
        const varnel::PixelRect r =
            varnel::sourceImageRect(expected.snapshot, varnel::fitView(expected.snapshot), clientOf(dialog));
        std::unique_ptr<PixelCanvas> shot = captureClient(dialog);
        // This pixel falls in the alpha-0 block at the lower-left.
        EXPECT_EQ(shot->pixel(r.left + 1, r.bottom - 1), RGB(0, 0, 0)) << "transparent pixels show black";
        // Three rows below the image's top lie in the grey band, so the click stays and "Use hue"
        // remains off.
        clickAt(dialog, (r.left + r.right) / 2, r.top + 3);  // on the grey rows
        ASSERT_TRUE(IsWindowVisible(dialog));
        EXPECT_FALSE(enabled(dialog, IDOK));

        typeInto(dialog, varnel::kXFieldId, L"1000");
        typeInto(dialog, varnel::kYFieldId, L"400");
        clickButton(dialog, IDOK);  // "Use hue" takes the typed position
    });
    float hue = 0.0f;
    // 400 from the top is source row 799 - 400 = 399.
    ASSERT_TRUE(expected.hueAt(1000, kHeight - 1 - 400, hue));
    w_.onlyBlockWrites("Sample Hue");
    EXPECT_NEAR(w_.host().param(param::kHueCenter).value().asDouble(), hue, 1e-4);
}

TEST_F(SourcePreviewWindow, WheelZoomOneToOnePanAndFit) {
    auto picture = testPicture();
    Expected expected(picture);
    showPicture(picture);
    w_.pressAndDrive(param::kSampleHue, [&](HWND dialog) {
        const varnel::PreviewClient client = clientOf(dialog);
        varnel::SourceView view = varnel::fitView(expected.snapshot);
        const varnel::PixelRect fit = varnel::sourceImageRect(expected.snapshot, view, client);
        // The point is one third across the image and half way down.
        const int px = fit.left + fit.width() / 3, py = fit.top + fit.height() / 2;

        // One notch up at the pointer: zoom 1.45, 828 x 552 source pixels, the sample follows the pointer.
        hover(dialog, px, py);
        sendWheel(dialog, px, py, 120);
        // The same notch is applied to a copy of the view to predict the window's: 1200 / 1.45 =
        // 827.6 gives 828, and 800 / 1.45 = 551.7 gives 552.
        ASSERT_TRUE(varnel::zoomViewAtPoint(view, expected.snapshot, fit, px, py, 120));
        EXPECT_EQ(view.width, 828);
        EXPECT_EQ(view.height, 552);
        const varnel::PixelRect zoomed = varnel::sourceImageRect(expected.snapshot, view, client);
        int sx, sy;
        ASSERT_TRUE(varnel::clientToSource(view, zoomed, px, py, sx, sy));
        EXPECT_EQ(fieldInt(dialog, varnel::kXFieldId), sx);
        EXPECT_EQ(fieldInt(dialog, varnel::kYFieldId), kHeight - 1 - sy);
        // The footer does not zoom.
        sendWheel(dialog, px, client.height - 20, 120);
        // Hovering samples there, so the X field follows the new source pixel.
        hover(dialog, zoomed.left + 1, zoomed.top + 1);
        ASSERT_TRUE(varnel::clientToSource(view, zoomed, zoomed.left + 1, zoomed.top + 1, sx, sy));
        EXPECT_EQ(fieldInt(dialog, varnel::kXFieldId), sx);

        // "100%": one screen pixel per source pixel around the sample. The
        // pointer leaves the image first, as it would on its way to the
        // button: the move that the button's click makes the system send
        // would otherwise sample wherever the new view puts under it.
        const int sampleX = sx, sampleY = sy;
        parkPointer(dialog);
        clickButton(dialog, varnel::kOneToOneId);
        view = varnel::oneToOneView(expected.snapshot, client, sampleX, sampleY);
        varnel::PixelRect r = varnel::sourceImageRect(expected.snapshot, view, client);
        EXPECT_EQ(r.width(), view.width);
        EXPECT_EQ(r.height(), view.height);
        std::unique_ptr<PixelCanvas> shot = captureClient(dialog);
        for (int dx : {0, 1, 7, 60})
            for (int dy : {0, 1, 5, 40}) {
                // The offsets reach 80 columns right and 60 rows down from the sample, clamped to
                // stay inside the view.
                const int x = std::min(view.x + view.width - 1, sampleX + 20 + dx);
                const int y = std::max(view.y, sampleY - 20 - dy);
                const POINT at = screenOf(view, r, x, y);
                EXPECT_EQ(shot->pixel(at.x, at.y), expected.colourAt(x, y)) << x << "," << y;
            }
        // The marker frames the 5x5 patch of the sample: 5 screen pixels, grown to 13.
        RECT marker;
        ASSERT_TRUE(shot->boundsOf(kMarkerInner, marker));
        const varnel::PixelRect m = varnel::sampleMarkerRect(expected.snapshot, view, r, sampleX, sampleY, 96);
        EXPECT_EQ(marker.left, m.left);
        EXPECT_EQ(marker.top, m.top);
        EXPECT_EQ(marker.right, m.right);
        EXPECT_EQ(marker.bottom, m.bottom);
        writeScreenshot(*shot, "source-preview-zoomed");

        // Right-drag: the image follows the pointer.
        const POINT from{r.left + r.width() / 2, r.top + r.height() / 2};
        rightDrag(dialog, from, POINT{from.x + 30, from.y + 20});
        const varnel::SourceView start = view;
        // The drag is mirrored on the predicted view. x moves left by 30, held at 0; y is not
        // checked.
        varnel::panView(view, start, expected.snapshot, r, 30, 20);
        EXPECT_EQ(view.x, std::max(0, start.x - 30));
        r = varnel::sourceImageRect(expected.snapshot, view, client);
        shot = captureClient(dialog);
        const int checkX = view.x + view.width / 2, checkY = view.y + view.height / 2;
        const POINT at = screenOf(view, r, checkX, checkY);
        EXPECT_EQ(shot->pixel(at.x, at.y), expected.colourAt(checkX, checkY));
        // Releasing the right button must give up mouse capture.
        EXPECT_EQ(GetCapture(), nullptr);
        // A right press outside the image starts no pan.
        rightDrag(dialog, POINT{2, 2}, POINT{200, 200});
        EXPECT_EQ(captureClient(dialog)->pixel(at.x, at.y), expected.colourAt(checkX, checkY));

        // "Fit" shows the whole frame again.
        clickButton(dialog, varnel::kFitId);
        shot = captureClient(dialog);
        // After "Fit", the fitted rectangle's surroundings show background again and its inside
        // shows the image.
        EXPECT_EQ(shot->pixel(fit.left - 1, (fit.top + fit.bottom) / 2), kBackground);
        EXPECT_NE(shot->pixel(fit.left + 1, (fit.top + fit.bottom) / 2), kBackground);
        pressKey(dialog, VK_ESCAPE);
    });
    w_.expectNothingWritten();
}

TEST_F(SourcePreviewWindow, ExposureStepsReRenderTheDisplayCopyOnly) {
    auto picture = testPicture();
    Expected expected(picture);
    showPicture(picture);
    w_.pressAndDrive(param::kSampleHue, [&](HWND dialog) {
        parkPointer(dialog);
        typeInto(dialog, varnel::kXFieldId, L"600");  // back to the centre, should the pointer have sampled
        typeInto(dialog, varnel::kYFieldId, L"399");
        // Moving the focus out of each field samples at the typed position.
        focusControl(dialog, varnel::kXFieldId);
        focusControl(dialog, varnel::kYFieldId);
        clickButton(dialog, varnel::kOneToOneId);
        const varnel::PreviewClient client = clientOf(dialog);
        // 399 from the top is source row 400, which is kHeight / 2.
        const varnel::SourceView view = varnel::oneToOneView(expected.snapshot, client, kWidth / 2, kHeight / 2);
        const varnel::PixelRect r = varnel::sourceImageRect(expected.snapshot, view, client);
        const std::wstring x = controlText(dialog, varnel::kXFieldId);
        const std::wstring status = controlText(dialog, varnel::kPreviewStatusId);
        const int checkX = view.x + 10, checkY = view.y + 10;
        const POINT at = screenOf(view, r, checkX, checkY);
        // Each entry's stops are rendered into the expected copy and compared at the same screen
        // point.
        for (int entry : {3, 0, 4}) {
            chooseExposure(dialog, entry);
            expected.exposure(varnel::exposureStopsForIndex(entry));
            std::unique_ptr<PixelCanvas> shot = captureClient(dialog);
            EXPECT_EQ(shot->pixel(at.x, at.y), expected.colourAt(checkX, checkY)) << "entry " << entry;
            if (entry == 3) writeScreenshot(*shot, "source-preview-ev-plus2");
        }
        // The X field and status text do not change, so only the display copy was re-rendered.
        EXPECT_EQ(controlText(dialog, varnel::kXFieldId), x);
        EXPECT_EQ(controlText(dialog, varnel::kPreviewStatusId), status);
        // The system-menu close must also leave nothing written.
        SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    w_.expectNothingWritten();
}

TEST_F(SourcePreviewWindow, CrossCursorLeavingDisarmsAClickAndDpiChanges) {
    auto picture = testPicture();
    const Expected expected(picture);
    showPicture(picture);
    w_.pressAndDrive(param::kSampleHue, [&](HWND dialog) {
        const varnel::PixelRect r =
            varnel::sourceImageRect(expected.snapshot, varnel::fitView(expected.snapshot), clientOf(dialog));
        const int px = (r.left + r.right) / 2, py = (r.top + r.bottom) / 2;
        // The cross over the image, the arrow elsewhere.
        hover(dialog, px, py);
        // WM_SETCURSOR is sent as a real pointer move would send it, so the window sets its cursor
        // for that point.
        SendMessageW(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        CURSORINFO cursor = {};
        cursor.cbSize = sizeof(cursor);
        GetCursorInfo(&cursor);
        EXPECT_EQ(cursor.hCursor, LoadCursorW(nullptr, IDC_CROSS));
        hover(dialog, 2, 2);
        SendMessageW(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        GetCursorInfo(&cursor);
        EXPECT_EQ(cursor.hCursor, LoadCursorW(nullptr, IDC_ARROW));
        // A press inside the image, then the pointer leaves the window: the release does not accept.
        sendMouse(dialog, WM_LBUTTONDOWN, px, py, MK_LBUTTON);
        // The pointer leaves between the press and the release, so the release must not accept.
        SendMessageW(dialog, WM_MOUSELEAVE, 0, 0);
        sendMouse(dialog, WM_LBUTTONUP, px, py);
        ASSERT_TRUE(IsWindowVisible(dialog));

        // A move to a 144-dpi monitor: larger font, controls, margins and minimum size.
        RECT frame;
        GetWindowRect(dialog, &frame);
        // The suggested window size that comes with the DPI change.
        RECT suggested{frame.left, frame.top, frame.left + 1200, frame.top + 900};
        SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
        RECT client, fit;
        GetClientRect(dialog, &client);
        GetWindowRect(GetDlgItem(dialog, varnel::kFitId), &fit);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&fit), 2);
        // Scaled by 1.5: an 18-pixel margin, the button 65 pixels above the client's bottom, and
        // 83 wide.
        EXPECT_EQ(fit.left, 18);
        EXPECT_EQ(fit.top, client.bottom - 65);
        EXPECT_EQ(fit.right - fit.left, 83);
        MINMAXINFO limits = {};
        SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        // 1.5 times the 96-dpi minimum of 610 x 380.
        EXPECT_EQ(limits.ptMinTrackSize.x, 915);
        EXPECT_EQ(limits.ptMinTrackSize.y, 570);
        LOGFONTW font = {};
        GetObjectW(reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, varnel::kXFieldId, WM_GETFONT, 0, 0)),
                   sizeof(font), &font);
        EXPECT_EQ(font.lfHeight, -21);
        clickButton(dialog, IDCANCEL);
    });
    w_.expectNothingWritten();
}

TEST_F(SourcePreviewWindow, SourcesOfAnySizeOpen) {
    struct Size {
        int width, height;
        const wchar_t* x;
        const wchar_t* yFromTop;
    };
    // The centre is shown with Y counted from the top: for 10000 x 3, row 1 gives 3 - 1 - 1 = 1;
    // for 1700 x 40, row 20 gives 39 - 20 = 19.
    for (const Size& s : {Size{1, 1, L"0", L"0"}, Size{10000, 3, L"5000", L"1"}, Size{1700, 40, L"850", L"19"}}) {
        showPicture(testPicture(s.width, s.height));
        w_.pressAndDrive(param::kSampleHue, [&](HWND dialog) {
            EXPECT_EQ(controlText(dialog, varnel::kXFieldId), s.x) << s.width;
            EXPECT_EQ(controlText(dialog, varnel::kYFieldId), s.yFromTop) << s.width;
            const varnel::PreviewClient client = clientOf(dialog);
            // Five notches at the middle of the area above the 133-pixel footer, then "100%", both
            // on extreme source shapes.
            sendWheel(dialog, client.width / 2, (client.height - 133) / 2, 600);
            clickButton(dialog, varnel::kOneToOneId);
            // Capturing paints the client, so a drawing failure at these sizes would show up here.
            captureClient(dialog);
            clickButton(dialog, IDCANCEL);
        });
        w_.expectNothingWritten();
    }
}

// The dialog itself refused: DialogBoxIndirectParamW answers -1.
TEST_F(SourcePreviewWindow, AWindowThatCannotOpenEndsInTheWarningAndWritesNothing) {
    showPicture(testPicture(400, 300));
    // The dialog's creation is refused while this object is installed.
    RefusedWindows refused(dialogFrame());
    ASSERT_TRUE(refused.installed());
    w_.pressWithoutWindow(param::kSampleHue);
    // Exactly one attempt to open was made and refused; the user gets the warning and no parameter
    // is written.
    EXPECT_EQ(refused.refusals(), 1);
    w_.expectOnlyWarning("sampleWindow", "The source preview window could not open.");
}

TEST_F(SourcePreviewWindow, LeavesNoGdiObjectBehind) {
    showPicture(testPicture(400, 300));
    auto openUseAndClose = [&] {
        w_.pressAndDrive(param::kSampleHue, [](HWND dialog) {
            const varnel::PreviewClient client = clientOf(dialog);
            hover(dialog, client.width / 2 + 10, client.height / 3);
            sendWheel(dialog, client.width / 2, client.height / 3, 240);
            chooseExposure(dialog, 1);
            captureClient(dialog);
            // The colour-change message is included in the path the count must survive.
            SendMessageW(dialog, WM_SYSCOLORCHANGE, 0, 0);
            clickButton(dialog, IDCANCEL);
        });
    };
    openUseAndClose();
    // The baseline is taken after one full use, so allocations made once and kept are not counted
    // as leaks.
    const int before = liveGdiObjectCount();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 10; ++i) openUseAndClose();
    // Ten more full uses must leave the live GDI object count where it was.
    EXPECT_EQ(liveGdiObjectCount(), before);
}

}  // namespace
}  // namespace varnel::test
