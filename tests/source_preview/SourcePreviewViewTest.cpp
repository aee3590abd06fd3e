// The source preview's rules without a window: where the image goes, zoom,
// pan, "Fit" and "100%", pointer and typed positions, sampling and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "editors/SourcePreviewModel.h"
#include "editors/SourcePreviewTexts.h"
#include "editors/SourceView.h"

namespace varnel {
namespace {

const std::uint32_t kPixel = 0;

// Builds a snapshot of the given source size whose display-copy size comes from previewSize, as
// the window's does; for example, a 4000 x 2000 source gets a 1600 x 800 copy. The pixel aspect
// defaults to 1. kPixel only keeps previewPixels non-null, since these tests compare geometry,
// texts and sampler calls, never preview colours.
SourceSnapshot snapshotOf(int width, int height, double aspect = 1.0) {
    SourceSnapshot s;
    s.sourceWidth = width;
    s.sourceHeight = height;
    previewSize(width, height, s.previewWidth, s.previewHeight);
    s.pixelAspect = aspect;
    s.previewPixels = &kPixel;
    return s;
}

// A sampler that records its calls and finds a hue of x / 10 degrees where x is even.
struct CountingSampler {
    int calls = 0;
    // The lambda captures this, so the CountingSampler must outlive every model it is given to.
    HueSampler sampler() {
        return [this](int x, int, float& hue) {
            ++calls;
            // Example: x = 960 gives hue 96.0 and succeeds because 960 is even; x = 961 gives 96.1
            // but fails because it is odd.
            hue = x / 10.0f;
            return x % 2 == 0;
        };
    }
};

// Every view a rule returns is a rectangle of at least one source pixel lying inside the source,
// with a zoom from 1 to 32.
void expectInvariants(const SourceView& v, const SourceSnapshot& s) {
    EXPECT_GE(v.width, 1);
    EXPECT_LE(v.width, s.sourceWidth);
    EXPECT_GE(v.height, 1);
    EXPECT_LE(v.height, s.sourceHeight);
    EXPECT_GE(v.x, 0);
    EXPECT_LE(v.x, s.sourceWidth - v.width);
    EXPECT_GE(v.y, 0);
    EXPECT_LE(v.y, s.sourceHeight - v.height);
    EXPECT_GE(v.zoom, 1.0);
    EXPECT_LE(v.zoom, 32.0);
}

// A 900 x 600 client at 96 dpi with the EV row shown, the last field being the exposure flag that
// clientOf also sets.
const PreviewClient kClient900{900, 600, 96, true};

TEST(SourceImageRect, FitsTheViewIntoTheAreaAboveTheFooterCentred) {
    const SourceSnapshot hd = snapshotOf(1920, 1080);
    // Area 876 x 455 (600 - 133 - 12): the height limits, k = 455 / 1080.
    const PixelRect r = sourceImageRect(hd, fitView(hd), kClient900);
    EXPECT_EQ(r.height(), 455);
    EXPECT_EQ(r.width(), 809);  // 1920 x 455 / 1080 = 808.9
    EXPECT_EQ(r.top, 12);
    // The 876-pixel area width is 900 less two 12-pixel margins, and the spare (876 - 809) / 2 =
    // 33 centres the image, so left is 45.
    EXPECT_EQ(r.left, 12 + (876 - 809) / 2);

    // Without the EV row the footer is 100 pixels.
    const PixelRect noEv = sourceImageRect(hd, fitView(hd), PreviewClient{900, 600, 96, false});
    // The area height is 600 - 100 - 12 = 488 rows, and the height still limits the scale.
    EXPECT_EQ(noEv.height(), 488);

    // A tall source is letterboxed left and right; a pixel aspect of 2 doubles the drawn width.
    const SourceSnapshot tall = snapshotOf(100, 1000);
    const PixelRect t = sourceImageRect(tall, fitView(tall), kClient900);
    EXPECT_EQ(t.width(), 46);  // 45.5 rounds up
    const SourceSnapshot wide = snapshotOf(100, 1000, 2.0);
    // The drawn width is 100 x 2 x 455 / 1000 = 91.
    EXPECT_EQ(sourceImageRect(wide, fitView(wide), kClient900).width(), 91);

    // A client smaller than the margins still gives a one-pixel image.
    const PixelRect tiny = sourceImageRect(hd, fitView(hd), PreviewClient{10, 10, 96, true});
    EXPECT_GE(tiny.width(), 1);
    EXPECT_GE(tiny.height(), 1);

    // At 144 dpi margins and footer scale: 18 and 200.
    const PixelRect at144 = sourceImageRect(hd, fitView(hd), PreviewClient{1350, 900, 144, true});
    // Both scale by 144 / 96 = 1.5: the margin 12 becomes 18, and the footer 133 gives 199.5,
    // taken as 200.
    EXPECT_EQ(at144.top, 18);
    EXPECT_EQ(at144.height(), 900 - 200 - 18);
}

// The rectangle is 200 x 100 screen pixels for a 100 x 50 source. Screen rows grow downward while
// source rows grow upward, so screen y is flipped.
TEST(ClientToSource, TopScreenRowIsTheTopSourceRow) {
    const SourceSnapshot s = snapshotOf(100, 50);
    const SourceView v = fitView(s);
    const PixelRect r{10, 20, 210, 120};  // two screen pixels per source pixel
    int x = -1, y = -1;
    ASSERT_TRUE(clientToSource(v, r, 10, 20, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 49);
    ASSERT_TRUE(clientToSource(v, r, 209, 119, x, y));
    EXPECT_EQ(x, 99);
    EXPECT_EQ(y, 0);
    // (111 - 10) / 2 = 50.5 gives x = 50. (71 - 20) / 2 = 25.5 gives row 25 from the top, so y =
    // 49 - 25 = 24.
    ASSERT_TRUE(clientToSource(v, r, 111, 71, x, y));
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 24);
    // right and bottom are exclusive, so x = 210 lies outside, and y = 19 is above the top.
    EXPECT_FALSE(clientToSource(v, r, 210, 50, x, y));
    EXPECT_FALSE(clientToSource(v, r, 50, 19, x, y));

    // The fields are x, y, width, height and zoom. The bottom-left screen pixel shows the view's
    // origin, (40, 10).
    SourceView zoomed{40, 10, 20, 10, 5.0};
    ASSERT_TRUE(clientToSource(zoomed, r, 10, 119, x, y));
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 10);
}

TEST(WheelZoom, FactorLimitsAndTheAnchorUnderThePointer) {
    const SourceSnapshot hd = snapshotOf(1920, 1080);
    SourceView v = fitView(hd);
    const PixelRect r = sourceImageRect(hd, v, kClient900);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;

    // A delta of 120 is one notch, with its sign giving the direction. At zoom 1 the view already
    // holds the whole frame, so zooming out is refused and v is unchanged.
    EXPECT_FALSE(zoomViewAtPoint(v, hd, r, cx, cy, -120)) << "no zooming out past the whole frame";
    EXPECT_FALSE(zoomViewAtPoint(v, hd, r, cx, r.bottom + 5, 120)) << "the footer does not zoom";
    EXPECT_EQ(v.zoom, 1.0);

    // One notch multiplies the zoom by 1.45. The view size is rounded to the nearest pixel: 1920 /
    // 1.45 = 1324.1 gives 1324, and 1080 / 1.45 = 744.8 gives 745.
    ASSERT_TRUE(zoomViewAtPoint(v, hd, r, cx, cy, 120));
    EXPECT_DOUBLE_EQ(v.zoom, 1.45);
    EXPECT_EQ(v.width, 1324);
    EXPECT_EQ(v.height, 745);
    expectInvariants(v, hd);

    // The source pixel under the pointer stays under it.
    SourceView before = v;
    int sx0, sy0;
    ASSERT_TRUE(clientToSource(before, r, r.left + 200, r.top + 100, sx0, sy0));
    ASSERT_TRUE(zoomViewAtPoint(v, hd, r, r.left + 200, r.top + 100, 240));
    int sx1, sy1;
    ASSERT_TRUE(clientToSource(v, r, r.left + 200, r.top + 100, sx1, sy1));
    // A tolerance of one pixel allows for the view's size and position being whole pixels.
    EXPECT_NEAR(sx1, sx0, 1);
    EXPECT_NEAR(sy1, sy0, 1);

    // Twenty notches would pass 32, so the zoom is held there: 1920 / 32 = 60, and 1080 / 32 =
    // 33.75 is rounded to 34.
    for (int i = 0; i < 20; ++i) zoomViewAtPoint(v, hd, r, r.left + 1, r.bottom - 1, 120);
    EXPECT_EQ(v.zoom, 32.0);
    EXPECT_EQ(v.width, 60);
    EXPECT_EQ(v.height, 34);
    expectInvariants(v, hd);
    EXPECT_FALSE(zoomViewAtPoint(v, hd, r, cx, cy, 120)) << "already at 32";

    // Zooming out over the far corner of a view in the source's lower-left
    // corner would move the view past the source's edges: it stops there.
    SourceView corner{0, 0, 60, 34, 32.0};
    // r.right - 1, r.top is the image's top-right on screen. Anchoring there while zooming out
    // would push x and y below 0, so both are held at 0.
    ASSERT_TRUE(zoomViewAtPoint(corner, hd, r, r.right - 1, r.top, -120));
    EXPECT_EQ(corner.x, 0);
    EXPECT_EQ(corner.y, 0);
    EXPECT_EQ(corner.width, 87);  // 1920 / (32 / 1.45)
    expectInvariants(corner, hd);
}

TEST(WheelZoom, TinySourcesKeepAtLeastOnePixel) {
    const SourceSnapshot one = snapshotOf(1, 1);
    SourceView v = fitView(one);
    const PixelRect r = sourceImageRect(one, v, kClient900);
    // Five notches in: a 1 x 1 source cannot shrink, so the view stays one pixel.
    ASSERT_TRUE(zoomViewAtPoint(v, one, r, r.left, r.top, 600));
    EXPECT_EQ(v.width, 1);
    EXPECT_EQ(v.height, 1);
    expectInvariants(v, one);

    const SourceSnapshot strip = snapshotOf(10000, 3);
    SourceView s = fitView(strip);
    const PixelRect sr = sourceImageRect(strip, s, kClient900);
    // Ten notches exceed the cap of 32, and 3 / 32 rows would round to nothing, so the height is
    // held at 1.
    ASSERT_TRUE(zoomViewAtPoint(s, strip, sr, sr.right - 1, sr.top, 1200));
    EXPECT_EQ(s.height, 1);
    expectInvariants(s, strip);
}

TEST(Pan, ImageFollowsThePointerAndStopsAtTheEdges) {
    const SourceSnapshot hd = snapshotOf(1920, 1080);
    SourceView start{600, 300, 480, 270, 4.0};
    const PixelRect r{12, 12, 492, 282};  // 480 x 270: one screen pixel per source pixel
    SourceView v = start;
    // The view moves opposite to the drag in x. In y it moves the same way, because source rows
    // grow upward.
    panView(v, start, hd, r, 100, 50);
    EXPECT_EQ(v.x, 500);  // dragging right shows what lies left
    EXPECT_EQ(v.y, 350);  // dragging down shows what lies above
    // Each call offsets from start, not from v's current place, so the drags do not add up; here
    // they are clamped at the origin.
    panView(v, start, hd, r, r.width() * 3, -r.height() * 3);
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.y, 0);
    // Clamped at the far edges, and the view keeps its size.
    panView(v, start, hd, r, -5000, 5000);
    EXPECT_EQ(v.x, 1920 - 480);
    EXPECT_EQ(v.y, 1080 - 270);
    EXPECT_EQ(v.width, 480);
    expectInvariants(v, hd);
}

