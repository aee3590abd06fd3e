// Renders that cannot or must not grade: images of the wrong format, no
// output, GPU paths the effect refuses, a host that aborts. Each ends with
// the status the host expects, writes nothing it should not, and releases
// every image it fetched.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/effect/support/Grades.h"
#include "tests/effect/support/Images.h"
#include "tests/effect/support/ReferenceRender.h"

namespace varnel::test {
namespace {

using host::ImageBuffer;

// The output is 24 by 10 pixels at the origin and is shared by every test in this suite except the
// threaded one.
const OfxRectI kBounds{0, 0, 24, 10};

// Parameterised over every build case. SetUp gives a fresh grade, a colour-chart source and an
// output filled with kUntouched, so any pixel the render writes can be told apart.
class RenderFailure : public testing::TestWithParam<BuildCase> {
protected:
    void SetUp() override {
        grade_ = visibleGrade(GetParam());
        source_ = colourChart(kBounds);
        output_ = filledImage(kBounds, kUntouched);
    }

    // Only images that exist are attached. A test that resets source_ or output_ leaves that clip
    // without an image.
    std::unique_ptr<EffectUnderTest> makeEffect(host::HostConfig config = EffectUnderTest::quietConfig()) {
        auto effect = std::make_unique<EffectUnderTest>(GetParam(), std::move(config), grade_.setup);
        if (source_) effect->instance().setClipImage("Source", source_);
        if (output_) effect->instance().setClipImage("Output", output_);
        return effect;
    }

    // Every image the render fetched was released, and the host saw no misuse.
    static void expectAllReleased(EffectUnderTest& effect) {
        for (const host::ImageFetch& f : effect.instance().imageFetches()) {
            if (f.served) {
                EXPECT_TRUE(f.released) << f.clip << " image not released";
            }
        }
        EXPECT_EQ(effect.instance().liveImageCount(), 0);
        EXPECT_TRUE(effect.host().misuses().empty()) << effect.host().misuseReport();
    }

    static int fetchesOf(EffectUnderTest& effect, const std::string& clip) {
        int n = 0;
        // The bool adds 0 or 1, so n counts only served fetches of that clip.
        for (const host::ImageFetch& f : effect.instance().imageFetches()) n += f.clip == clip && f.served;
        return n;
    }

    // Only the window is set, to the whole output; the GPU flags keep their defaults.
    host::RenderArgs wholeFrame() const {
        host::RenderArgs args;
        args.window = kBounds;
        return args;
    }

