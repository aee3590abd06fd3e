// The Windows launcher through the driver API, against a stand-in nvcuda.dll
// that runs the kernel's threads on the CPU (fake_driver/FakeDriver.h): the
// embedded fat binary loaded once per context in the stream's context, the
// kernel launched on the host's stream with the grid, block and parameters
// of the launch, the driver's errors returned, the module released when the
// plug-in library is unloaded.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/gpu/RenderKernelImage.h"
#include "engine/gpu/RenderLauncher.h"
#include "tests/gpu/EmulatedLaunch.h"
#include "tests/gpu/fake_driver/FakeDriver.h"
#include "tests/processor/ProbeHarness.h"

namespace varnel::test {
namespace {

using varnel::host::ImageBuffer;
using fakedriver::CUcontext;
using fakedriver::FakeStream;

// Distinct addresses serve as contexts.
CUcontext context(int i) {
    // Eight static bytes give eight fixed, distinct addresses, so i must lie in 0..7. The same i
    // always yields the same context, so two streams built with context(1) share one context.
    static char contexts[8];
    return reinterpret_cast<CUcontext>(&contexts[i]);
}

// Walks only a's bounds, so b must cover them. It counts the pixels for which sameBits is false.
int differences(const ImageBuffer& a, const ImageBuffer& b) {
    int count = 0;
    for (int y = a.bounds().y1; y < a.bounds().y2; ++y)
        for (int x = a.bounds().x1; x < a.bounds().x2; ++x) count += !sameBits(a.pixel(x, y), b.pixel(x, y));
    return count;
}

class DriverLaunchTest : public testing::Test {
protected:
    void SetUp() override {
        // Reset clears the launch records and sets the launch status back to 0. Loaded modules and
        // the cuInit count survive it, so tests read module counts per context and compare init
        // calls against a baseline.
        fakeDriverReset();
        // The source, 2..60 by 1..20, is smaller than the 80 x 24 output. That leaves output
        // pixels with no source pixel under them.
        source_ = std::make_shared<ImageBuffer>(OfxRectI{2, 1, 60, 20});
        fillTestPattern(*source_, 8);
        // The output starts untouched, so the pixels the kernel wrote can be counted afterwards.
        output_ = untouchedImage(bounds_);
    }
    // Renders premultiplied into output_ unless into names another image. Source, settings and
    // stream go straight to launchRenderKernel.
    int launch(varnel::CudaBounds window, void* stream, ImageBuffer* into = nullptr) {
        return varnel::launchRenderKernel(cudaImageOf(source_.get()), cudaImageOf(into ? into : output_.get()), window,
                                          settings_, true, stream);
    }

