// The image processor: thread count, row slices, the GPU/CPU choice, and
// work on the host's threads.
#include "LoadedHost.h"
#include "ofxsProcessing.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace varnel::test {
namespace {

using fakehost::Host;

// Judging by the cases, the count is the pixel area divided by 4096, rounded down, held at least 1
// and at most the host's CPU count. For example, 100×100 gives 10000/4096=2, and the billion-row
// case must still stop at the 16 CPUs without overflowing.
TEST(ImageProcessorThreads, CountGivesEachThreadAtLeast4096PixelsOfWork) {
    struct Case {
        OfxRectI window;
        unsigned int cpus;
        unsigned int expected;
    } cases[] = {
        {{0, 0, 100, 30}, 64, 1},            // 3000 pixels: one thread
        {{0, 0, 4096, 4}, 8, 4},             // one row per thread
        {{0, 0, 4096, 4}, 2, 2},             // limited by the host
        {{0, 0, 8192, 4}, 64, 4},            // a wide row counts as 4096
        {{-50, -50, 50, 50}, 16, 2},         // 10000 / 4096 = 2
        {{0, 0, 64, 63}, 8, 1},              // 4032 pixels: below one thread's share
        {{0, 0, 4096, 1000000000}, 16, 16},  // far beyond 32 bits of work
        {{0, 0, 0, 10}, 8, 1},               // empty: still one
    };
    for (const Case& c : cases)
        EXPECT_EQ(OFX::ImageProcessor::cpuThreadCount(c.window, c.cpus), c.expected)
            << c.window.x2 - c.window.x1 << "x" << c.window.y2 - c.window.y1 << " on " << c.cpus;
}

// Records the slices it is given and the path it took.
class RecordingProcessor : public OFX::ImageProcessor {
public:
    using OFX::ImageProcessor::ImageProcessor;
    // Host threads call this concurrently, so every record is taken under the mutex.
    void multiThreadProcessImages(OfxRectI window) override {
        std::lock_guard<std::mutex> lock(mutex);
        slices.push_back(window);
        threads.push_back(std::this_thread::get_id());
        // The throw comes after recording, so the slice count still shows that every thread ran.
        if (throwOnSlice) throw std::runtime_error("slice failed");
    }
    void processImagesCUDA() override { path = "cuda"; }
    void preProcess() override { steps += "pre;"; }
    void postProcess() override { steps += "post;"; }