TEST(OneToOne, ShowsOneSourcePixelPerScreenPixelAroundTheSample) {
    const SourceSnapshot uhd = snapshotOf(3840, 2160);
    // The area is 876 x 455, so the view is that many source pixels centred on (1920, 1080), with
    // 455 / 2 = 227 rows below the centre. The zoom 2160 / 455 = 4.747 is relative to the fitted
    // frame, whose scale the height limits.
    const SourceView v = oneToOneView(uhd, kClient900, 1920, 1080);
    EXPECT_EQ(v.width, 876);
    EXPECT_EQ(v.height, 455);
    EXPECT_EQ(v.x, 1920 - 438);
    EXPECT_EQ(v.y, 1080 - 227);
    EXPECT_NEAR(v.zoom, 4.747, 0.001);
    const PixelRect r = sourceImageRect(uhd, v, kClient900);
    EXPECT_EQ(r.width(), 876);
    EXPECT_EQ(r.height(), 455);

    // A sample at the right edge and bottom row would centre the view past the source, so it is
    // pushed back inside.
    const SourceView corner = oneToOneView(uhd, kClient900, 3839, 0);
    EXPECT_EQ(corner.x, 3840 - 876);
    EXPECT_EQ(corner.y, 0);
    // Without a sample (-1, -1), the view is centred on the frame.
    const SourceView unsampled = oneToOneView(uhd, kClient900, -1, -1);
    EXPECT_EQ(unsampled.x, 1920 - 438);

    // 300 x 200 fits within the 876 x 455 area at one pixel each, so the whole frame is shown at
    // zoom 1.
    const SourceSnapshot small = snapshotOf(300, 200);
    const SourceView whole = oneToOneView(small, kClient900, 10, 10);
    EXPECT_EQ(whole.width, 300);
    EXPECT_EQ(whole.height, 200);
    EXPECT_EQ(whole.zoom, 1.0);

    const SourceSnapshot doubleWide = snapshotOf(3840, 2160, 2.0);
    // With each source pixel drawn two screen pixels wide, 876 screen columns hold only 438 source
    // columns.
    EXPECT_EQ(oneToOneView(doubleWide, kClient900, 1920, 1080).width, 438);
    EXPECT_EQ(oneToOneView(uhd, PreviewClient{900, 600, 96, false}, 1920, 1080).height, 488);
}

