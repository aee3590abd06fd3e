// What the editors read from the source frame and how they open: the
// sanitised brightness range, the curve editor's histogram, the hue
// sampler's display copy and its 5x5 patch hue.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "editors/BrightnessRange.h"
#include "editors/SourceHistogram.h"
#include "editors/SourceSnapshot.h"

namespace varnel {
namespace {

// A float RGBA image in memory, rows from the bottom up.
struct TestImage {
    int width, height;
    // The stride may be larger than 4 x width when padding is requested, and the code under test
    // must step rows by it.
    int rowFloats;  // floats per row, at least 4 x width
    std::vector<float> pixels;

    // Row y starts y x rowFloats floats into memory; the padFloats extra floats at each row's end
    // stay zero and must be skipped through the stride.
    TestImage(int w, int h, std::array<float, 4> fill, int padFloats = 0)
        : width(w), height(h), rowFloats(4 * w + padFloats), pixels(static_cast<size_t>(rowFloats) * h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) set(x, y, fill);
    }
    // Writes one RGBA pixel at column x, row y with no bounds check, so callers keep x below width
    // and y below height.
    void set(int x, int y, std::array<float, 4> rgba) {
        std::copy(rgba.begin(), rgba.end(), pixels.begin() + static_cast<size_t>(y) * rowFloats + 4 * x);
    }
    const void* data() const { return pixels.data(); }
    // Four bytes per float: width 4 gives 64 bytes a row, or 96 with 8 padding floats.
    int rowBytes() const { return rowFloats * 4; }
    OfxRectI bounds() const { return OfxRectI{0, 0, width, height}; }
};

// Fields are low, high, feather. {0.8, 0.3, NaN}: the crossed edges are swapped to 0.3 and 0.8 and
// the NaN feather becomes 0.10. {inf, -1, 2}: the infinite low falls back to 0.25, -1 clamps to 0,
// so 0 becomes low and 0.25 high, and feather 2 clamps to 1. {NaN, NaN, -0.5}: both edges take
// 0.25 and 0.75 and the feather clamps to 0.
TEST(BrightnessRangeOpening, SwapsClampsAndReplacesBrokenValues) {
    const BrightnessRange crossed = sanitizeBrightnessRange({0.8f, 0.3f, NAN});
    EXPECT_EQ(crossed.low, 0.3f);
    EXPECT_EQ(crossed.high, 0.8f);
    EXPECT_EQ(crossed.feather, 0.10f);

    const BrightnessRange wild = sanitizeBrightnessRange({INFINITY, -1.0f, 2.0f});
    EXPECT_EQ(wild.low, 0.0f);    // -1 clamped to 0 is the smaller edge
    EXPECT_EQ(wild.high, 0.25f);  // the infinite edge fell back to 0.25
    EXPECT_EQ(wild.feather, 1.0f);

    const BrightnessRange missing = sanitizeBrightnessRange({NAN, NAN, -0.5f});
    EXPECT_EQ(missing.low, 0.25f);
    EXPECT_EQ(missing.high, 0.75f);
    EXPECT_EQ(missing.feather, 0.0f);
}

// Default parameters apart from the input space, so every histogram test differs only in the image
// it measures.
Parameters linearRec709Settings() {
    Parameters s;
    s.inputSpace = LinearRec709;
    return s;
}

// Counts bins holding any non-zero weight.
int nonZeroBins(const SourceHistogram& h) {
    return static_cast<int>(std::count_if(std::begin(h.bins), std::end(h.bins), [](float b) { return b != 0.0f; }));
}

// Every sample of a uniform image lands in the same bin, and that only bin is scaled to exactly 1.
TEST(SourceHistogramMeasure, OneColourFillsOneBinAtOne) {
    const TestImage image(64, 36, {0.6f, 0.2f, 0.1f, 1.0f});
    SourceHistogram h;
    measureImageHistogram(image.data(), image.rowBytes(), image.bounds(), false, linearRec709Settings(), h);
    EXPECT_EQ(nonZeroBins(h), 1);
    EXPECT_EQ(*std::max_element(std::begin(h.bins), std::end(h.bins)), 1.0f);
    EXPECT_EQ(h.status, L"Selected colors at opening; reopen to refresh");
}

// peakBin gives the index of the largest bin, the first one on ties, for a 16 x 16 uniform image.
TEST(SourceHistogramMeasure, MoreSaturatedColoursLandInHigherBins) {
    auto peakBin = [](std::array<float, 4> colour) {
        const TestImage image(16, 16, colour);
        SourceHistogram h;
        measureImageHistogram(image.data(), image.rowBytes(), image.bounds(), false, linearRec709Settings(), h);
        return static_cast<int>(std::max_element(std::begin(h.bins), std::end(h.bins)) - std::begin(h.bins));
    };
    // A colour nearer grey must peak in a lower bin than a strongly coloured one.
    EXPECT_LT(peakBin({0.5f, 0.4f, 0.35f, 1.0f}), peakBin({0.6f, 0.2f, 0.1f, 1.0f}));
}

// Alpha 1e-6 counts as transparent, so nothing is selected and the status says so, rather than the
// unavailable text used when no frame can be read.
TEST(SourceHistogramMeasure, TransparentFrameSelectsNothing) {
    const TestImage image(32, 32, {0.6f, 0.2f, 0.1f, 0.000001f});
    SourceHistogram h;
    measureImageHistogram(image.data(), image.rowBytes(), image.bounds(), false, linearRec709Settings(), h);
    EXPECT_EQ(nonZeroBins(h), 0);
    EXPECT_EQ(h.status, L"No selected source colors at opening");
}

TEST(SourceHistogramMeasure, SamplesAGridOfAtMost128By72) {
    // 1920 x 1080 gives steps of 15: columns and rows 7, 22, 37, ... are read.
    // Black is fully protected as a shadow, so only the one coloured pixel counts.
    TestImage image(1920, 1080, {0.0f, 0.0f, 0.0f, 1.0f});
    SourceHistogram h;
    image.set(8, 7, {0.6f, 0.2f, 0.1f, 1.0f});
    measureImageHistogram(image.data(), image.rowBytes(), image.bounds(), false, linearRec709Settings(), h);
    // (8, 7) lies on grid row 7 but between grid columns, so it is never read.
    EXPECT_EQ(nonZeroBins(h), 0) << "pixel (8, 7) is between grid columns";

    // (22, 7) is on both a grid row and a grid column; the pixel at (8, 7) is still set yet still
    // ignored.
    image.set(22, 7, {0.6f, 0.2f, 0.1f, 1.0f});
    SourceHistogram sampled;
    measureImageHistogram(image.data(), image.rowBytes(), image.bounds(), false, linearRec709Settings(), sampled);
    EXPECT_EQ(nonZeroBins(sampled), 1) << "pixel (22, 7) is on the grid";
}

// Premultiplied (0.3, 0.1, 0.05) at alpha 0.5 divides back to (0.6, 0.2, 0.1), so both histograms
// must match bin for bin.
TEST(SourceHistogramMeasure, PremultipliedColoursAreDividedByAlpha) {
    const TestImage straight(16, 16, {0.6f, 0.2f, 0.1f, 1.0f});
    const TestImage premultiplied(16, 16, {0.3f, 0.1f, 0.05f, 0.5f});
    SourceHistogram a, b;
    measureImageHistogram(straight.data(), straight.rowBytes(), straight.bounds(), false, linearRec709Settings(), a);
    measureImageHistogram(premultiplied.data(), premultiplied.rowBytes(), premultiplied.bounds(), true,
                          linearRec709Settings(), b);
    EXPECT_TRUE(std::equal(std::begin(a.bins), std::end(a.bins), std::begin(b.bins)));
}

TEST(SourceHistogramMeasure, RowStrideShorterThanARowIsNotRead) {
    const TestImage image(8, 8, {0.6f, 0.2f, 0.1f, 1.0f});
    SourceHistogram h;
    // A real row is 8 x 16 = 128 bytes; 112 is shorter than one row, so the image is refused
    // rather than read as overlapping rows, and the unavailable status stays.
    measureImageHistogram(image.data(), 16 * 8 - 16, image.bounds(), false, linearRec709Settings(), h);
    EXPECT_EQ(h.status, L"Source unavailable; curve remains editable");
    EXPECT_EQ(nonZeroBins(h), 0);
}

TEST(SourceHistogramMeasure, NoPixelsKeepsTheUnavailableStatus) {
    SourceHistogram h;
    // A null pointer with a zero stride is refused the same way, leaving every bin empty.
    measureImageHistogram(nullptr, 0, OfxRectI{0, 0, 10, 10}, false, linearRec709Settings(), h);
    EXPECT_EQ(h.status, L"Source unavailable; curve remains editable");
    EXPECT_EQ(nonZeroBins(h), 0);
}

// The aspect is kept and only a long side over 1600 is scaled: 4000 x 2000 becomes 1600 x 800,
// 2000 x 4000 becomes 800 x 1600, 1000 x 600 is unchanged, and 10000 x 3 would scale to 1600 x
// 0.48 but the short side is held at 1.
TEST(PreviewSize, LongSideAtMost1600) {
    struct Case {
        int w, h, pw, ph;
    };
    for (const Case c : {Case{4000, 2000, 1600, 800}, Case{1000, 600, 1000, 600}, Case{10000, 3, 1600, 1},
                         Case{1, 1, 1, 1}, Case{2000, 4000, 800, 1600}}) {
        int pw = 0, ph = 0;
        previewSize(c.w, c.h, pw, ph);
        EXPECT_EQ(pw, c.pw) << c.w << "x" << c.h;
        EXPECT_EQ(ph, c.ph) << c.w << "x" << c.h;
    }
}

// Splits a packed pixel into its three low bytes, highest first; the top byte is ignored.
std::array<std::uint32_t, 3> bytesOf(std::uint32_t packed) {
    return {packed >> 16 & 0xFF, packed >> 8 & 0xFF, packed & 0xFF};
}

TEST(PreviewRendering, BrightColoursScaleDownAndExposureLiftsDarkOnes) {
    const std::vector<Float3> linear = {
        {2.0f, 1.0f, 0.5f}, {0.01f, 0.01f, 0.01f}, {0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}};
    std::vector<std::uint32_t> packed;
    // The third argument is exposure in stops. At 0, (2, 1, 0.5) is divided by its largest channel
    // to (1, 0.5, 0.25), so its middle byte 188 equals that of the 0.5 grey and its red matches
    // the 1.0 grey at 255; the negative channel gives 0.
    renderPreviewPixels(linear, packed, 0);
    ASSERT_EQ(packed.size(), linear.size());
    EXPECT_EQ(bytesOf(packed[0]), (std::array<std::uint32_t, 3>{255, 188, 137}));
    EXPECT_EQ(bytesOf(packed[1]), (std::array<std::uint32_t, 3>{25, 25, 25}));
    EXPECT_EQ(bytesOf(packed[2]), (std::array<std::uint32_t, 3>{188, 188, 188}));
    EXPECT_EQ(bytesOf(packed[3]), (std::array<std::uint32_t, 3>{255, 255, 255}));
    EXPECT_EQ(bytesOf(packed[4]), (std::array<std::uint32_t, 3>{0, 0, 0}));

    // At -4 stops the bright pixel darkens to (99, 71, 49). At +4 it is unchanged because it
    // already scales down to its largest channel, while the 0.01 grey lifts from 25 to 111.
    renderPreviewPixels(linear, packed, -4);
    EXPECT_EQ(bytesOf(packed[0]), (std::array<std::uint32_t, 3>{99, 71, 49}));
    renderPreviewPixels(linear, packed, 4);
    EXPECT_EQ(bytesOf(packed[0]), (std::array<std::uint32_t, 3>{255, 188, 137}));
    EXPECT_EQ(bytesOf(packed[1]), (std::array<std::uint32_t, 3>{111, 111, 111}));
}

TEST(PreviewCopy, NearestSourcePixelsDecodedAndTransparentOnesBlack) {
    // sRGB 0.5 decodes to about 0.214 linear.
    TestImage image(4, 2, {0.5f, 0.5f, 0.5f, 1.0f});
    image.set(1, 0, {0.5f, 0.5f, 0.5f, 0.0f});
    image.set(2, 1, {NAN, 0.5f, 0.5f, 1.0f});
    image.set(3, 1, {0.5f, 0.5f, 0.5f, 1e-6f});
    // Source 4 x 2 to preview 4 x 2, sRGB input, straight alpha; the result holds one linear
    // colour per preview pixel, row by row, so index 4 is row 1, column 0.
    const std::vector<Float3> linear = buildPreviewLinear(image.data(), image.rowBytes(), 4, 2, 4, 2, Srgb, false);
    ASSERT_EQ(linear.size(), 8u);
    EXPECT_NEAR(linear[0].x, 0.2140, 0.0005);
    EXPECT_EQ(linear[1].x, 0.0f);  // alpha 0
    // Row 1, column 0 is untouched, so it decodes exactly like row 0, column 0.
    EXPECT_EQ(linear[4].y, linear[0].y);
    EXPECT_EQ(linear[6].y, 0.0f);  // a NaN channel blacks the whole pixel
    EXPECT_EQ(linear[7].x, 0.0f);  // alpha of exactly 1e-6
}

TEST(PreviewCopy, RowStrideShorterThanARowGivesBlackInsteadOfReadingBeyond) {
    const TestImage image(4, 4, {0.5f, 0.5f, 0.5f, 1.0f});
    // 63 bytes is one short of a 4-pixel row, -63 is the same going down, and 0 would reread the
    // first row; each is refused and every output colour is black.
    for (int rowBytes : {16 * 4 - 1, -(16 * 4 - 1), 0}) {
        const std::vector<Float3> linear = buildPreviewLinear(image.data(), rowBytes, 4, 4, 4, 4, LinearRec709, false);
        EXPECT_TRUE(std::all_of(linear.begin(), linear.end(), [](Float3 c) {
            return c.x == 0 && c.y == 0 && c.z == 0;
        })) << rowBytes;
    }
    // A padded stride is fine, and a top-down (negative) one reads upward from the last row.
    const TestImage padded(4, 4, {0.5f, 0.5f, 0.5f, 1.0f}, 8);
    // Index 15 is the last pixel of the last row, reached only by stepping over the 8 padding
    // floats after each earlier row.
    EXPECT_EQ(buildPreviewLinear(padded.data(), padded.rowBytes(), 4, 4, 4, 4, LinearRec709, false)[15].x, 0.5f);
    TestImage twoRows(1, 2, {0.1f, 0.0f, 0.0f, 1.0f});
    twoRows.set(0, 1, {0.9f, 0.0f, 0.0f, 1.0f});
    // Points at row 1, value 0.9; with the negative stride, output row 0 is that row and output
    // row 1 steps back to row 0.
    const void* lastRow = twoRows.pixels.data() + twoRows.rowFloats;
    const std::vector<Float3> flipped =
        buildPreviewLinear(lastRow, -twoRows.rowBytes(), 1, 2, 1, 2, LinearRec709, false);
    EXPECT_EQ(flipped[0].x, 0.9f);
    EXPECT_EQ(flipped[1].x, 0.1f);
}

TEST(PreviewCopy, HalvedCopyTakesTheCentreOfEachPair) {
    TestImage image(4, 1, {0.0f, 0.0f, 0.0f, 1.0f});
    for (int x = 0; x < 4; ++x) image.set(x, 0, {0.1f * x, 0.0f, 0.0f, 1.0f});
    const std::vector<Float3> linear =
        buildPreviewLinear(image.data(), image.rowBytes(), 4, 1, 2, 1, LinearRec709, false);
    // Preview column 0 samples (0.5 x 4 / 2) = source 1; column 1 samples source 3.
    EXPECT_FLOAT_EQ(linear[0].x, 0.1f);
    EXPECT_FLOAT_EQ(linear[1].x, 0.3f);
}

// Reference hue in degrees from atan2 of the two constants; hue tests compare against it within
// 0.01 degree.
float oklabHueOfLinearRed() { return static_cast<float>(std::atan2(0.12585, 0.22486) * 180.0 / 3.14159265358979); }

TEST(PatchHue, OneColourGivesItsHue) {
    const TestImage image(9, 9, {1.0f, 0.0f, 0.0f, 1.0f});
    float hue = -1.0f;
    // Arguments after the stride: bounds x1, y1, x2, y2, the sample centre, the input space and
    // whether alpha is premultiplied; true means a hue was written to the last argument.
    ASSERT_TRUE(samplePatchHue(image.data(), image.rowBytes(), 0, 0, 9, 9, 4, 4, LinearRec709, false, hue));
    EXPECT_NEAR(hue, oklabHueOfLinearRed(), 0.01);
}

TEST(PatchHue, GreyAndCancellingHuesGiveNone) {
    float hue = 0.0f;
    const TestImage grey(9, 9, {0.3f, 0.3f, 0.3f, 1.0f});
    // Grey has no chroma, so no hue is returned; the output is not checked after a false result.
    EXPECT_FALSE(samplePatchHue(grey.data(), grey.rowBytes(), 0, 0, 9, 9, 4, 4, LinearRec709, false, hue));

    // Columns alternate between an orange and a blue of about the same chroma
    // and opposite Oklab hue (weights 1 + 3 + 1 against 2 + 2 per row): the
    // mean (a, b) vector is far below half the mean chroma.
    TestImage opposite(9, 9, {0.0f, 0.0f, 0.0f, 1.0f});
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            opposite.set(x, y,
                         x % 2 ? std::array<float, 4>{0.2f, 0.3f, 0.6f, 1.0f}
                               : std::array<float, 4>{0.6f, 0.3f, 0.2f, 1.0f});
    // The same call fails here even though every pixel is strongly coloured, because the averaged
    // colours cancel.
    EXPECT_FALSE(samplePatchHue(opposite.data(), opposite.rowBytes(), 0, 0, 9, 9, 4, 4, LinearRec709, false, hue));
}

TEST(PatchHue, CornerReadsOnlyThePixelsInside) {
    // Red in the 3 x 3 corner that the patch around (0, 0) reaches, blue beyond it.
    TestImage image(8, 8, {0.0f, 0.0f, 1.0f, 1.0f});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) image.set(x, y, {1.0f, 0.0f, 0.0f, 1.0f});
    float hue = 0.0f;
    // The patch centred at (0, 0) is clipped to columns and rows 0 to 2, so only the nine red
    // pixels are read and none of the blue.
    ASSERT_TRUE(samplePatchHue(image.data(), image.rowBytes(), 0, 0, 8, 8, 0, 0, LinearRec709, false, hue));
    EXPECT_NEAR(hue, oklabHueOfLinearRed(), 0.01);
}