    const OfxRectI bounds_{0, 0, 80, 24};
    const varnel::Parameters settings_ = buildSettings()[2].settings;
    std::shared_ptr<ImageBuffer> source_, output_;
};

TEST_F(DriverLaunchTest, LaunchesTheEmbeddedKernelOnTheHostsStream) {
    FakeStream stream{context(0)};
    // With 32 x 8 blocks, 33 columns need 2 blocks across (32 + 1) and 9 rows need 2 down (8 + 1).
    const varnel::CudaBounds window{5, 3, 38, 12};  // 33 x 9
    ASSERT_EQ(launch(window, &stream), 0);
    ASSERT_EQ(fakeDriverLaunchCount(), 1);
    const fakedriver::Launch l = fakeDriverLastLaunch();
    EXPECT_EQ(l.grid[0], 2u);
    EXPECT_EQ(l.grid[1], 2u);
    EXPECT_EQ(l.grid[2], 1u);
    EXPECT_EQ(l.block[0], 32u);
    EXPECT_EQ(l.block[1], 8u);
    EXPECT_EQ(l.block[2], 1u);
    EXPECT_EQ(l.sharedMemBytes, 0u);
    EXPECT_EQ(l.stream, &stream);
    // One module in the stream's context, loaded from the embedded fat binary's own address.
    EXPECT_EQ(fakeDriverModulesLoaded(context(0)), 1);
    EXPECT_EQ(fakeDriverLastModuleImage(), static_cast<const void*>(varnel::renderKernelFatbin));
    EXPECT_STREQ(fakeDriverLastFunctionName(), varnel::renderKernelName);
    EXPECT_EQ(fakeDriverContextErrors(), 0);
}

TEST_F(DriverLaunchTest, InitialisesTheDriverOnce) {
    FakeStream stream{context(0)};
    ASSERT_EQ(launch(varnel::CudaBounds{0, 0, 16, 8}, &stream), 0);
    // A baseline rather than an exact count, because the cuInit count survives fakeDriverReset and
    // an earlier test may already have initialised the driver.
    const int initialised = fakeDriverInitCalls();
    EXPECT_GE(initialised, 1);
    ASSERT_EQ(launch(varnel::CudaBounds{0, 0, 16, 8}, &stream), 0);
    ASSERT_EQ(launch(varnel::CudaBounds{0, 0, 16, 8}, &stream), 0);
    EXPECT_EQ(fakeDriverInitCalls(), initialised);
}

// The parameters arrive intact: the fake renders with what cuLaunchKernel
// was given, and that matches the kernel's threads run directly.
TEST_F(DriverLaunchTest, TheKernelGetsTheImagesWindowSettingsAndPlan) {
    FakeStream stream{context(0)};
    // The window is clipped to the 80 x 24 output, leaving 0..70 by 0..24: 70 x 24 pixels written.
    ASSERT_EQ(launch(varnel::CudaBounds{-10, -5, 70, 40}, &stream), 0);
    auto expected = untouchedImage(bounds_);
    // A separate copy, because emulateLaunch clips its window argument in place.
    varnel::CudaBounds window{-10, -5, 70, 40};
    emulateLaunch(cudaImageOf(source_.get()), cudaImageOf(expected.get()), window, settings_, true);
    EXPECT_EQ(differences(*output_, *expected), 0);
    int written = 0;
    for (int y = 0; y < bounds_.y2; ++y)
        for (int x = 0; x < bounds_.x2; ++x) written += !sameBits(output_->pixel(x, y), kUntouched);
    EXPECT_EQ(written, 70 * 24) << "the clipped window, and nothing beyond it";
}

TEST_F(DriverLaunchTest, LoadsTheModuleOncePerContext) {
    // first and again are distinct streams in one context, so the module is counted per context,
    // not per stream.
    FakeStream first{context(1)}, again{context(1)}, other{context(2)};
    const varnel::CudaBounds window{0, 0, 16, 8};
    EXPECT_EQ(launch(window, &first), 0);
    EXPECT_EQ(launch(window, &again), 0);
    EXPECT_EQ(launch(window, &other), 0);
    EXPECT_EQ(launch(window, &first), 0);
    EXPECT_EQ(fakeDriverModulesLoaded(context(1)), 1);
    EXPECT_EQ(fakeDriverModulesLoaded(context(2)), 1);
    EXPECT_EQ(fakeDriverLaunchCount(), 4);
    // The fourth launch went through first, so the last launch records context(1).
    EXPECT_EQ(fakeDriverLastLaunch().context, context(1));
    EXPECT_EQ(fakeDriverContextErrors(), 0);
}

TEST_F(DriverLaunchTest, RendersStartedTogetherLoadOneModule) {
    constexpr int kThreads = 8;
    // All eight streams share context(3) and launch at once. The module must still be loaded only
    // once under that race.
    std::vector<FakeStream> streams(kThreads, FakeStream{context(3)});
    std::vector<std::shared_ptr<ImageBuffer>> outputs;
    // Each thread gets its own output, so no two launches write the same pixels.
    for (int i = 0; i < kThreads; ++i) outputs.push_back(untouchedImage(bounds_));
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            // i is captured by value so each thread keeps its own index. failures is atomic
            // because all threads may increment it.
            if (launch(varnel::CudaBounds{0, 0, 40, 16}, &streams[i], outputs[i].get()) != 0) ++failures;
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(fakeDriverModulesLoaded(context(3)), 1);
    EXPECT_EQ(fakeDriverLaunchCount(), kThreads);
}

TEST_F(DriverLaunchTest, TheNullStreamWithoutACurrentContextFails) {
    // A null stream gives no context to take, and with none current the launcher answers
    // kErrorInvalidContext before any launch.
    EXPECT_EQ(launch(varnel::CudaBounds{0, 0, 16, 8}, nullptr), varnel::cudadriver::kErrorInvalidContext);
    EXPECT_EQ(fakeDriverLaunchCount(), 0);
}

TEST_F(DriverLaunchTest, TheDriversLaunchErrorIsReturned) {
    FakeStream stream{context(0)};
    // Any nonzero status makes the fake skip the kernel. The launcher must hand that exact value
    // back.
    fakeDriverSetLaunchStatus(719);
    EXPECT_EQ(launch(varnel::CudaBounds{0, 0, 16, 8}, &stream), 719);
    EXPECT_EQ(fakeDriverLaunchCount(), 1);
    // The failed launch ran no threads, so the output keeps its untouched value.
    EXPECT_EQ(sameBits(output_->pixel(0, 0), kUntouched), true);
}

TEST_F(DriverLaunchTest, NothingToDoCallsNoDriver) {
    FakeStream stream{context(0)};
    // 90..100 lies right of the 80-wide output and clips to nothing. The result is 0 with no
    // driver call.
    EXPECT_EQ(launch(varnel::CudaBounds{90, 0, 100, 8}, &stream), 0);
    varnel::CudaImage noPixels = cudaImageOf(output_.get());
    noPixels.pixels = nullptr;
    varnel::CudaBounds window{0, 0, 16, 8};
    // A destination with no pixels returns 1 before any driver call, even though the window is not
    // empty.
    EXPECT_EQ(varnel::launchRenderKernel(varnel::CudaImage{}, noPixels, window, settings_, false, &stream), 1);
    EXPECT_EQ(fakeDriverLaunchCount(), 0);
}

// The plug-in's own copy of the launcher: a CUDA render through the host
// renders on the "GPU" with no CPU rows, and unloading the library releases
// the module it loaded.
TEST(DriverProcessorTest, ACudaRenderLaunchesOnTheHostsStreamAndUnloadReleasesTheModule) {
    // A plain test rather than a fixture test, so it resets the fake itself.
    fakeDriverReset();
    FakeStream stream{context(4)};
    const OfxRectI bounds{0, 0, 48, 20};
    auto source = std::make_shared<ImageBuffer>(OfxRectI{0, 0, 40, 20});
    fillTestPattern(*source, 12);
    auto onGpu = untouchedImage(bounds);
    auto onCpu = untouchedImage(bounds);
    {
        ProbeHarness probe;
        ProbeSetup setup;
        setup.settings = buildSettings()[0].settings;
        setup.premultiplied = true;
        // The kernel grades one pixel a thread with the scalar grade; the
        // CPU rows are compared with it through the scalar row grader.
        std::snprintf(setup.rowGrader, sizeof setup.rowGrader, "scalar");
        probe.configure(setup);

        probe.setImages(source, onGpu);
        varnel::host::RenderArgs args;
        args.window = bounds;
        args.cudaEnabled = true;
        // A stream together with cudaEnabled sends the render to the launcher instead of the CPU
        // rows.
        args.cudaStream = &stream;
        ASSERT_EQ(probe.render(args), kOfxStatOK);
        const ProbeReport r = probe.report();
        EXPECT_EQ(r.cudaCalls, 1);
        // Zero slices means no CPU rows were rendered for the CUDA render.
        EXPECT_EQ(r.slices, 0);
        EXPECT_TRUE(r.planInitial);
        EXPECT_EQ(fakeDriverLastLaunch().stream, &stream);

        probe.setImages(source, onCpu);
        // A render given only bounds runs on the CPU rows. Its result must match the kernel's bit
        // for bit.
        ASSERT_EQ(probe.render(bounds), kOfxStatOK);
        EXPECT_EQ(differences(*onGpu, *onCpu), 0);
        EXPECT_EQ(fakeDriverModulesLoaded(context(4)), 1);
        // While the library is loaded the module stays loaded.
        EXPECT_EQ(fakeDriverModulesUnloaded(context(4)), 0);
        EXPECT_TRUE(probe.host().misuses().empty()) << probe.host().misuseReport();
    }
    EXPECT_EQ(fakeDriverModulesUnloaded(context(4)), 1) << "released when the library is unloaded";
    EXPECT_EQ(fakeDriverContextErrors(), 0);
}

}  // namespace
}  // namespace varnel::test