TEST(PreviewSourceRect, TheDisplayCopyPartOfTheView) {
    // The copy scale is 1600 / 4000 = 0.4, so source (1000, 500) maps to (400, 200).
    const SourceSnapshot big = snapshotOf(4000, 2000);  // copy 1600 x 800
    const PixelRect whole = previewSourceRect(big, fitView(big));
    EXPECT_EQ(whole.left, 0);
    EXPECT_EQ(whole.right, 1600);
    EXPECT_EQ(whole.bottom, 800);
    const PixelRect part = previewSourceRect(big, SourceView{1000, 500, 1, 1, 32.0});
    EXPECT_EQ(part.left, 400);
    EXPECT_EQ(part.top, 200);
    // A 1 x 1 view covers 0.4 copy pixels, which is kept at one.
    EXPECT_EQ(part.width(), 1);  // never empty
    EXPECT_EQ(part.height(), 1);
}

TEST(SampleMarker, CoversThePatchAndStaysVisible) {
    const SourceSnapshot s = snapshotOf(100, 50);
    // The patch spans source columns 48 to 52 and rows 23 to 27, with right and bottom exclusive.
    // Rows are counted up from the image's bottom edge at 220.
    const PixelRect r{10, 20, 410, 220};  // four screen pixels per source pixel
    const PixelRect m = sampleMarkerRect(s, fitView(s), r, 50, 25, 96);
    EXPECT_EQ(m.left, 10 + 48 * 4);
    EXPECT_EQ(m.right, 10 + 53 * 4);
    EXPECT_EQ(m.top, 220 - 28 * 4);
    EXPECT_EQ(m.bottom, 220 - 23 * 4);
    // At the corner the patch is clipped to the source, then grown to 13 pixels.
    const PixelRect corner = sampleMarkerRect(s, fitView(s), r, 0, 0, 96);
    EXPECT_EQ(corner.left, 10 - 0);  // 12 wide already: (13 - 12) / 2 = 0
    EXPECT_EQ(corner.bottom, 220);
    // Small on screen: grown around its centre.
    const SourceSnapshot hd = snapshotOf(1920, 1080);
    // At 0.1 screen pixels per source pixel, the patch is half a pixel wide. It is grown to at
    // least 12 around centre x = 960 x 0.1 = 96.
    const PixelRect tiny = sampleMarkerRect(hd, fitView(hd), PixelRect{0, 0, 192, 108}, 960, 540, 96);
    EXPECT_GE(tiny.width(), 12);
    EXPECT_GE(tiny.height(), 12);
    EXPECT_NEAR((tiny.left + tiny.right) / 2.0, 96.0, 1.0);
}