TEST(PatchHue, UsesAbsoluteCoordinatesWithinTheBounds) {
    const TestImage image(6, 6, {1.0f, 0.0f, 0.0f, 1.0f});
    float hue = 0.0f;
    // Bounds 100..106: (103, 203) is inside, (99, 203) and (106, 203) are not.
    EXPECT_TRUE(samplePatchHue(image.data(), image.rowBytes(), 100, 200, 106, 206, 103, 203, LinearRec709, false, hue));
    // (99, 203) is left of the bounds and (106, 203) sits on the exclusive right edge; both fail
    // even though some of their patch neighbours lie inside.
    EXPECT_FALSE(samplePatchHue(image.data(), image.rowBytes(), 100, 200, 106, 206, 99, 203, LinearRec709, false, hue));
    EXPECT_FALSE(
        samplePatchHue(image.data(), image.rowBytes(), 100, 200, 106, 206, 106, 203, LinearRec709, false, hue));
    // A null data pointer fails even when the position is valid.
    EXPECT_FALSE(samplePatchHue(nullptr, image.rowBytes(), 100, 200, 106, 206, 103, 203, LinearRec709, false, hue));
}

TEST(PatchHue, RowStrideTooShortForTheWidthFails) {
    const TestImage image(6, 6, {1.0f, 0.0f, 0.0f, 1.0f});
    float hue = 0.0f;
    // A row is 6 x 16 = 96 bytes, so 95 is too short in either direction and sampling fails
    // instead of reading overlapping rows.
    EXPECT_FALSE(samplePatchHue(image.data(), 16 * 6 - 1, 0, 0, 6, 6, 3, 3, LinearRec709, false, hue));
    EXPECT_FALSE(samplePatchHue(image.data(), -(16 * 6 - 1), 0, 0, 6, 6, 3, 3, LinearRec709, false, hue));
}

