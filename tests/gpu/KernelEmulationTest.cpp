// The render kernel's threads, run on the CPU over the grid the launcher
// computes, against the CPU processor rendering the same frame through the
// strict host: the two paths agree pixel for pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "tests/gpu/EmulatedLaunch.h"
#include "tests/processor/ProbeHarness.h"

namespace varnel::test {
namespace {

using varnel::host::ImageBuffer;

struct EmulationCase {
    std::string name;
    varnel::Parameters settings;
    bool premultiplied;
    bool withSource;
};

void PrintTo(const EmulationCase& c, std::ostream* os) { *os << c.name; }

std::vector<EmulationCase> emulationCases() {
    std::vector<EmulationCase> cases;
    for (const BuildSettings& b : buildSettings())
        for (bool premultiplied : {false, true})
            for (bool withSource : {false, true})
                cases.push_back({std::string(b.name) + (premultiplied ? "Premultiplied" : "Straight") +
                                     (withSource ? "SmallerSource" : "NoSource"),
                                 b.settings, premultiplied, withSource});
    return cases;
}

// Pixels whose bits differ; the first one's position in where.
int differences(const ImageBuffer& a, const ImageBuffer& b, std::string& where) {
    int count = 0;
    for (int y = a.bounds().y1; y < a.bounds().y2; ++y)
        for (int x = a.bounds().x1; x < a.bounds().x2; ++x)
            if (!sameBits(a.pixel(x, y), b.pixel(x, y)) && count++ == 0)
                where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return count;
}

int untouchedPixels(const ImageBuffer& image, const OfxRectI& r) {
    int count = 0;
    for (int y = r.y1; y < r.y2; ++y)
        for (int x = r.x1; x < r.x2; ++x) count += sameBits(image.pixel(x, y), kUntouched);
    return count;
}

class KernelEmulationTest : public testing::TestWithParam<EmulationCase> {
protected:
    // Renders window of an output with the given bounds on the CPU through
    // the probe, and through the emulated launch.
    void renderBoth(OfxRectI bounds, OfxRectI cpuWindow, varnel::CudaBounds gpuWindow) {
        if (GetParam().withSource) {
            // Smaller than the output, offset into it, with padded rows.
            ImageBuffer::Layout layout;
            layout.bounds = {bounds.x1 + 3, bounds.y1 + 2, bounds.x2 - 5, bounds.y2 - 4};
            layout.rowPaddingBytes = 32;
            source_ = std::make_shared<ImageBuffer>(layout);
            fillTestPattern(*source_, 21);
        }
        cpu_ = untouchedImage(bounds);
        gpu_ = untouchedImage(bounds);

        ProbeHarness probe;
        ProbeSetup setup;
        setup.settings = GetParam().settings;
        setup.premultiplied = GetParam().premultiplied;
        // The kernel grades one pixel a thread with the scalar grade; the
        // CPU rows are compared with it through the scalar row grader.
        std::snprintf(setup.rowGrader, sizeof setup.rowGrader, "scalar");
        probe.configure(setup);
        probe.setImages(source_, cpu_);
        ASSERT_EQ(probe.render(cpuWindow), kOfxStatOK);
        EXPECT_TRUE(probe.host().misuses().empty()) << probe.host().misuseReport();

        window_ = gpuWindow;
        launch_ = emulateLaunch(cudaImageOf(source_.get()), cudaImageOf(gpu_.get()), window_, setup.settings,
                                setup.premultiplied);
    }

    std::shared_ptr<ImageBuffer> source_, cpu_, gpu_;
    varnel::CudaBounds window_;
    varnel::RenderLaunch launch_;
};

TEST_P(KernelEmulationTest, EveryThreadOfTheGridAgreesWithTheCpuRows) {
    const OfxRectI bounds{-8, -4, 70, 30};
    const OfxRectI w{-6, -3, 61, 27};  // 67 x 30: partial blocks on both edges
    renderBoth(bounds, w, varnel::CudaBounds{w.x1, w.y1, w.x2, w.y2});
    ASSERT_TRUE(launch_.launch);
    EXPECT_EQ(launch_.gridWidth, 3u);
    EXPECT_EQ(launch_.gridHeight, 4u);
    std::string where;
    EXPECT_EQ(differences(*cpu_, *gpu_, where), 0) << "first at " << where;
    EXPECT_EQ(untouchedPixels(*gpu_, w), 0) << "every window pixel is written";
    if (GetParam().withSource) {
        // The grade must act, or the comparison proves little.
        int changed = 0;
        const OfxRectI s = source_->bounds();
        for (int y = s.y1; y < s.y2; ++y)
            for (int x = s.x1; x < s.x2; ++x) changed += !sameBits(source_->pixel(x, y), gpu_->pixel(x, y));
        EXPECT_GT(changed, (s.x2 - s.x1) * (s.y2 - s.y1) / 4);
    }
}

// A window larger than the destination is clipped; the CPU path gets the
// window the render action clips in the same way.
TEST_P(KernelEmulationTest, AWindowBeyondTheDestinationIsClippedToIt) {
    const OfxRectI bounds{0, 0, 40, 20};
    renderBoth(bounds, bounds, varnel::CudaBounds{-100, -7, 500, 90});
    EXPECT_EQ(window_.x1, 0);
    EXPECT_EQ(window_.y1, 0);
    EXPECT_EQ(window_.x2, 40);
    EXPECT_EQ(window_.y2, 20);
    EXPECT_EQ(launch_.gridWidth, 2u);
    EXPECT_EQ(launch_.gridHeight, 3u);
    std::string where;
    EXPECT_EQ(differences(*cpu_, *gpu_, where), 0) << "first at " << where;
}

// 33 x 9 pixels launch 2 x 2 blocks; the threads beyond the window write
// nothing, so the pixels around it keep their values.
TEST_P(KernelEmulationTest, ThreadsBeyondA33By9WindowWriteNothing) {
    const OfxRectI bounds{0, 0, 80, 24};
    const OfxRectI w{5, 3, 38, 12};
    renderBoth(bounds, w, varnel::CudaBounds{w.x1, w.y1, w.x2, w.y2});
    EXPECT_EQ(launch_.gridWidth, 2u);
    EXPECT_EQ(launch_.gridHeight, 2u);
    EXPECT_EQ(untouchedPixels(*gpu_, bounds), 80 * 24 - 33 * 9);
    std::string where;
    EXPECT_EQ(differences(*cpu_, *gpu_, where), 0) << "first at " << where;
}

INSTANTIATE_TEST_SUITE_P(Builds, KernelEmulationTest, testing::ValuesIn(emulationCases()),
                         [](const testing::TestParamInfo<EmulationCase>& info) { return info.param.name; });

}  // namespace
}  // namespace varnel::test
