// The brightness-range editor as a user meets it: the button pressed in the
// test host opens the real window, which another thread drives with window
// messages and keyboard input; what Apply writes, what Cancel leaves, the
// painted slider read back, and no GDI object left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "editors/BrightnessRangeLayout.h"
#include "editors/BrightnessRangeSlider.h"
#include "editors/BrightnessRangeTexts.h"
#include "tests/editors/win32/EditorWindowHost.h"
#include "tests/editors/win32/RefusedWindows.h"
#include "tests/editors/win32/ShownControlTexts.h"
#include "tests/editors/win32/WindowCapture.h"

namespace varnel::test {
namespace {

using varnel::BrightnessRange;

constexpr const char* kButton = "editBrightnessRange";
constexpr COLORREF kAccent = 0xC4DD81;
constexpr COLORREF kBackground = 0x1F1918;
constexpr const char* kRangeWindowText =
    "The brightness range window could not open. Darker Edge, Brighter Edge and Edge Feather are still available in "
    "the Inspector.";

struct Slider {
    HWND window;
    varnel::SliderTrack track;
};

Slider sliderOf(HWND dialog) {
    const HWND slider = GetDlgItem(dialog, varnel::kRangeSliderId);
    RECT client;
    GetClientRect(slider, &client);
    return Slider{slider, varnel::sliderTrackRect(client.right, 96)};
}

bool checked(HWND dialog, int id) { return SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The three fields as the window shows them.
std::wstring fields(HWND dialog) {
    return controlText(dialog, varnel::kDarkerFieldId) + L"/" + controlText(dialog, varnel::kBrighterFieldId) + L"/" +
           controlText(dialog, varnel::kFeatherFieldId);
}

// A press, an optional drag and the release on the slider (client coordinates).
void drag(const Slider& s, POINT from, POINT to) {
    sendMouse(s.window, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
    sendMouse(s.window, WM_MOUSEMOVE, (from.x + to.x) / 2, (from.y + to.y) / 2, MK_LBUTTON);
    sendMouse(s.window, WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
    sendMouse(s.window, WM_LBUTTONUP, to.x, to.y, 0);
}

POINT handle(const Slider& s, const BrightnessRange& r, int edge) {
    const varnel::SliderPoint p = edge == varnel::kDarkerEdge ? varnel::darkerHandleCentre(s.track, r, 96)
                                                              : varnel::brighterHandleCentre(s.track, r, 96);
    return POINT{p.x, p.y};
}

// The pointer column that puts an edge at that fraction.
int columnFor(const Slider& s, double fraction) {
    return s.track.left + static_cast<int>(std::lround(fraction * s.track.width()));
}

class RangeEditorWindow : public testing::Test {
protected:
    EditorWindowHost w_;

    void storeRange(double low, double high, double feather) {
        ASSERT_EQ(w_.host().instance().userEdit("rangeDesaturationLow", low), kOfxStatOK);
        ASSERT_EQ(w_.host().instance().userEdit("rangeDesaturationHigh", high), kOfxStatOK);
        ASSERT_EQ(w_.host().instance().userEdit("rangeDesaturationFeather", feather), kOfxStatOK);
        w_.startRecording();
    }
    double stored(const char* name) { return w_.host().param(name).value().asDouble(); }
};

TEST_F(RangeEditorWindow, OpensSanitisedWithItsControlsTextsAndLayout) {
    storeRange(80.0, 30.0, 10.0);
    w_.host().setSilently("rangeDesaturationFeather", NAN);
    w_.startRecording();
    w_.pressAndDrive(kButton, [](HWND dialog) {
        EXPECT_EQ(windowText(dialog), L"Reduce Saturation \u00B7 Brightness Range");
        EXPECT_EQ(fields(dialog), L"30.0/80.0/10.0");
        EXPECT_TRUE(checked(dialog, varnel::kDarkerRadioId));
        EXPECT_FALSE(checked(dialog, varnel::kBrighterRadioId));
        EXPECT_EQ(windowText(GetDlgItem(dialog, varnel::kRangeSliderId)),
                  L"Brightness range. Darker edge 30.0 percent, brighter edge 80.0 percent. Darker edge selected.");
        EXPECT_EQ(controlText(dialog, varnel::kRangeMessageId),
                  L"Drag either handle. Ctrl+Left/Right selects an edge; arrows move it; Shift makes fine changes.");
        EXPECT_EQ(controlText(dialog, varnel::kRangeApplyId), L"Apply");
        EXPECT_EQ(shownControlTextMismatches(dialog, varnel::brightnessRangeControlTexts()), "");
        EXPECT_EQ(focusedWindow(dialog), GetDlgItem(dialog, varnel::kRangeSliderId));
        EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));

        // A 640 x 380 client area (Wine's thin frame makes the window smaller
        // than its 410-pixel minimum height, which then wins), centred on the
        // 1280 x 1024 work area.
        RECT client, frame;
        GetClientRect(dialog, &client);
        GetWindowRect(dialog, &frame);
        const int nonClientHeight = (frame.bottom - frame.top) - client.bottom;
        EXPECT_EQ(client.right, 640);
        EXPECT_EQ(frame.bottom - frame.top, std::max(380 + nonClientHeight, 410));
        EXPECT_NEAR((frame.left + frame.right) / 2.0, 640.0, 1.0);
        EXPECT_NEAR((frame.top + frame.bottom) / 2.0, 512.0, 4.0);
        const LONG style = GetWindowLongW(dialog, GWL_STYLE);
        EXPECT_EQ(style & 0x82CC0080, 0x82CC0080);
        EXPECT_EQ(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_CONTROLPARENT, WS_EX_CONTROLPARENT);
        MINMAXINFO limits = {};
        SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(limits.ptMinTrackSize.x, 640);
        EXPECT_EQ(limits.ptMinTrackSize.y, 410);

        // Every control where the layout puts it, in creation (tab) order.
        for (const varnel::ControlPlace& p : varnel::brightnessRangeLayout(client.right, client.bottom, 96)) {
            const HWND control = GetDlgItem(dialog, p.id);
            ASSERT_NE(control, nullptr) << p.id;
            RECT r;
            GetWindowRect(control, &r);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
            EXPECT_EQ(r.left, p.x) << p.id;
            EXPECT_EQ(r.top, p.y) << p.id;
            EXPECT_EQ(r.right - r.left, p.width) << p.id;
            EXPECT_EQ(r.bottom - r.top, p.height) << p.id;
        }
        const HWND first = GetWindow(dialog, GW_CHILD);
        EXPECT_EQ(GetDlgCtrlID(first), varnel::kRangeIntroId);
        EXPECT_EQ(GetDlgCtrlID(GetWindow(first, GW_HWNDNEXT)), varnel::kRangeSliderId);
        EXPECT_EQ(GetDlgCtrlID(GetWindow(first, GW_HWNDLAST)), varnel::kRangeApplyId);
        clickButton(dialog, varnel::kRangeCancelId);
    });
    // (The press refreshes the status text that the silent NaN left stale.)
    EXPECT_TRUE(w_.host().instance().editBlocks().empty());
    for (const char* edge : {"rangeDesaturationLow", "rangeDesaturationHigh", "rangeDesaturationFeather"})
        EXPECT_TRUE(w_.host().writesOf(edge).empty()) << edge;

    // Apply without a change writes the sanitised values: both edges and the feather differ from what is stored.
    w_.pressAndDrive(kButton, [](HWND dialog) { clickButton(dialog, varnel::kRangeApplyId); });
    const std::vector<host::ParamWrite> writes = w_.onlyBlockWrites("Edit Brightness Range");
    ASSERT_EQ(paramNames(writes),
              (std::vector<std::string>{"rangeDesaturationLow", "rangeDesaturationHigh", "rangeDesaturationFeather"}));
    EXPECT_NEAR(stored("rangeDesaturationLow"), 30.0, 1e-4);
    EXPECT_NEAR(stored("rangeDesaturationHigh"), 80.0, 1e-4);
    EXPECT_NEAR(stored("rangeDesaturationFeather"), 10.0, 1e-4);
    EXPECT_EQ(w_.host().text("brightnessRangeStatus"), "30.0 - 80.0% | feather 10.0%");
}

TEST_F(RangeEditorWindow, HandlesDragClickAndMoveWithKeys) {
    storeRange(20.0, 60.0, 5.0);
    w_.pressAndDrive(kButton, [](HWND dialog) {
        const Slider s = sliderOf(dialog);
        BrightnessRange r{0.2f, 0.6f, 0.05f};
        // The darker handle dragged to 10 %, the brighter one to 90 %.
        drag(s, handle(s, r, varnel::kDarkerEdge), POINT{columnFor(s, 0.1), 40});
        EXPECT_EQ(fields(dialog), L"10.0/60.0/5.0");
        r.low = 0.1f;
        drag(s, handle(s, r, varnel::kBrighterEdge), POINT{columnFor(s, 0.9), 95});
        EXPECT_EQ(fields(dialog), L"10.0/90.0/5.0");
        EXPECT_TRUE(checked(dialog, varnel::kBrighterRadioId));
        EXPECT_EQ(GetCapture(), nullptr);
        // Dragging the darker handle past the brighter one stops there.
        r.high = 0.9f;
        drag(s, handle(s, r, varnel::kDarkerEdge), POINT{s.track.right + 50, 60});
        EXPECT_EQ(fields(dialog), L"90.0/90.0/5.0");
        EXPECT_EQ(controlText(dialog, varnel::kRangeMessageId),
                  L"The range is empty. Move the handles apart to include brightness levels.");
        // With both edges together a click exactly between the handles takes the darker edge.
        r.low = 0.9f;
        const POINT top = handle(s, r, varnel::kDarkerEdge), bottom = handle(s, r, varnel::kBrighterEdge);
        drag(s, POINT{top.x, (top.y + bottom.y) / 2}, POINT{columnFor(s, 0.5), (top.y + bottom.y) / 2});
        EXPECT_EQ(fields(dialog), L"50.0/90.0/5.0");
        EXPECT_TRUE(checked(dialog, varnel::kDarkerRadioId));

        // Keys on the focused slider.
        SetForegroundWindow(dialog);
        focusControl(dialog, varnel::kRangeSliderId);
        pressKey(dialog, VK_RIGHT);
        EXPECT_EQ(controlText(dialog, varnel::kDarkerFieldId), L"51.0");
        pressKey(dialog, VK_LEFT, false, true);
        EXPECT_EQ(controlText(dialog, varnel::kDarkerFieldId), L"50.9");
        pressKey(dialog, VK_RIGHT, true);  // selects the brighter edge without moving it
        EXPECT_TRUE(checked(dialog, varnel::kBrighterRadioId));
        EXPECT_EQ(fields(dialog), L"50.9/90.0/5.0");
        pressKey(dialog, VK_UP, true);  // Ctrl+Up moves like Up
        EXPECT_EQ(controlText(dialog, varnel::kBrighterFieldId), L"91.0");
        pressKey(dialog, VK_END);
        EXPECT_EQ(controlText(dialog, varnel::kBrighterFieldId), L"100.0");
        pressKey(dialog, VK_HOME);
        EXPECT_EQ(controlText(dialog, varnel::kBrighterFieldId), L"50.9") << "clamped at the darker edge";
        pressKey(dialog, VK_END);
        pressKey(dialog, VK_LEFT, true);
        pressKey(dialog, VK_HOME);
        EXPECT_EQ(fields(dialog), L"0.0/100.0/5.0");
        clickButton(dialog, varnel::kRangeApplyId);
    });
    w_.onlyBlockWrites("Edit Brightness Range");
    EXPECT_EQ(stored("rangeDesaturationLow"), 0.0);
    EXPECT_EQ(stored("rangeDesaturationHigh"), 100.0);
    EXPECT_NEAR(stored("rangeDesaturationFeather"), 5.0, 1e-4);
}

TEST_F(RangeEditorWindow, TypedValuesCommitOnFocusLossApplyAndTheRadioButtons) {
    storeRange(20.0, 75.0, 5.0);
    w_.pressAndDrive(kButton, [](HWND dialog) {
        typeIntoField(dialog, varnel::kDarkerFieldId, L"  42.5  ");
        focusControl(dialog, varnel::kFeatherFieldId);
        EXPECT_EQ(controlText(dialog, varnel::kDarkerFieldId), L"42.5");
        typeIntoField(dialog, varnel::kDarkerFieldId, L"90");  // beyond the brighter edge: clamped there
        focusControl(dialog, varnel::kBrighterFieldId);
        EXPECT_EQ(fields(dialog), L"75.0/75.0/5.0");
        EXPECT_TRUE(checked(dialog, varnel::kDarkerRadioId));
        EXPECT_EQ(controlText(dialog, varnel::kRangeMessageId),
                  L"The range is empty. Move the handles apart to include brightness levels.");

        // Refused texts leave the range, keep the window open and the focus in the field.
        for (const wchar_t* refused : {L"50%", L"fifty", L"101", L"-1", L""}) {
            typeIntoField(dialog, varnel::kBrighterFieldId, refused);
            clickButton(dialog, varnel::kRangeApplyId);
            ASSERT_TRUE(IsWindowVisible(dialog)) << refused;
            EXPECT_EQ(controlText(dialog, varnel::kRangeMessageId), varnel::kRangeFieldError) << refused;
            EXPECT_EQ(focusedWindow(dialog), GetDlgItem(dialog, varnel::kBrighterFieldId)) << refused;
            // Keys and clicks on the slider do nothing while the text is refused.
            const Slider s = sliderOf(dialog);
            sendMouse(s.window, WM_LBUTTONDOWN, s.track.left, 60, MK_LBUTTON);
            sendMouse(s.window, WM_LBUTTONUP, s.track.left, 60);
            SendMessageW(s.window, WM_KEYDOWN, VK_HOME, 0);
            EXPECT_EQ(controlText(dialog, varnel::kDarkerFieldId), L"75.0") << refused;
            EXPECT_EQ(controlText(dialog, varnel::kRangeMessageId), varnel::kRangeFieldError) << refused;
        }
        // The brighter radio button commits a valid text and selects its edge.
        typeIntoField(dialog, varnel::kBrighterFieldId, L"80");
        clickButton(dialog, varnel::kBrighterRadioId);
        EXPECT_TRUE(checked(dialog, varnel::kBrighterRadioId));
        EXPECT_EQ(focusedWindow(dialog), GetDlgItem(dialog, varnel::kRangeSliderId));
        typeIntoField(dialog, varnel::kFeatherFieldId, L"1e1");
        clickButton(dialog, varnel::kRangeApplyId);  // Apply commits the pending feather
    });
    const std::vector<host::ParamWrite> writes = w_.onlyBlockWrites("Edit Brightness Range");
    ASSERT_EQ(paramNames(writes),
              (std::vector<std::string>{"rangeDesaturationLow", "rangeDesaturationHigh", "rangeDesaturationFeather"}));
    EXPECT_NEAR(stored("rangeDesaturationLow"), 75.0, 1e-4);
    EXPECT_NEAR(stored("rangeDesaturationHigh"), 80.0, 1e-4);
    EXPECT_NEAR(stored("rangeDesaturationFeather"), 10.0, 1e-4);
}

TEST_F(RangeEditorWindow, CancelEscapeAndTheCloseBoxWriteNothing) {
    storeRange(20.0, 60.0, 5.0);
    w_.pressAndDrive(kButton, [](HWND dialog) {
        typeIntoField(dialog, varnel::kDarkerFieldId, L"oops");  // pending and refused: Cancel does not complain
        clickButton(dialog, varnel::kRangeCancelId);
    });
    w_.expectNothingWritten();
    w_.pressAndDrive(kButton, [](HWND dialog) {
        const Slider s = sliderOf(dialog);
        drag(s, POINT{s.track.left, 60}, POINT{s.track.left, 60});
        EXPECT_EQ(controlText(dialog, varnel::kDarkerFieldId), L"0.0");
        pressKey(dialog, VK_ESCAPE);
    });
    w_.expectNothingWritten();
    w_.pressAndDrive(kButton, [](HWND dialog) { SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); });
    w_.expectNothingWritten();
    EXPECT_EQ(stored("rangeDesaturationLow"), 20.0);
}

TEST_F(RangeEditorWindow, AnimatedEdgeGetsAKeyAtTheEditTime) {
    w_.host().param("rangeDesaturationHigh").setKey(0.0, 75.0);
    w_.host().param("rangeDesaturationHigh").setKey(9.0, 75.0);
    ASSERT_EQ(w_.host().instance().changeTime(3.0), kOfxStatOK);
    w_.startRecording();
    w_.pressAndDrive(kButton, [](HWND dialog) {
        typeIntoField(dialog, varnel::kBrighterFieldId, L"70");
        clickButton(dialog, varnel::kRangeApplyId);
    });
    const std::vector<host::ParamWrite> writes = w_.onlyBlockWrites("Edit Brightness Range");
    ASSERT_EQ(paramNames(writes), std::vector<std::string>{"rangeDesaturationHigh"});
    ASSERT_TRUE(writes[0].time.has_value());
    EXPECT_EQ(*writes[0].time, 3.0);
    EXPECT_NEAR(w_.host().param("rangeDesaturationHigh").valueAt(3.0).asDouble(), 70.0, 1e-4);
}

TEST_F(RangeEditorWindow, PaintsTheRampTheCurveAndTheHandles) {
    storeRange(25.0, 75.0, 10.0);
    w_.pressAndDrive(kButton, [](HWND dialog) {
        const Slider s = sliderOf(dialog);
        const BrightnessRange r{0.25f, 0.75f, 0.10f};
        std::unique_ptr<PixelCanvas> shot = captureClient(s.window);
        ASSERT_TRUE(shot);
        // The ramp from black to white, one grey per column.
        const int rampY = (s.track.top + s.track.bottom) / 2;
        const int left = s.track.left + 2, right = s.track.right - 2;
        EXPECT_EQ(shot->pixel(left, rampY), RGB(varnel::rampGrey(s.track, left), varnel::rampGrey(s.track, left),
                                                varnel::rampGrey(s.track, left)));
        const int g = varnel::rampGrey(s.track, right);
        EXPECT_EQ(shot->pixel(right, rampY), RGB(g, g, g));
        EXPECT_LT(GetRValue(shot->pixel(left, rampY)), 40);
        EXPECT_GT(GetRValue(shot->pixel(right, rampY)), 230);
        for (int x = left; x + 37 < right; x += 37)
            EXPECT_LE(GetRValue(shot->pixel(x, rampY)), GetRValue(shot->pixel(x + 37, rampY)));

        // Both handles: filled for the active (darker) edge, an outline for the other.
        const POINT dark = handle(s, r, varnel::kDarkerEdge), bright = handle(s, r, varnel::kBrighterEdge);
        EXPECT_EQ(shot->pixel(dark.x, dark.y), kAccent);
        EXPECT_EQ(shot->pixel(bright.x, bright.y), 0x261F1E) << "panel fill of the inactive handle";
        EXPECT_EQ(shot->pixel(bright.x + 6, bright.y), kAccent);
        // The weight curve: at the top inside the range, at the bottom outside, in between on the soft edges.
        const int middle = varnel::edgeX(s.track, 0.5f);
        EXPECT_EQ(shot->pixel(middle, 12), kAccent);
        EXPECT_EQ(shot->pixel(varnel::edgeX(s.track, 0.1f), 54), kAccent);
        EXPECT_EQ(shot->pixel(varnel::edgeX(s.track, 0.95f), 54), kAccent);
        RECT curve;
        ASSERT_TRUE(shot->boundsOf(kAccent, curve));
        const varnel::SliderPoint softEdge = varnel::weightCurvePoints(s.track, r, 96)[44];  // m = 0.275
        EXPECT_GT(softEdge.y, 14);
        EXPECT_LT(softEdge.y, 52);
        bool onCurve = false;
        for (int dy = -2; dy <= 2; ++dy) onCurve |= shot->pixel(softEdge.x, softEdge.y + dy) == kAccent;
        EXPECT_TRUE(onCurve);
        EXPECT_EQ(shot->pixel(2, 2), kBackground);
        writeScreenshot(*captureClient(dialog), "brightness-range-editor");

        // An empty range: no weight anywhere, both handles on one column.
        typeIntoField(dialog, varnel::kBrighterFieldId, L"25");
        focusControl(dialog, varnel::kRangeSliderId);
        std::unique_ptr<PixelCanvas> empty = captureClient(s.window);
        EXPECT_NE(empty->pixel(middle, 12), kAccent);
        EXPECT_EQ(empty->pixel(middle, 54), kAccent);
        writeScreenshot(*captureClient(dialog), "brightness-range-editor-empty");
        clickButton(dialog, varnel::kRangeCancelId);
    });
}

TEST(RangeEditorHighContrast, PaintsInTheSystemColours) {
    const char* folder = std::getenv("CORVA_HIGH_CONTRAST_BUNDLE_DIR");
    ASSERT_NE(folder, nullptr);
    EditorWindowHost w(inspectorBuilds()[0], folder, "CorvaHueNimbaHighContrast");
    ASSERT_EQ(w.host().instance().userEdit("rangeDesaturationLow", 25.0), kOfxStatOK);
    ASSERT_EQ(w.host().instance().userEdit("rangeDesaturationHigh", 75.0), kOfxStatOK);
    w.startRecording();
    const COLORREF window = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
    ASSERT_NE(window, text);
    w.pressAndDrive(kButton, [&](HWND dialog) {
        const Slider s = sliderOf(dialog);
        const BrightnessRange r{0.25f, 0.75f, 0.10f};
        std::unique_ptr<PixelCanvas> shot = captureClient(s.window);
        ASSERT_TRUE(shot);
        const int rampY = (s.track.top + s.track.bottom) / 2;
        EXPECT_EQ(shot->pixel(s.track.left + 2, rampY), window) << "the ramp in the panel colour";
        EXPECT_EQ(shot->pixel(s.track.right - 2, rampY), window);
        EXPECT_EQ(shot->pixel(varnel::edgeX(s.track, 0.5f), 12), text) << "the curve in the text colour";
        const POINT dark = handle(s, r, varnel::kDarkerEdge);
        EXPECT_EQ(shot->pixel(dark.x, dark.y), text) << "the active handle filled with the text colour";
        EXPECT_EQ(shot->pixel(2, 2), window);
        clickButton(dialog, varnel::kRangeCancelId);
    });
    w.expectNothingWritten();
}

TEST_F(RangeEditorWindow, FollowsADpiChange) {
    w_.pressAndDrive(kButton, [](HWND dialog) {
        RECT frame;
        GetWindowRect(dialog, &frame);
        RECT suggested{frame.left, frame.top, frame.left + 1000, frame.top + 640};
        SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
        RECT r;
        GetWindowRect(GetDlgItem(dialog, varnel::kRangeSliderId), &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, 24);
        EXPECT_EQ(r.top, 105);
        MINMAXINFO limits = {};
        SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(limits.ptMinTrackSize.x, 960);
        LOGFONTW font = {};
        GetObjectW(reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, varnel::kDarkerFieldId, WM_GETFONT, 0, 0)),
                   sizeof(font), &font);
        EXPECT_EQ(font.lfHeight, -21);
        clickButton(dialog, varnel::kRangeCancelId);
    });
}