TEST(PatchHue, TransparentPixelsNeverCount) {
    // Every pixel is alpha 0 except row 2: alpha 1e-6 at column 1, NaN at column 3 and the opaque
    // red centre. Only the centre counts, so the hue is exactly red's.
    TestImage image(5, 5, {0.0f, 0.0f, 1.0f, 0.0f});
    image.set(2, 2, {1.0f, 0.0f, 0.0f, 1.0f});  // only the centre is opaque
    image.set(1, 2, {0.0f, 0.0f, 1.0f, 1e-6f});
    image.set(3, 2, {0.0f, 0.0f, 1.0f, NAN});
    float hue = 0.0f;
    ASSERT_TRUE(samplePatchHue(image.data(), image.rowBytes(), 0, 0, 5, 5, 2, 2, LinearRec709, false, hue));
    EXPECT_NEAR(hue, oklabHueOfLinearRed(), 0.01);
}

TEST(PatchHue, PremultipliedColoursAreDividedByAlpha) {
    // (0.25, 0.1, 0.05) at alpha 0.5 is the straight sRGB colour (0.5, 0.2, 0.1);
    // read without the division it decodes to another hue.
    const TestImage image(5, 5, {0.25f, 0.1f, 0.05f, 0.5f});
    float premultipliedHue = 0.0f, straightHue = 0.0f, reference = 0.0f;
    // With the division the premultiplied image matches the straight reference to float precision;
    // the next call skips it and must land more than 0.1 degree away.
    ASSERT_TRUE(samplePatchHue(image.data(), image.rowBytes(), 0, 0, 5, 5, 2, 2, Srgb, true, premultipliedHue));
    ASSERT_TRUE(samplePatchHue(image.data(), image.rowBytes(), 0, 0, 5, 5, 2, 2, Srgb, false, straightHue));
    const TestImage straight(5, 5, {0.5f, 0.2f, 0.1f, 1.0f});
    ASSERT_TRUE(samplePatchHue(straight.data(), straight.rowBytes(), 0, 0, 5, 5, 2, 2, Srgb, false, reference));
    EXPECT_FLOAT_EQ(premultipliedHue, reference);
    EXPECT_GT(std::fabs(straightHue - reference), 0.1f);  // sRGB decoding is not linear in alpha
}