TEST(Sampling, StartsEmptyMeasuresOncePerPixelAndNormalisesTheHue) {
    CountingSampler counting;
    // A new model shows the whole frame and has no sample yet; the last argument is an empty
    // initial value.
    SourcePreviewModel model = makeSourcePreviewModel(snapshotOf(1920, 1080), counting.sampler(), {});
    EXPECT_EQ(model.view.width, 1920);
    EXPECT_EQ(sampledHueText(model), L"Click to sample a 5\u00D75 region");

    ASSERT_TRUE(sampleAtSource(model, 960, 540));
    EXPECT_TRUE(model.hueValid);
    EXPECT_FLOAT_EQ(model.sampledHue, 96.0f);
    // Counted from the top: 1079 - 540 = 539.
    EXPECT_EQ(sampleYFromTop(model), 539);
    EXPECT_EQ(sampleStatusText(model), L"5\u00D75 source sample: 96.0 degrees. Wheel zoom. Right-drag pan.");
    EXPECT_EQ(sampledHueText(model), L"Source hue 96.0\u00B0");

    EXPECT_FALSE(sampleAtSource(model, 960, 540)) << "the same pixel is not measured again";
    EXPECT_EQ(counting.calls, 1);

    // 961 is odd, so the sampler reports failure.
    ASSERT_TRUE(sampleAtSource(model, 961, 540));
    EXPECT_FALSE(model.hueValid);
    EXPECT_FLOAT_EQ(model.sampledHue, 96.0f) << "a failed sample keeps the last hue";
    EXPECT_EQ(sampleStatusText(model),
              L"No stable hue in this patch. Choose another point or enter source coordinates.");
    EXPECT_EQ(sampledHueText(model), L"No stable hue in this region");

    // A position outside the source still counts as a change and clears the valid hue, but the
    // sampler is not called.
    ASSERT_TRUE(sampleAtSource(model, -5, 3));
    EXPECT_FALSE(model.hueValid);
    EXPECT_EQ(counting.calls, 2) << "outside the source nothing is measured";
}