// The first control, the slider (which ends the opening at once), one in
// the middle and the last: each refused alone.
TEST_F(RangeEditorWindow, AControlThatCannotBeMadeEndsInTheWarningAndWritesNothing) {
    storeRange(20.0, 60.0, 5.0);
    for (int id : {varnel::kRangeIntroId, varnel::kRangeSliderId, varnel::kBrighterFieldId, varnel::kRangeApplyId}) {
        SCOPED_TRACE(testing::Message() << "control " << id);
        RefusedWindows refused(childControl(id));
        ASSERT_TRUE(refused.installed());
        w_.startRecording();
        w_.pressWithoutWindow(kButton);
        EXPECT_EQ(refused.refusals(), 1);
        w_.expectOnlyWarning("brightnessRangeWindow", kRangeWindowText);
    }
}

TEST_F(RangeEditorWindow, LeavesNoGdiObjectBehind) {
    auto openPaintAndClose = [&] {
        w_.pressAndDrive(kButton, [](HWND dialog) {
            const Slider s = sliderOf(dialog);
            drag(s, POINT{s.track.left + 40, 60}, POINT{s.track.left + 80, 60});
            captureClient(s.window);
            SendMessageW(dialog, WM_SYSCOLORCHANGE, 0, 0);
            clickButton(dialog, varnel::kRangeCancelId);
        });
    };
    openPaintAndClose();  // the first opening loads what stays loaded (classes, stock objects)
    const int before = liveGdiObjectCount();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 10; ++i) openPaintAndClose();
    EXPECT_EQ(liveGdiObjectCount(), before);
}

}  // namespace
}  // namespace varnel::test
