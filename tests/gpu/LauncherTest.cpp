// launchRenderKernel and the launch it prepares: the window clipped in place,
// the grid of 32 x 8 blocks, the statuses for nothing to do, for a
// destination without pixels and for a machine without a CUDA driver.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gpu/LaunchPreparation.h"
#include "engine/gpu/RenderLauncher.h"
#include "tests/gpu/DriverPresence.h"
#include "tests/processor/ProbeHarness.h"

namespace varnel::test {
namespace {

using varnel::CudaBounds;
using varnel::CudaImage;

// Packed rows of four floats (16 bytes) per pixel. For 16 x 8 that is 512 floats and a rowBytes of
// 256. Every value starts at -7 so any write by the launcher shows.
CudaImage destinationOver(std::vector<float>& pixels, int x1, int y1, int x2, int y2) {
    pixels.assign(std::size_t(x2 - x1) * std::size_t(y2 - y1) * 4, -7.0f);
    CudaImage image;
    image.pixels = pixels.data();
    image.rowBytes = std::int64_t(x2 - x1) * 16;
    image.x1 = x1;
    image.y1 = y1;
    image.x2 = x2;
    image.y2 = y2;
    return image;
}

// Each grid side is the window side divided by the block side, rounded up. 1920 x 1080 gives 60 x
// 135; 4097 x 2161 gives 129 (128 + 1) x 271 (270 + 1). Windows left of or below the origin divide
// the same way.
TEST(LaunchGridTest, CoversTheWindowWithBlocksOf32By8) {
    // clang-format off
    struct Case {
        CudaBounds window;
        unsigned width, height;
    } cases[] = {
        {{0, 0, 1, 1}, 1, 1},
        {{0, 0, 32, 8}, 1, 1},
        {{0, 0, 33, 9}, 2, 2},
        {{0, 0, 64, 16}, 2, 2},
        {{0, 0, 65, 17}, 3, 3},
        {{-40, -20, -7, -11}, 2, 2},  // 33 x 9 left of and below the origin
        {{0, 0, 1920, 1080}, 60, 135},
        {{0, 0, 4097, 2161}, 129, 271},
    };
    // clang-format on
    std::vector<float> pixels;
    // The destination extends past every case's window, so no window is clipped and the grid
    // reflects the window alone.
    const CudaImage destination = destinationOver(pixels, -64, -32, 4200, 2200);
    const varnel::Parameters settings = buildSettings()[0].settings;
    for (const Case& c : cases) {
        // A copy, because prepareRenderLaunch clips its window in place.
        CudaBounds window = c.window;
        const varnel::RenderLaunch launch = varnel::prepareRenderLaunch(destination, window, settings);
        ASSERT_TRUE(launch.launch);
        EXPECT_EQ(launch.gridWidth, c.width) << c.window.x2 - c.window.x1 << " wide";
        EXPECT_EQ(launch.gridHeight, c.height) << c.window.y2 - c.window.y1 << " high";
    }
}

TEST(LaunchGridTest, TheKernelGetsThePlanOfTheSettings) {
    std::vector<float> pixels;
    const CudaImage destination = destinationOver(pixels, 0, 0, 8, 8);
    varnel::Parameters settings = buildSettings()[0].settings;
    // Triad gives a plan of three targets. The launch must carry exactly what buildHueLayoutPlan
    // makes from the same settings.
    settings.hueLayout = varnel::Triad;
    CudaBounds window{0, 0, 8, 8};
    const varnel::HueLayoutPlan expected = varnel::buildHueLayoutPlan(settings);
    const varnel::RenderLaunch launch = varnel::prepareRenderLaunch(destination, window, settings);
    ASSERT_EQ(launch.plan.count, 3);
    EXPECT_EQ(launch.plan.count, expected.count);
    for (int i = 0; i < expected.count; ++i) {
        EXPECT_EQ(launch.plan.targets[i].hue, expected.targets[i].hue);
        EXPECT_EQ(launch.plan.targets[i].halfWidth, expected.targets[i].halfWidth);
    }
    EXPECT_EQ(launch.plan.gradeActive, expected.gradeActive);
}

TEST(LauncherTest, AWindowThatClipsToNothingLaunchesNothingAndSucceeds) {
    // Each window clips against 0..16 by 0..8 to an empty or inverted rectangle.
    const CudaBounds windows[] = {
        {10, 10, 10, 20},  // empty
        {50, 0, 80, 8},    // right of the destination
        {0, -30, 16, -2},  // below it
        {12, 4, 3, 8},     // inverted
    };
    std::vector<float> pixels;
    const CudaImage destination = destinationOver(pixels, 0, 0, 16, 8);
    for (const CudaBounds& w : windows) {
        CudaBounds window = w;
        // An empty source and a null stream are acceptable here, because nothing is launched.
        EXPECT_EQ(varnel::launchRenderKernel(CudaImage{}, destination, window, varnel::Parameters{}, false, nullptr),
                  0);
        EXPECT_TRUE(window.x2 <= window.x1 || window.y2 <= window.y1) << "the window is clipped in place";
    }
    // No pixel left its -7 fill.
    for (float v : pixels) ASSERT_EQ(v, -7.0f);
}

TEST(LauncherTest, ADestinationWithoutPixelsReturnsOne) {
    CudaImage destination;
    destination.x2 = 16;
    destination.y2 = 8;
    destination.rowBytes = 256;
    // The window is clipped to 0..16 by 2..6 before the missing pixels produce status 1. Clipping
    // comes first even when the call fails.
    CudaBounds window{-4, 2, 30, 6};
    EXPECT_EQ(varnel::launchRenderKernel(CudaImage{}, destination, window, varnel::Parameters{}, false, nullptr), 1);
    EXPECT_EQ(window.x1, 0);
    EXPECT_EQ(window.y1, 2);
    EXPECT_EQ(window.x2, 16);
    EXPECT_EQ(window.y2, 6);
}

TEST(LauncherTest, WithoutADriverTheLaunchReturnsTheCudaErrorAndWritesNothing) {
    // Where a driver exists, the launch would really run and could succeed, so the test only
    // applies to machines without one.
    if (cudaDriverPresent()) GTEST_SKIP() << "a CUDA driver is installed: the launch would run";
    std::vector<float> pixels;
    const CudaImage destination = destinationOver(pixels, 0, 0, 40, 12);
    // The second attempt shows that a failed driver load fails again instead of being remembered
    // as usable.
    for (int attempt = 0; attempt < 2; ++attempt) {  // the failure is not a one-off
        CudaBounds window{-5, -5, 100, 100};
        const int status =
            varnel::launchRenderKernel(CudaImage{}, destination, window, buildSettings()[1].settings, true, nullptr);
        EXPECT_NE(status, 0);
        EXPECT_NE(status, 1) << "1 is the status of a destination without pixels";
        // The window is clipped to the 40 x 12 destination even though the launch then fails.
        EXPECT_EQ(window.x1, 0);
        EXPECT_EQ(window.y1, 0);
        EXPECT_EQ(window.x2, 40);
        EXPECT_EQ(window.y2, 12);
    }
    for (float v : pixels) ASSERT_EQ(v, -7.0f);
}

}  // namespace
}  // namespace varnel::test