    Grade grade_;
    std::shared_ptr<ImageBuffer> source_;
    std::shared_ptr<ImageBuffer> output_;
};

struct FormatCase {
    const char* what;
    bool onSource;  // else on the output
    const char* components;
    const char* depth;
};

// Any clip that is not float RGBA makes the render report unsupported. Both clips are still
// fetched exactly once and released.
TEST_P(RenderFailure, ImagesThatAreNotFloatRgbaAreUnsupported) {
    const FormatCase cases[] = {
        {"8-bit source", true, kOfxImageComponentRGBA, kOfxBitDepthByte},
        {"16-bit source", true, kOfxImageComponentRGBA, kOfxBitDepthShort},
        {"half source", true, kOfxImageComponentRGBA, kOfxBitDepthHalf},
        {"RGB source", true, kOfxImageComponentRGB, kOfxBitDepthFloat},
        {"alpha source", true, kOfxImageComponentAlpha, kOfxBitDepthFloat},
        {"8-bit output", false, kOfxImageComponentRGBA, kOfxBitDepthByte},
        {"RGB output", false, kOfxImageComponentRGB, kOfxBitDepthFloat},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Called again per case to restore a fresh source and output after the previous case
        // replaced one of them.
        SetUp();
        auto odd = std::make_shared<ImageBuffer>(kBounds, c.components, c.depth);
        (c.onSource ? source_ : output_) = odd;
        auto effect = makeEffect();
        EXPECT_EQ(effect->instance().render(wholeFrame()), kOfxStatErrUnsupported);
        expectAllReleased(*effect);
        EXPECT_EQ(fetchesOf(*effect, "Output"), 1);
        EXPECT_EQ(fetchesOf(*effect, "Source"), 1);
        // In the output cases, output_ is the odd buffer itself, so the untouched check applies
        // only when the source was the bad one.
        if (!c.onSource) continue;
        EXPECT_TRUE(sameImage(*filledImage(kBounds, kUntouched), *output_)) << "the output was written";
    }
}

TEST_P(RenderFailure, NoOutputImageFails) {
    // With no output image attached, the render fails. Whatever it did fetch must still be
    // released.
    output_.reset();
    auto effect = makeEffect();
    EXPECT_EQ(effect->instance().render(wholeFrame()), kOfxStatFailed);
    expectAllReleased(*effect);
}

TEST_P(RenderFailure, OutputWithoutPixelsFails) {
    // The output is served but has no pixel data. It is fetched once, the render fails, and the
    // image is released.
    output_->setNullData(true);
    auto effect = makeEffect();
    EXPECT_EQ(effect->instance().render(wholeFrame()), kOfxStatFailed);
    expectAllReleased(*effect);
    EXPECT_EQ(fetchesOf(*effect, "Output"), 1);
}

TEST_P(RenderFailure, OpenClAndMetalAreRefused) {
    // Each path gets a fresh fixture. Setting either flag alone yields unsupported with the output
    // untouched.
    for (const char* path : {"OpenCL", "Metal"}) {
        SCOPED_TRACE(path);
        SetUp();
        auto effect = makeEffect();
        host::RenderArgs args = wholeFrame();
        if (std::string(path) == "OpenCL")
            args.openCLEnabled = true;
        else
            args.metalEnabled = true;
        EXPECT_EQ(effect->instance().render(args), kOfxStatErrUnsupported);
        expectAllReleased(*effect);
        EXPECT_TRUE(sameImage(*filledImage(kBounds, kUntouched), *output_));
    }
}

TEST_P(RenderFailure, CudaRenderLeavesTheCpuPathAlone) {
    // No GPU here: the launch fails and the status says so; either way the
    // CPU path did not run and the images were released.
    auto effect = makeEffect();
    host::RenderArgs args = wholeFrame();
    args.cudaEnabled = true;
    const OfxStatus status = effect->instance().render(args);
    // The status may be OK or failed, depending on the CUDA launch. What is checked is that
    // nothing ran on the CPU threads and exactly one abort query was made.
    EXPECT_TRUE(status == kOfxStatOK || status == kOfxStatFailed) << status;
    expectAllReleased(*effect);
    EXPECT_TRUE(effect->host().threadRuns().empty());
    EXPECT_EQ(effect->instance().abortQueries(), 1) << "only the render's own query; no CPU rows";
}

TEST_P(RenderFailure, AbortBeforeProcessingRendersNothing) {
    auto effect = makeEffect();
    // When the host says abort at the first query, the render still returns OK. It writes nothing
    // and starts no thread run.
    effect->instance().setAbort(true);
    EXPECT_EQ(effect->instance().render(wholeFrame()), kOfxStatOK);
    expectAllReleased(*effect);
    EXPECT_TRUE(sameImage(*filledImage(kBounds, kUntouched), *output_));
    EXPECT_EQ(effect->instance().abortQueries(), 1);
    EXPECT_TRUE(effect->host().threadRuns().empty());
}

TEST_P(RenderFailure, EmptyWindowNeedsNoAbortQuery) {
    auto effect = makeEffect();
    host::RenderArgs args = wholeFrame();
    // The window lies wholly right of the 24-wide output, so the clipped window is empty and the
    // render returns before asking the host about abort.
    args.window = {30, 0, 40, 10};  // right of the output
    EXPECT_EQ(effect->instance().render(args), kOfxStatOK);
    EXPECT_EQ(effect->instance().abortQueries(), 0);
    expectAllReleased(*effect);
    EXPECT_TRUE(sameImage(*filledImage(kBounds, kUntouched), *output_));
}

TEST_P(RenderFailure, AbortBetweenRowsLeavesTheRestUnwritten) {
    // One thread: the rows go in order, each after one "no" from the host.
    host::HostConfig config = EffectUnderTest::quietConfig();
    // One CPU makes a single slice, so rows are processed bottom to top and the host's "abort"
    // after 1 + 4 queries leaves exactly rows 0 to 3 written.
    config.cpuCount = 1;
    auto effect = makeEffect(config);
    const int rowsDone = 4;
    effect->instance().abortAfterQueries(1 + rowsDone);  // the render's own query, then four rows
    EXPECT_EQ(effect->instance().render(wholeFrame()), kOfxStatOK);
    expectAllReleased(*effect);

    auto expected = filledImage(kBounds, kUntouched);
    // The expected image is the reference grade over only the first four rows; the rest stay
    // kUntouched.
    referenceRender(source_.get(), *expected, {kBounds.x1, kBounds.y1, kBounds.x2, kBounds.y1 + rowsDone},
                    grade_.expected, false);
    EXPECT_TRUE(sameImage(*expected, *output_));
}

TEST_P(RenderFailure, AbortStopsEverySliceOfAThreadedRender) {
    // 4096 x 16 pixels on four threads: four slices of four rows.
    const OfxRectI wide{0, 0, 4096, 16};
    source_ = colourChart(wide);
    output_ = filledImage(wide, kUntouched);
    auto effect = makeEffect();
    const int rowsDone = 6;
    effect->instance().abortAfterQueries(1 + rowsDone);
    host::RenderArgs args;
    args.window = wide;
    EXPECT_EQ(effect->instance().render(args), kOfxStatOK);
    expectAllReleased(*effect);
    ASSERT_EQ(effect->host().threadRuns().size(), 1u);
    EXPECT_EQ(effect->host().threadRuns()[0].requested, 4u);

    // Each slice wrote a prefix of its rows; all of them together, one row per "no".
    auto reference = filledImage(wide, kUntouched);
    referenceRender(source_.get(), *reference, wide, grade_.expected, false);
    int written = 0;
    for (int slice = 0; slice < 4; ++slice) {
        bool stopped = false;
        for (int y = slice * 4; y < slice * 4 + 4; ++y) {
            // A row counts as untouched when both its first and last pixels still hold kUntouched.
            const bool untouched = output_->pixel(0, y) == kUntouched && output_->pixel(4095, y) == kUntouched;
            if (untouched) {
                stopped = true;
                continue;
            }
            // Within a slice, once a row is untouched every later row must be too: the written
            // rows form a prefix.
            EXPECT_FALSE(stopped) << "row " << y << " written after its slice stopped";
            // Every 97th column is sampled, x = 0, 97, ... 4074, which gives 43 pixels per row
            // checked against the full reference render.
            for (int x = 0; x < 4096; x += 97) EXPECT_EQ(output_->pixel(x, y), reference->pixel(x, y)) << x << "," << y;
            ++written;
        }
    }
    // Six "no" answers to row queries give six written rows in total across the four slices.
    EXPECT_EQ(written, rowsDone);
}

// One instance of each test per build case, named by buildCaseName.
INSTANTIATE_TEST_SUITE_P(Builds, RenderFailure, testing::ValuesIn(allBuilds()), buildCaseName);

}  // namespace
}  // namespace varnel::test