TEST(SnapshotUse, WindowOnlyForAUsableSnapshotAndSampler) {
    const std::uint32_t pixel = 0;
    // All sizes 10, pixel aspect 1 and a pointer to one pixel; this baseline counts as usable with
    // a real sampler.
    SourceSnapshot snapshot{10, 10, 10, 10, 1.0, &pixel};
    const HueSampler sampler = [](int, int, float&) { return false; };
    EXPECT_TRUE(isUsableSnapshot(snapshot, sampler));
    // An empty HueSampler alone makes the otherwise usable snapshot unusable.
    EXPECT_FALSE(isUsableSnapshot(snapshot, HueSampler{}));
    // Each lambda breaks one field of a copy: zero source width, zero preview height, zero or NaN
    // aspect, null pixels. The unary + turns the captureless lambdas into plain function pointers,
    // so the braced list has one element type.
    for (auto broken :
         {+[](SourceSnapshot& s) { s.sourceWidth = 0; }, +[](SourceSnapshot& s) { s.previewHeight = 0; },
          +[](SourceSnapshot& s) { s.pixelAspect = 0.0; }, +[](SourceSnapshot& s) { s.pixelAspect = NAN; },
          +[](SourceSnapshot& s) { s.previewPixels = nullptr; }}) {
        SourceSnapshot s = snapshot;
        broken(s);
        EXPECT_FALSE(isUsableSnapshot(s, sampler));
    }
}

}  // namespace
}  // namespace varnel
