// The processor when the host enables CUDA (or OpenCL or Metal) rendering,
// through the strict host. These machines have no GPU and no driver, so the
// launch fails for real: the render ends with kOfxStatFailed, logs the
// status, builds no CPU plan and grades no CPU row.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "tests/gpu/DriverPresence.h"
#include "tests/processor/ProbeHarness.h"

namespace varnel::test {
namespace {

using varnel::host::ImageBuffer;
using varnel::host::RenderArgs;

// Reads the whole file as bytes; if the file cannot be opened, the result is an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GpuRenderTest : public testing::Test {
protected:
    void SetUp() override {
        // Each test renders the first entry of buildSettings, whose plan must differ from the
        // initial one.
        setup_.settings = buildSettings()[0].settings;
        const varnel::HueLayoutPlan built = varnel::buildHueLayoutPlan(setup_.settings);
        ASSERT_TRUE(built.gradeActive && !built.passThrough)
            << "the settings' plan must differ from the initial plan, or its absence proves nothing";
        source_ = std::make_shared<ImageBuffer>(bounds_);
        fillTestPattern(*source_, 4);
        // The output starts filled with kUntouched, so any pixel a render writes shows up in
        // untouchedPixels.
        output_ = untouchedImage(bounds_);
        probe_.setImages(source_, output_);
    }
    void TearDown() override { EXPECT_TRUE(probe_.host().misuses().empty()) << probe_.host().misuseReport(); }

    void logTo(const std::string& name) {
        logPath_ = testing::TempDir() + name;
        // Removes a log left from an earlier run, so the file read afterwards holds only this
        // render's lines. strncpy copies at most one byte fewer than the field holds.
        std::remove(logPath_.c_str());
        std::strncpy(setup_.logPath, logPath_.c_str(), sizeof(setup_.logPath) - 1);
    }

    RenderArgs cudaArgs(OfxRectI window) const {
        RenderArgs args;
        args.window = window;
        args.cudaEnabled = true;
        return args;
    }

    // Counts pixels still bit-identical to kUntouched; 48 * 16 = 768 means the render wrote
    // nothing.
    int untouchedPixels() const {
        int count = 0;
        for (int y = bounds_.y1; y < bounds_.y2; ++y)
            for (int x = bounds_.x1; x < bounds_.x2; ++x) count += sameBits(output_->pixel(x, y), kUntouched);
        return count;
    }

    // The origin is at zero, so x2 * y2 is the full pixel count.
    const OfxRectI bounds_{0, 0, 48, 16};
    ProbeHarness probe_;
    ProbeSetup setup_;
    std::string logPath_;
    std::shared_ptr<ImageBuffer> source_, output_;
};

TEST_F(GpuRenderTest, AFailedLaunchFailsTheRenderAndLogsItsStatus) {
    if (cudaDriverPresent()) GTEST_SKIP() << "a CUDA driver is installed: the launch would run";
    logTo("corva_cuda_launch.log");
    probe_.configure(setup_);
    EXPECT_EQ(probe_.render(cudaArgs(bounds_)), kOfxStatFailed);
    const ProbeReport r = probe_.report();
    EXPECT_EQ(r.status, kOfxStatFailed);
    // Exactly one launch attempt, and planInitial shows the CPU plan was never built after the
    // launch failed.
    EXPECT_EQ(r.cudaCalls, 1);
    EXPECT_EQ(r.slices, 0) << "no CPU row is graded";
    EXPECT_TRUE(r.planInitial) << "the CPU plan is not built";
    EXPECT_EQ(untouchedPixels(), bounds_.x2 * bounds_.y2);
    const std::string log = readFile(logPath_);
    const std::string line = "CorvaHue CUDA launch returned status ";
    const size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos) << "log: " << log;
    size_t digits = 0;
    // stoi parses the status and reports in digits how many characters it used, so the text right
    // after the number can be checked.
    const int status = std::stoi(log.substr(at + line.size()), &digits);
    EXPECT_NE(status, 0);
    const std::string rest = log.substr(at + line.size() + digits);
    // The status must be followed directly by a line break, so the message is one line ending at
    // the number.
    EXPECT_TRUE(rest.rfind("\n", 0) == 0 || rest.rfind("\r\n", 0) == 0) << "one line: " << log;
    std::remove(logPath_.c_str());
}

