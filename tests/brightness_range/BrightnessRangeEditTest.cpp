// The brightness-range editor's rules without a window: edge moves, field
// texts, texts shown, slider geometry, picking and keys, and the layout.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "editors/BrightnessRange.h"
#include "editors/BrightnessRangeLayout.h"
#include "editors/BrightnessRangeSlider.h"
#include "editors/BrightnessRangeTexts.h"

namespace varnel {
namespace {

struct EdgeMove {
    BrightnessRange before;
    int edge;
    float value;
    float low, high;
};

TEST(RangeEdge, ClampedToTheOtherEdgeAndToZeroOne) {
    const EdgeMove cases[] = {
        {{0.2f, 0.6f, 0.1f}, kDarkerEdge, 0.4f, 0.4f, 0.6f},
        {{0.2f, 0.6f, 0.1f}, kDarkerEdge, 0.9f, 0.6f, 0.6f},  // stops at the brighter edge
        {{0.2f, 0.6f, 0.1f}, kDarkerEdge, -0.5f, 0.0f, 0.6f},
        {{0.2f, 0.6f, 0.1f}, kBrighterEdge, 0.1f, 0.2f, 0.2f},  // stops at the darker edge
        {{0.2f, 0.6f, 0.1f}, kBrighterEdge, 1.5f, 0.2f, 1.0f},
        {{0.2f, 0.6f, 0.1f}, kBrighterEdge, 0.75f, 0.2f, 0.75f},
        {{0.2f, 0.6f, 0.1f}, kDarkerEdge, NAN, 0.2f, 0.6f},  // ignored
        {{0.2f, 0.6f, 0.1f}, kBrighterEdge, INFINITY, 0.2f, 0.6f},
    };
    for (const EdgeMove& c : cases) {
        BrightnessRange range = c.before;
        setRangeEdge(range, c.edge, c.value);
        EXPECT_EQ(range.low, c.low) << c.edge << " to " << c.value;
        EXPECT_EQ(range.high, c.high) << c.edge << " to " << c.value;
        EXPECT_EQ(range.feather, 0.1f);
    }
}

TEST(RangeFieldText, NumbersFromZeroToHundredOnly) {
    struct Case {
        const wchar_t* text;
        bool valid;
        float fraction;
    };
    const Case cases[] = {
        {L"42.5", true, 0.425f}, {L"  42.5  ", true, 0.425f}, {L"0", true, 0.0f},       {L"100", true, 1.0f},
        {L"1e1", true, 0.1f},    {L"\t7\n", true, 0.07f},     {L"50%", false, 0.0f},    {L"fifty", false, 0.0f},
        {L"", false, 0.0f},      {L"   ", false, 0.0f},       {L"100.01", false, 0.0f}, {L"-0.5", false, 0.0f},
        {L"nan", false, 0.0f},   {L"inf", false, 0.0f},       {L"1e400", false, 0.0f},  {L"4 2", false, 0.0f},
    };
    for (const Case& c : cases) {
        float fraction = -1.0f;
        EXPECT_EQ(parseRangePercent(c.text, fraction), c.valid) << "\"" << c.text << "\"";
        EXPECT_EQ(fraction, c.valid ? c.fraction : -1.0f) << "\"" << c.text << "\": a refused text changes nothing";
    }
}

TEST(RangeTexts, FieldsAccessibleDescriptionAndMessage) {
    EXPECT_EQ(formatRangePercent(0.3f), L"30.0");
    EXPECT_EQ(formatRangePercent(0.425f), L"42.5");
    EXPECT_EQ(formatRangePercent(1.0f), L"100.0");
    EXPECT_EQ(rangeAccessibleDescription({0.25f, 0.75f, 0.1f}, kDarkerEdge),
              L"Brightness range. Darker edge 25.0 percent, brighter edge 75.0 percent. Darker edge selected.");
    EXPECT_EQ(rangeAccessibleDescription({0.3f, 0.8f, 0.1f}, kBrighterEdge),
              L"Brightness range. Darker edge 30.0 percent, brighter edge 80.0 percent. Brighter edge selected.");
    const std::wstring help =
        L"Drag either handle. Ctrl+Left/Right selects an edge; arrows move it; Shift makes fine changes.";
    EXPECT_EQ(rangeMessageText({0.25f, 0.75f, 0.1f}), help);
    EXPECT_EQ(rangeMessageText({NAN, 0.75f, 0.1f}), help);
    EXPECT_EQ(rangeMessageText({0.5f, 0.5f, 0.1f}),
              L"The range is empty. Move the handles apart to include brightness levels.");
    EXPECT_EQ(std::wstring(kBrightnessRangeTitle), L"Reduce Saturation \u00B7 Brightness Range");
}

// A slider 400 pixels wide at 96 dpi: the track runs from 28 to 372.
constexpr int kSliderWidth = 400;

TEST(SliderGeometry, TrackHandlesAndValues) {
    const SliderTrack track = sliderTrackRect(kSliderWidth, 96);
    EXPECT_EQ(track.left, 28);
    EXPECT_EQ(track.top, 66);
    EXPECT_EQ(track.right, 372);
    EXPECT_EQ(track.bottom, 82);
    const BrightnessRange range{0.25f, 0.75f, 0.1f};
    EXPECT_EQ(edgeX(track, range.low), 28 + 86);
    EXPECT_EQ(darkerHandleCentre(track, range, 96).y, 61);
    EXPECT_EQ(brighterHandleCentre(track, range, 96).x, 28 + 258);
    EXPECT_EQ(brighterHandleCentre(track, range, 96).y, 91);
    EXPECT_EQ(handleRadius(144), 11);  // 10.5 rounds up

    EXPECT_EQ(sliderValueAt(track, 28), 0.0f);
    EXPECT_EQ(sliderValueAt(track, 200), 172.0f / 344.0f);
    EXPECT_EQ(sliderValueAt(track, -3000), 0.0f);
    EXPECT_EQ(sliderValueAt(track, 3000), 1.0f);

    const SliderTrack at144 = sliderTrackRect(kSliderWidth, 144);
    EXPECT_EQ(at144.left, 42);
    EXPECT_EQ(at144.top, 99);
    EXPECT_EQ(at144.bottom, 123);
}

TEST(SliderGeometry, ZeroWidthTrackCountsAsOnePixel) {
    const SliderTrack track = sliderTrackRect(56, 96);  // left = right = 28
    EXPECT_EQ(track.width(), 0);
    EXPECT_EQ(sliderValueAt(track, 29), 1.0f);
    EXPECT_EQ(sliderValueAt(track, 28), 0.0f);
    EXPECT_EQ(rampGrey(track, 28), 24);
    EXPECT_EQ(rampGrey(track, 29), 241);
}

TEST(SliderPick, NearerHandleWinsAndTiesMoveTheDarkerEdge) {
    const SliderTrack track = sliderTrackRect(kSliderWidth, 96);
    const BrightnessRange apart{0.25f, 0.75f, 0.1f};  // handles at (114, 61) and (286, 91)
    EXPECT_EQ(pickNearestEdge(track, apart, 96, 120, 70), kDarkerEdge);
    EXPECT_EQ(pickNearestEdge(track, apart, 96, 280, 70), kBrighterEdge);
    EXPECT_EQ(pickNearestEdge(track, apart, 96, 200, 76), kDarkerEdge);  // exactly halfway

    const BrightnessRange together{0.5f, 0.5f, 0.1f};  // one above the other at x 200
    EXPECT_EQ(pickNearestEdge(track, together, 96, 200, 75), kDarkerEdge);
    EXPECT_EQ(pickNearestEdge(track, together, 96, 200, 76), kDarkerEdge);
    EXPECT_EQ(pickNearestEdge(track, together, 96, 200, 77), kBrighterEdge);
    EXPECT_EQ(pickNearestEdge(track, together, 96, 350, 77), kBrighterEdge);
}

TEST(SliderKeys, StepsSelectionAndClamping) {
    struct Case {
        BrightnessRange before;
        int activeBefore;
        SliderKey key;
        bool ctrl, shift;
        float low, high;
        int activeAfter;
    };
    const Case cases[] = {
        {{0.2f, 0.6f, 0.1f}, kDarkerEdge, SliderKey::Right, false, false, 0.2f + 0.01f, 0.6f, kDarkerEdge},
        {{0.2f, 0.6f, 0.1f}, kDarkerEdge, SliderKey::Down, false, true, 0.2f - 0.001f, 0.6f, kDarkerEdge},
        {{0.2f, 0.6f, 0.1f}, kBrighterEdge, SliderKey::Up, false, false, 0.2f, 0.6f + 0.01f, kBrighterEdge},
        {{0.2f, 0.6f, 0.1f}, kBrighterEdge, SliderKey::Left, false, false, 0.2f, 0.6f - 0.01f, kBrighterEdge},
        {{0.2f, 0.9995f, 0.1f}, kBrighterEdge, SliderKey::Right, false, true, 0.2f, 1.0f, kBrighterEdge},
        {{0.2f, 0.995f, 0.1f}, kBrighterEdge, SliderKey::Right, false, false, 0.2f, 1.0f, kBrighterEdge},
        {{0.2f, 0.6f, 0.1f}, kDarkerEdge, SliderKey::Right, true, false, 0.2f, 0.6f, kBrighterEdge},
        {{0.2f, 0.6f, 0.1f}, kBrighterEdge, SliderKey::Left, true, false, 0.2f, 0.6f, kDarkerEdge},
        {{0.2f, 0.6f, 0.1f}, kDarkerEdge, SliderKey::Up, true, false, 0.2f + 0.01f, 0.6f, kDarkerEdge},
        {{0.2f, 0.6f, 0.1f}, kDarkerEdge, SliderKey::End, false, false, 0.6f, 0.6f, kDarkerEdge},
        {{0.2f, 0.6f, 0.1f}, kBrighterEdge, SliderKey::Home, false, false, 0.2f, 0.2f, kBrighterEdge},
        {{0.2f, 0.6f, 0.1f}, kDarkerEdge, SliderKey::Home, false, false, 0.0f, 0.6f, kDarkerEdge},
        {{0.2f, 0.6f, 0.1f}, kBrighterEdge, SliderKey::End, false, false, 0.2f, 1.0f, kBrighterEdge},
        {{0.6f, 0.6f, 0.1f}, kDarkerEdge, SliderKey::Right, false, false, 0.6f, 0.6f, kDarkerEdge},
    };
    for (const Case& c : cases) {
        BrightnessRange range = c.before;
        int active = c.activeBefore;
        applySliderKey(range, active, c.key, c.ctrl, c.shift);
        EXPECT_EQ(range.low, c.low) << static_cast<int>(c.key) << " ctrl " << c.ctrl << " shift " << c.shift;
        EXPECT_EQ(range.high, c.high) << static_cast<int>(c.key) << " ctrl " << c.ctrl << " shift " << c.shift;
        EXPECT_EQ(active, c.activeAfter);
    }
}

TEST(SliderPaintGeometry, RampRunsBlackToWhiteAndCurveShowsSoftEdges) {
    const SliderTrack track = sliderTrackRect(kSliderWidth, 96);
    EXPECT_EQ(rampGrey(track, track.left), 24);
    EXPECT_EQ(rampGrey(track, track.right), 241);
    EXPECT_LT(rampGrey(track, 100), rampGrey(track, 101));

    const BrightnessRange range{0.25f, 0.75f, 0.1f};
    const auto points = weightCurvePoints(track, range, 96);
    EXPECT_EQ(points.front().x, track.left);
    EXPECT_EQ(points.back().x, track.right);
    EXPECT_EQ(points[0].y, 54);   // weight 0 below the darker edge
    EXPECT_EQ(points[40].y, 54);  // m = 0.25, the edge itself
    EXPECT_EQ(points[56].y, 12);  // m = 0.35, one feather inside: full weight
    EXPECT_EQ(points[80].y, 12);
    EXPECT_EQ(points[120].y, 54);  // m = 0.75
    EXPECT_GT(points[44].y, 12);   // halfway up the soft edge
    EXPECT_LT(points[44].y, 54);
    EXPECT_EQ(points[48].y, 33);  // m = 0.3: smoothstep(0.5) = 0.5 of 42 pixels

    // An empty range has no weight anywhere.
    for (const SliderPoint& p : weightCurvePoints(track, {0.5f, 0.5f, 0.1f}, 96)) EXPECT_EQ(p.y, 54);
}

std::map<int, ControlPlace> placesById(int width, int height, int dpi) {
    std::map<int, ControlPlace> byId;
    for (const ControlPlace& p : brightnessRangeLayout(width, height, dpi)) byId[p.id] = p;
    return byId;
}

TEST(RangeLayout, At96And144Dpi) {
    const int w96 = brightnessRangeClientWidth(96), h96 = brightnessRangeClientHeight(96);
    EXPECT_EQ(w96, 640);
    EXPECT_EQ(h96, 380);
    auto at96 = placesById(w96, h96, 96);
    EXPECT_EQ(at96.size(), 11u);
    EXPECT_EQ(at96[kRangeSliderId].x, 16);
    EXPECT_EQ(at96[kRangeSliderId].width, 608);
    EXPECT_EQ(at96[kBrighterRadioId].x, 326);
    EXPECT_EQ(at96[kBrighterFieldId].x, 470);
    EXPECT_EQ(at96[kRangeMessageId].height, 40);  // 380 - 344 is below the floor
    EXPECT_EQ(at96[kRangeCancelId].x, 442);
    EXPECT_EQ(at96[kRangeApplyId].y, 336);

    const int w144 = brightnessRangeClientWidth(144), h144 = brightnessRangeClientHeight(144);
    EXPECT_EQ(w144, 960);
    EXPECT_EQ(h144, 570);
    auto at144 = placesById(w144, h144, 144);
    EXPECT_EQ(at144[kRangeSliderId].x, 24);
    EXPECT_EQ(at144[kRangeSliderId].y, 105);
    EXPECT_EQ(at144[kRangeSliderId].width, 912);
    EXPECT_EQ(at144[kRangeSliderId].height, 186);
    EXPECT_EQ(at144[kRangeApplyId].x, 801);
    EXPECT_EQ(brightnessRangeMinWindowWidth(144), 960);
    EXPECT_EQ(brightnessRangeMinWindowHeight(96), 410);

    auto tall = placesById(800, 600, 96);
    EXPECT_EQ(tall[kRangeMessageId].height, 256);
    EXPECT_EQ(tall[kRangeIntroId].width, 760);
}

}  // namespace
}  // namespace varnel