    std::mutex mutex;
    std::vector<OfxRectI> slices;
    std::vector<std::thread::id> threads;
    std::string path = "cpu";
    std::string steps;
    bool throwOnSlice = false;
};

class ImageProcessorTest : public LoadedHost {
protected:
    void SetUp() override {
        LoadedHost::SetUp();
        effect_ = &instanceOf(createdEffect());
    }
    // Threads may finish in any order, so the bands are sorted before they are compared.
    std::vector<std::pair<int, int>> rowsOf(RecordingProcessor& p) {
        std::vector<std::pair<int, int>> rows;
        for (const OfxRectI& r : p.slices) rows.emplace_back(r.y1, r.y2);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    OFX::ImageEffect* effect_ = nullptr;
};

// The band height is rows divided by threads, rounded up. For example, 10 rows over 3 threads
// gives 4, so the bands are 0–4, 4–8 and 8–10. With 2 rows over 4 threads the band height is 1,
// and threads 2 and 3 would start past row 7, so they produce no slice.
TEST_F(ImageProcessorTest, RowsAreSlicedIntoCeilingSizedBands) {
    struct Case {
        int y1, y2;
        unsigned int threads;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {0, 10, 3, {{0, 4}, {4, 8}, {8, 10}}},
        {5, 7, 4, {{5, 6}, {6, 7}}},  // threads 2 and 3 get nothing
        {-3, 1, 1, {{-3, 1}}},
        {0, 9, 3, {{0, 3}, {3, 6}, {6, 9}}},
    };
    for (const Case& c : cases) {
        RecordingProcessor p(*effect_);
        p.setRenderWindow({2, c.y1, 9, c.y2});
        // multiThreadFunction is called directly on this thread for each index, which tests the
        // slicing apart from the host's threads.
        for (unsigned int i = 0; i < c.threads; ++i) p.multiThreadFunction(i, c.threads);
        EXPECT_EQ(rowsOf(p), c.expected) << c.y1 << ".." << c.y2 << " over " << c.threads;
        // Slicing splits rows only: every slice keeps the window's full x range.
        for (const OfxRectI& s : p.slices) {
            EXPECT_EQ(s.x1, 2);
            EXPECT_EQ(s.x2, 9);
        }
    }
}

// A 4096×6 window is work for 6 threads, but only 3 CPUs are available, so 3 bands of 2 rows run.
// preProcess and postProcess each run once around them.
TEST_F(ImageProcessorTest, CpuPathRunsTheSlicesOnTheHostsThreads) {
    host_.cpuCount = 3;
    RecordingProcessor p(*effect_);
    p.setRenderWindow({0, 0, 4096, 6});  // work for 6 threads, 3 CPUs
    p.process();
    EXPECT_EQ(p.path, "cpu");
    EXPECT_EQ(p.steps, "pre;post;");
    EXPECT_EQ(rowsOf(p), (std::vector<std::pair<int, int>>{{0, 2}, {2, 4}, {4, 6}}));
    // Every slice ran on a thread other than the test's own thread, so none of the work stayed on
    // the caller.
    for (const std::thread::id& t : p.threads) EXPECT_NE(t, std::this_thread::get_id());
}

// The exception is raised again on the calling thread only after all 4 slices have run.
TEST_F(ImageProcessorTest, AnExceptionOnAHostThreadComesBackToTheCaller) {
    RecordingProcessor p(*effect_);
    p.setRenderWindow({0, 0, 4096, 4});
    p.throwOnSlice = true;
    EXPECT_THROW(p.multiThread(4), std::runtime_error);
    EXPECT_EQ(p.slices.size(), 4u);  // every thread ran and finished
}

// With threadsFail set, the fake host's multithread call fails, and its kOfxStatErrFatal status
// comes back in the exception.
TEST_F(ImageProcessorTest, AFailingHostMultithreadCallThrowsItsStatus) {
    host_.threadsFail = true;
    RecordingProcessor p(*effect_);
    p.setRenderWindow({0, 0, 4096, 4});
    try {
        p.multiThread(2);
        ADD_FAILURE() << "failure not reported";
    } catch (const OFX::Exception::Suite& e) {
        EXPECT_EQ(e.status(), kOfxStatErrFatal);
    }
}

// With the CUDA flag and a stream set, process takes the CUDA path and runs no CPU slices.
TEST_F(ImageProcessorTest, TheHostsGpuChoiceSelectsThePath) {
    int stream = 0;
    OFX::RenderArguments cuda;
    cuda.isEnabledCudaRender = true;
    cuda.pCudaStream = &stream;
    RecordingProcessor p(*effect_);
    p.setRenderWindow({0, 0, 8, 8});
    p.setGPURenderArgs(cuda);
    p.process();
    EXPECT_EQ(p.path, "cuda");
    EXPECT_TRUE(p.slices.empty());

    for (int which = 0; which < 2; ++which) {
        OFX::RenderArguments gpu;
        (which == 0 ? gpu.isEnabledOpenCLRender : gpu.isEnabledMetalRender) = true;
        RecordingProcessor q(*effect_);
        q.setRenderWindow({0, 0, 8, 8});
        q.setGPURenderArgs(gpu);
        try {
            q.process();
            ADD_FAILURE() << "unsupported GPU path ran";
        } catch (const OFX::Exception::Suite& e) {
            EXPECT_EQ(e.status(), kOfxStatErrUnsupported);
        }
        // An unsupported GPU request throws before any CPU slice runs.
        EXPECT_TRUE(q.slices.empty());
    }
}

// The first two windows are empty, and the other three reach one pixel past the 0–4 destination.
// In every one of these cases not even preProcess runs.
TEST_F(ImageProcessorTest, NothingRunsForAnEmptyWindowOrOneOutsideTheDestination) {
    float pixels[4 * 4 * 4] = {};
    fakehost::PropertySet& props = host_.makeImage({0, 0, 4, 4}, pixels);
    OFX::Image dst(Host::handleOf(props));
    const OfxRectI windows[] = {{0, 0, 0, 4}, {0, 3, 4, 3}, {-1, 0, 4, 4}, {0, 0, 5, 4}, {0, 0, 4, 5}};
    for (const OfxRectI& w : windows) {
        RecordingProcessor p(*effect_);
        p.setDstImg(&dst);
        p.setRenderWindow(w);
        p.process();
        EXPECT_TRUE(p.slices.empty());
        EXPECT_EQ(p.steps, "");
    }
    RecordingProcessor inside(*effect_);
    inside.setDstImg(&dst);
    inside.setRenderWindow({0, 0, 4, 4});
    inside.process();
    // A window equal to the destination bounds counts as inside. Its 16 pixels are below one
    // thread's share, so there is exactly one slice.
    EXPECT_EQ(inside.slices.size(), 1u);
}

}  // namespace
}  // namespace varnel::test
