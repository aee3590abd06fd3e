// Frames rendered through the host equal gradePixel applied pixel by pixel
// with the resolved settings and the same alpha handling: whole frames,
// tiles, windows clipped to the output, sources smaller than the window or
// missing, and settings and images taken at the render time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "effect/ParamNames.h"
#include "tests/effect/support/Grades.h"
#include "tests/effect/support/Images.h"
#include "tests/effect/support/Records.h"
#include "tests/effect/support/ReferenceRender.h"

namespace varnel::test {

namespace param = varnel::param;

namespace {

using host::ImageBuffer;
using host::InstanceSetup;

// Parameterised over every build case. Each test compares a render with referenceRender over the
// same source, settings and alpha treatment.
class RenderOutput : public testing::TestWithParam<BuildCase> {
protected:
    // Renders `window` at `time` into a new output of `outputBounds` that
    // starts filled with kUntouched; the source is whatever the setup gave.
    std::shared_ptr<ImageBuffer> render(EffectUnderTest& effect, OfxRectI outputBounds, OfxRectI window,
                                        double time = 0.0) {
        // The status starts as failed, so only a render that reports OK passes. Each render must
        // also release every image and cause no host misuse.
        OfxStatus status = kOfxStatFailed;
        auto output = effect.renderInto(outputBounds, window, time, status);
        EXPECT_EQ(status, kOfxStatOK) << effect.host().misuseReport();
        EXPECT_EQ(effect.instance().liveImageCount(), 0);
        EXPECT_TRUE(effect.host().misuses().empty()) << effect.host().misuseReport();
        return output;
    }

