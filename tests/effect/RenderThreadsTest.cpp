// Rendering on the host's threads: how many threads a window gets, and
// several renders of one instance running at once on different host threads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/effect/support/Grades.h"
#include "tests/effect/support/Images.h"

namespace varnel::test {
namespace {

using host::ImageBuffer;

class RenderThreads : public testing::TestWithParam<BuildCase> {};

struct ThreadCase {
    int width, height;
    unsigned cpus;
    unsigned threads;  // max(1, min(cpus, min(width, 4096) * height / 4096))
};

TEST_P(RenderThreads, ThreadCountFollowsTheWorkInTheWindow) {
    // clang-format off
    const ThreadCase cases[] = {
        {100, 30, 8, 1},    // 3000 pixels: one thread, even on many cores
        {64, 64, 8, 1},     // exactly 4096 pixels
        {64, 128, 8, 2},
        {4096, 4, 8, 4},
        {4096, 4, 2, 2},    // limited by the CPUs
        {5000, 4, 8, 4},    // a row counts at most 4096 pixels
        {8192, 1, 8, 1},
        {1, 40000, 8, 8},   // a column: 40000 pixels of work
        {300, 300, 3, 3},
    };
    // clang-format on
    for (const ThreadCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " on " + std::to_string(c.cpus));
        host::HostConfig config = EffectUnderTest::quietConfig();
        config.cpuCount = c.cpus;
        Grade grade = visibleGrade(GetParam());
        const OfxRectI bounds{0, 0, c.width, c.height};
        grade.setup.images["Source"] = colourChart(bounds);
        EffectUnderTest effect(GetParam(), config, grade.setup);
        OfxStatus status = kOfxStatFailed;
        effect.renderInto(bounds, bounds, 0.0, status);
        ASSERT_EQ(status, kOfxStatOK);
        const std::vector<host::ThreadRun> runs = effect.host().threadRuns();
        if (c.threads == 1) {
            // One thread runs on the render's own thread, without the suite.
            EXPECT_TRUE(runs.empty() || (runs.size() == 1 && runs[0].requested == 1));
        } else {
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0].requested, c.threads);
            EXPECT_EQ(runs[0].indices.size(), c.threads);
        }
    }
}

TEST_P(RenderThreads, RendersAtOnceEqualRendersOneByOne) {
    // Four frames of one instance, each at its own time with its own settings
    // (the effect amount is keyed), rendered one by one, then all at once.
    Grade grade = heavyGrade(GetParam());
    grade.setup.keys["mix"] = {{0.0, 10.0}, {3.0, 100.0}};
    const OfxRectI bounds{0, 0, 96, 48};
    host::HostConfig config = EffectUnderTest::quietConfig();
    config.cpuCount = 2;
    EffectUnderTest effect(GetParam(), config, grade.setup);
    constexpr int kFrames = 4;
    for (int f = 0; f < kFrames; ++f)
        effect.instance().setClipImageAt("Source", f, colourChart({f, 0, 96 + f, 48}, ChartAlpha::Straight));

    auto renderFrame = [&](int f) {
        host::RenderArgs args;
        args.time = f;
        args.window = bounds;
        args.bracketWithSequence = false;
        return effect.instance().render(args);
    };

    std::vector<std::shared_ptr<ImageBuffer>> oneByOne;
    for (int f = 0; f < kFrames; ++f) {
        auto output = filledImage(bounds, {0, 0, 0, 0});
        effect.instance().setClipImageAt("Output", f, output);
        ASSERT_EQ(renderFrame(f), kOfxStatOK);
        oneByOne.push_back(output);
    }
    for (int f = 1; f < kFrames; ++f) ASSERT_TRUE(imagesDiffer(*oneByOne[0], *oneByOne[f]));

    std::vector<std::shared_ptr<ImageBuffer>> atOnce;
    for (int f = 0; f < kFrames; ++f) {
        atOnce.push_back(filledImage(bounds, {0, 0, 0, 0}));
        effect.instance().setClipImageAt("Output", f, atOnce.back());
    }
    for (int round = 0; round < 3; ++round) {
        std::vector<OfxStatus> statuses(kFrames, kOfxStatFailed);
        std::vector<std::thread> threads;
        for (int f = 0; f < kFrames; ++f) threads.emplace_back([&, f] { statuses[f] = renderFrame(f); });
        for (std::thread& t : threads) t.join();
        for (int f = 0; f < kFrames; ++f) {
            EXPECT_EQ(statuses[f], kOfxStatOK) << "frame " << f;
            EXPECT_TRUE(sameImage(*oneByOne[f], *atOnce[f])) << "frame " << f << ", round " << round;
        }
    }
    EXPECT_EQ(effect.instance().liveImageCount(), 0);
    EXPECT_TRUE(effect.host().misuses().empty()) << effect.host().misuseReport();
}

INSTANTIATE_TEST_SUITE_P(Builds, RenderThreads, testing::ValuesIn(allBuilds()), buildCaseName);

}  // namespace
}  // namespace varnel::test