TEST(Sampling, AtAClientPointInsideTheImageOnly) {
    CountingSampler counting;
    SourcePreviewModel model = makeSourcePreviewModel(snapshotOf(100, 50), counting.sampler(), {});
    const PixelRect r{10, 20, 210, 120};
    EXPECT_FALSE(sampleAtClientPoint(model, r, 5, 50));
    EXPECT_EQ(model.sampleX, -1);
    ASSERT_TRUE(sampleAtClientPoint(model, r, 10, 20));
    EXPECT_EQ(model.sampleX, 0);
    EXPECT_EQ(model.sampleY, 49);
    // At two screen pixels per source pixel, (11, 21) falls on the same source pixel (0, 49), so
    // nothing is measured.
    EXPECT_FALSE(sampleAtClientPoint(model, r, 11, 21)) << "the same source pixel";
    EXPECT_EQ(counting.calls, 1);
}

TEST(Sampling, HuesFromTheSamplerWrapIntoZeroTo360) {
    const float cases[][2] = {{0.0f, 0.0f},   {359.5f, 359.5f},  {360.0f, 0.0f},   {-90.0f, 270.0f},
                              {725.0f, 5.0f}, {-180.0f, 180.0f}, {540.0f, 180.0f}, {-0.0001f, 359.9999f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(normalizeSampledHue(c[0]), c[1]) << c[0];
    EXPECT_EQ(normalizeSampledHue(-1e-7f), 0.0f) << "rounds to 360, reported as 0";

    // This sampler reports success but gives NaN.
    SourcePreviewModel model = makeSourcePreviewModel(snapshotOf(10, 10),
                                                      [](int, int, float& hue) {
                                                          hue = NAN;
                                                          return true;
                                                      },
                                                      {});
    sampleAtSource(model, 5, 5);
    EXPECT_FALSE(model.hueValid) << "a non-finite hue is no hue";
}

TEST(TypedPosition, InsideTheSourceOnlyAndScrollsToTheSample) {
    CountingSampler counting;
    SourcePreviewModel model = makeSourcePreviewModel(snapshotOf(1920, 1080), counting.sampler(), {});
    // The visible rows are 0 to 269 and the columns 0 to 479.
    model.view = SourceView{0, 0, 480, 270, 4.0};
    struct Refused {
        bool xValid;
        int x;
        bool yValid;
        int y;
    };
    // Each of these is past an edge, negative, or not a parsed number (its valid flag false).
    const Refused refused[] = {{true, 1920, true, 0}, {true, 0, true, 1080}, {true, -1, true, 0},
                               {true, 0, true, -1},   {false, 5, true, 5},   {true, 5, false, 5}};
    for (const Refused& r : refused)
        EXPECT_EQ(applyTypedPosition(model, r.xValid, r.x, r.yValid, r.y), TypedPosition::Refused);
    EXPECT_EQ(counting.calls, 0);
    EXPECT_EQ(model.sampleX, -1);

    // Y is typed from the top, so 1029 becomes source row 50. That row lies inside the view, so
    // the view does not move.
    ASSERT_EQ(applyTypedPosition(model, true, 100, true, 1079 - 50), TypedPosition::NewSample);  // in view: it stays
    EXPECT_EQ(model.sampleX, 100);
    EXPECT_EQ(model.sampleY, 50);
    EXPECT_EQ(model.view.x, 0);

    EXPECT_EQ(applyTypedPosition(model, true, 100, true, 1029), TypedPosition::SameSample);
    EXPECT_EQ(counting.calls, 1);
    // Row 0 from the top is source row 1079, outside the view. The view recentres on the sample,
    // is clamped at the top edge, and keeps its 480 x 270 size.
    ASSERT_EQ(applyTypedPosition(model, true, 1000, true, 0), TypedPosition::NewSample);  // top row, out of view
    EXPECT_EQ(model.sampleY, 1079);
    EXPECT_EQ(model.view.x, 1000 - 240);
    EXPECT_EQ(model.view.y, 1080 - 270);
    EXPECT_EQ(model.view.width, 480);
    EXPECT_TRUE(viewContains(model.view, model.sampleX, model.sampleY));
}

TEST(ExposureList, EntriesAndSteps) {
    // An index of -1, meaning no selection, gives 0 stops. The entries run from -4 at index 0 to
    // +4 at index 4.
    EXPECT_EQ(exposureStopsForIndex(-1), 0);
    EXPECT_EQ(exposureStopsForIndex(0), -4);
    EXPECT_EQ(exposureStopsForIndex(kExposureZeroEntry), 0);
    EXPECT_EQ(exposureStopsForIndex(4), 4);
    EXPECT_EQ(std::wstring(kExposureEntries[3]), L"+2");
}

}  // namespace
}  // namespace varnel