    // The output the render must give: kUntouched outside the clipped window.
    std::shared_ptr<ImageBuffer> expectedOutput(const ImageBuffer* source, OfxRectI outputBounds, OfxRectI window,
                                                const varnel::Parameters& settings, bool premultiplied) {
        // The window is intersected with the output. For example, window {90,45,120,100} on output
        // {100,50,140,66} clips to {100,50,120,66}. An empty intersection leaves the whole
        // expected image kUntouched.
        auto expected = filledImage(outputBounds, kUntouched);
        const OfxRectI clipped{std::max(window.x1, outputBounds.x1), std::max(window.y1, outputBounds.y1),
                               std::min(window.x2, outputBounds.x2), std::min(window.y2, outputBounds.y2)};
        if (clipped.x1 < clipped.x2 && clipped.y1 < clipped.y2)
            referenceRender(source, *expected, clipped, settings, premultiplied);
        return expected;
    }
};

TEST_P(RenderOutput, FrameEqualsTheGradeOfEveryPixel) {
    // Both the visible and the heavy grade are checked on the same 64 by 24 chart.
    for (bool heavy : {false, true}) {
        SCOPED_TRACE(heavy ? "heavy grade" : "visible grade");
        Grade grade = heavy ? heavyGrade(GetParam()) : visibleGrade(GetParam());
        const OfxRectI bounds{0, 0, 64, 24};
        const auto source = colourChart(bounds);
        grade.setup.images["Source"] = source;
        EffectUnderTest effect(GetParam(), EffectUnderTest::quietConfig(), grade.setup);
        const auto output = render(effect, bounds, bounds);
        EXPECT_TRUE(sameImage(*expectedOutput(source.get(), bounds, bounds, grade.expected, false), *output));
        // This guards the comparison: if the grade left the chart unchanged, equality with the
        // reference would prove little.
        EXPECT_TRUE(imagesDiffer(*source, *output)) << "the grade changed nothing, so the check proves little";
    }
}

// alphaMode sets the choice parameter. premultiplied is the treatment referenceRender must use for
// the render to match.
struct AlphaCase {
    const char* what;
    ChartAlpha chart;
    const char* reported;  // the source's premultiplication state
    int alphaMode;         // 0 Auto, 1 Straight, 2 Premultiplied
    bool premultiplied;    // how the render must treat it
};

// Auto follows the premultiplication state the source reports, so premultiplied means
// premultiplied, and unpremultiplied or opaque mean straight. An explicit Straight or
// Premultiplied choice overrides the report.
TEST_P(RenderOutput, AlphaHandlingFollowsTheChoiceAndTheSource) {
    const AlphaCase cases[] = {
        {"auto, premultiplied source", ChartAlpha::Premultiplied, kOfxImagePreMultiplied, 0, true},
        {"straight, premultiplied source", ChartAlpha::Premultiplied, kOfxImagePreMultiplied, 1, false},
        {"premultiplied, premultiplied source", ChartAlpha::Premultiplied, kOfxImagePreMultiplied, 2, true},
        {"auto, unpremultiplied source", ChartAlpha::Straight, kOfxImageUnPreMultiplied, 0, false},
        {"auto, opaque source", ChartAlpha::Straight, kOfxImageOpaque, 0, false},
        {"premultiplied, unpremultiplied source", ChartAlpha::Straight, kOfxImageUnPreMultiplied, 2, true},
    };
    const OfxRectI bounds{0, 0, 56, 20};
    std::shared_ptr<ImageBuffer> asPremultiplied, asStraight;
    for (const AlphaCase& c : cases) {
        SCOPED_TRACE(c.what);
        Grade grade = visibleGrade(GetParam());
        auto source = colourChart(bounds, c.chart);
        source->setPremultiplication(c.reported);
        grade.setup.images["Source"] = source;
        grade.setup.values[param::kAlphaMode] = c.alphaMode;
        EffectUnderTest effect(GetParam(), EffectUnderTest::quietConfig(), grade.setup);
        const auto output = render(effect, bounds, bounds);
        EXPECT_TRUE(sameImage(*expectedOutput(source.get(), bounds, bounds, grade.expected, c.premultiplied), *output));
        // Alpha is the source's, always; a premultiplied pixel of alpha 0 keeps its colour.
        for (int y = bounds.y1; y < bounds.y2; ++y) {
            for (int x = bounds.x1; x < bounds.x2; ++x) {
                const auto in = source->pixel(x, y);
                const auto out = output->pixel(x, y);
                // Alpha passes through unchanged in every mode.
                ASSERT_EQ(out[3], in[3]);
                // Under premultiplied treatment, a pixel with alpha 0 comes out identical to its
                // input, colour included.
                if (c.premultiplied && in[3] == 0.0f) {
                    ASSERT_EQ(out, in);
                }
            }
        }
        // The first two cases render the same premultiplied chart as premultiplied and as
        // straight; their outputs are kept for the final comparison.
        if (c.chart == ChartAlpha::Premultiplied && c.alphaMode == 0) asPremultiplied = output;
        if (c.chart == ChartAlpha::Premultiplied && c.alphaMode == 1) asStraight = output;
    }
    ASSERT_TRUE(asPremultiplied && asStraight);
    EXPECT_TRUE(imagesDiffer(*asPremultiplied, *asStraight)) << "the alpha convention made no difference";
}

TEST_P(RenderOutput, TilesEqualOneWholeRender) {
    Grade grade = heavyGrade(GetParam());
    const OfxRectI bounds{0, 0, 61, 37};
    grade.setup.images["Source"] = colourChart(bounds, ChartAlpha::Straight);
    EffectUnderTest effect(GetParam(), EffectUnderTest::quietConfig(), grade.setup);
    const auto whole = render(effect, bounds, bounds);

    // Uneven tiles into one output, as a host that renders in tiles does.
    auto tiled = filledImage(bounds, kUntouched);
    // Each tile render writes into this one buffer instead of the output from the whole render.
    effect.instance().setClipImage("Output", tiled);
    // The cut points give uneven tiles: columns 0-17, 17-40 and 40-61, and rows 0-1, 1-20 and
    // 20-37, including a one-row strip. That makes nine renders into the same buffer.
    const int xs[] = {0, 17, 40, 61};
    const int ys[] = {0, 1, 20, 37};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            host::RenderArgs args;
            args.window = {xs[i], ys[j], xs[i + 1], ys[j + 1]};
            ASSERT_EQ(effect.instance().render(args), kOfxStatOK);
        }
    EXPECT_TRUE(sameImage(*whole, *tiled));
}

TEST_P(RenderOutput, WindowIsClippedToTheOutput) {
    Grade grade = visibleGrade(GetParam());
    // The output starts at (100,50). The source, {90,40,150,80}, covers every window's part that
    // lies inside the output.
    const OfxRectI bounds{100, 50, 140, 66};  // an output not at the origin
    const auto source = colourChart({90, 40, 150, 80});
    grade.setup.images["Source"] = source;
    EffectUnderTest effect(GetParam(), EffectUnderTest::quietConfig(), grade.setup);
    const OfxRectI windows[] = {
        {100, 50, 140, 66},  // the whole output
        {90, 45, 120, 100},  // reaching past three edges
        {110, 55, 111, 56},  // one pixel
        {0, 0, 100, 50},     // entirely outside: nothing to do
        {120, 60, 120, 70},  // empty
    };
    for (const OfxRectI& w : windows) {
        // Each window is rendered into a fresh output, and expectedOutput applies the same
        // clipping.
        SCOPED_TRACE("window " + std::to_string(w.x1) + "," + std::to_string(w.y1) + "," + std::to_string(w.x2) + "," +
                     std::to_string(w.y2));
        const auto output = render(effect, bounds, w);
        EXPECT_TRUE(sameImage(*expectedOutput(source.get(), bounds, w, grade.expected, false), *output));
    }
}

TEST_P(RenderOutput, MissingSourceGivesTransparentBlack) {
    Grade grade = visibleGrade(GetParam());
    // The setup carries no Source image, so the clip is missing. Pixels inside the window become
    // transparent black, and (4,2), left of the window, stays kUntouched.
    EffectUnderTest effect(GetParam(), EffectUnderTest::quietConfig(), grade.setup);
    const OfxRectI bounds{0, 0, 30, 10};
    const OfxRectI window{5, 2, 25, 9};
    const auto output = render(effect, bounds, window);
    EXPECT_TRUE(sameImage(*expectedOutput(nullptr, bounds, window, grade.expected, false), *output));
    EXPECT_EQ(output->pixel(5, 2), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(output->pixel(4, 2), kUntouched);
}

TEST_P(RenderOutput, SourceWithoutPixelDataGivesTransparentBlack) {
    Grade grade = visibleGrade(GetParam());
    const OfxRectI bounds{0, 0, 20, 8};
    auto source = colourChart(bounds);
    // The source is served without pixel data. The whole window becomes transparent black rather
    // than a graded colour.
    source->setNullData(true);
    grade.setup.images["Source"] = source;
    EffectUnderTest effect(GetParam(), EffectUnderTest::quietConfig(), grade.setup);
    const auto output = render(effect, bounds, bounds);
    EXPECT_TRUE(sameImage(*filledImage(bounds, {0, 0, 0, 0}), *output));
}

TEST_P(RenderOutput, SourceSmallerThanTheWindow) {
    Grade grade = visibleGrade(GetParam());
    const OfxRectI bounds{0, 0, 40, 16};
    // The source covers only {10,4,30,12}. (9,4) lies left of it and (30,11) right of it (x2 is
    // exclusive), so both are transparent black. (10,4) is the source's first pixel and is graded.
    const auto source = colourChart({10, 4, 30, 12});
    grade.setup.images["Source"] = source;
    EffectUnderTest effect(GetParam(), EffectUnderTest::quietConfig(), grade.setup);
    const auto output = render(effect, bounds, bounds);
    EXPECT_TRUE(sameImage(*expectedOutput(source.get(), bounds, bounds, grade.expected, false), *output));
    EXPECT_EQ(output->pixel(9, 4), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(output->pixel(30, 11), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_NE(output->pixel(10, 4), (std::array<float, 4>{0, 0, 0, 0}));
}

TEST_P(RenderOutput, RowsStoredTopDownOrPadded) {
    Grade grade = heavyGrade(GetParam());
    const OfxRectI bounds{-8, -4, 24, 12};
    // The source uses the top-down layout and a negative origin. It is filled from the chart by
    // coordinates, so the render must address pixels by position, not by memory order.
    host::ImageBuffer::Layout topDown{bounds, kOfxImageComponentRGBA, kOfxBitDepthFloat, 0, true};
    auto source = std::make_shared<ImageBuffer>(topDown);
    const auto chart = colourChart(bounds);
    for (int y = bounds.y1; y < bounds.y2; ++y)
        for (int x = bounds.x1; x < bounds.x2; ++x) source->setPixel(x, y, chart->pixel(x, y));
    grade.setup.images["Source"] = source;
    EffectUnderTest effect(GetParam(), EffectUnderTest::quietConfig(), grade.setup);

    host::ImageBuffer::Layout padded{bounds, kOfxImageComponentRGBA, kOfxBitDepthFloat, 48, false};
    auto output = std::make_shared<ImageBuffer>(padded);
    output->fill(kUntouched);
    effect.instance().setClipImage("Output", output);
    host::RenderArgs args;
    args.window = bounds;
    ASSERT_EQ(effect.instance().render(args), kOfxStatOK);
    // The chart holds the same pixels as the top-down source, so it serves as the reference input.
    EXPECT_TRUE(sameImage(*expectedOutput(chart.get(), bounds, bounds, grade.expected, false), *output));
}

TEST_P(RenderOutput, SettingsAndImagesAreThoseOfTheRenderTime) {
    Grade grade = visibleGrade(GetParam());
    // Mix is keyed at 20 at time 0 and 90 at time 10. Rendering at 10 must use 90, which the
    // expected settings hold as 0.9.
    grade.setup.keys["mix"] = {{0.0, 20.0}, {10.0, 90.0}};
    const OfxRectI bounds{0, 0, 32, 12};
    const auto early = colourChart(bounds);
    // This chart is shifted five pixels left, so the colours at each position differ from the
    // early image. A render using the time-0 image would not match.
    const auto late = colourChart({-5, 0, 27, 12});  // other colours at the same places
    EffectUnderTest effect(GetParam(), EffectUnderTest::quietConfig(), grade.setup);
    effect.instance().setClipImageAt("Source", 0.0, early);
    effect.instance().setClipImageAt("Source", 10.0, late);

    const auto output = render(effect, bounds, bounds, 10.0);
    varnel::Parameters expected = grade.expected;
    expected.mix = 0.9f;
    EXPECT_TRUE(sameImage(*expectedOutput(late.get(), bounds, bounds, expected, false), *output));
    // Every fetch of either clip is made at the render time of 10.
    for (const host::ImageFetch& f : effect.instance().imageFetches()) EXPECT_EQ(f.time, 10.0) << f.clip;
}

// One instance of each test per build case, named by buildCaseName.
INSTANTIATE_TEST_SUITE_P(Builds, RenderOutput, testing::ValuesIn(allBuilds()), buildCaseName);

}  // namespace
}  // namespace varnel::test