TEST_F(GpuRenderTest, AFailedLaunchFailsTheRenderAlsoWithoutALog) {
    if (cudaDriverPresent()) GTEST_SKIP() << "a CUDA driver is installed: the launch would run";
    probe_.configure(setup_);
    EXPECT_EQ(probe_.render(cudaArgs(bounds_)), kOfxStatFailed);
    EXPECT_EQ(probe_.report().cudaCalls, 1);
    EXPECT_EQ(untouchedPixels(), bounds_.x2 * bounds_.y2);
}

// The dispatch never reaches the launcher for a window that is empty or not
// inside the output: the render succeeds with nothing done.
TEST_F(GpuRenderTest, AnEmptyWindowSucceedsWithoutALaunch) {
    probe_.configure(setup_);
    // Zero width, a y range that runs backwards, and an x start outside the output: each returns
    // OK without launching or grading.
    for (const OfxRectI& window : {OfxRectI{5, 5, 5, 9}, OfxRectI{10, 12, 20, 3}, OfxRectI{-10, 0, 48, 16}}) {
        EXPECT_EQ(probe_.render(cudaArgs(window)), kOfxStatOK);
        const ProbeReport r = probe_.report();
        EXPECT_EQ(r.cudaCalls, 0);
        EXPECT_EQ(r.slices, 0);
    }
    EXPECT_EQ(untouchedPixels(), bounds_.x2 * bounds_.y2);
}

TEST_F(GpuRenderTest, OpenClAndMetalAreRefusedAsUnsupported) {
    struct Case {
        const char* name;
        const char* logged;
    } cases[] = {{"OpenCL", "processImagesOpenCL not implemented"}, {"Metal", "processImagesMetal not implemented"}};
    for (const Case& c : cases) {
        logTo(std::string("corva_") + c.name + ".log");
        probe_.configure(setup_);
        RenderArgs args;
        args.window = bounds_;
        // Only one GPU switch is set per case, so each refusal comes from its own path and logs
        // its own message.
        if (std::string(c.name) == "OpenCL")
            args.openCLEnabled = true;
        else
            args.metalEnabled = true;
        EXPECT_EQ(probe_.render(args), kOfxStatErrUnsupported) << c.name;
        const ProbeReport r = probe_.report();
        EXPECT_EQ(r.slices, 0) << c.name;
        EXPECT_EQ(r.cudaCalls, 0) << c.name;
        EXPECT_TRUE(r.planInitial) << c.name;
        EXPECT_NE(readFile(logPath_).find(c.logged), std::string::npos) << c.name;
        std::remove(logPath_.c_str());
    }
    EXPECT_EQ(untouchedPixels(), bounds_.x2 * bounds_.y2);
}

// With the GPU switches off the same probe grades on the CPU, so the tests
// above see the GPU dispatch and not a probe that never renders.
TEST_F(GpuRenderTest, WithCudaOffTheSameRenderGradesOnTheCpu) {
    probe_.configure(setup_);
    RenderArgs args;
    args.window = bounds_;
    args.cudaEnabled = false;
    EXPECT_EQ(probe_.render(args), kOfxStatOK);
    const ProbeReport r = probe_.report();
    EXPECT_EQ(r.cudaCalls, 0);
    // Every one of the 16 rows is graded on the CPU and no pixel keeps the untouched value.
    EXPECT_EQ(r.sliceRows, bounds_.y2);
    EXPECT_TRUE(r.planBuilt);
    EXPECT_EQ(untouchedPixels(), 0);
}

}  // namespace
}  // namespace varnel::test
