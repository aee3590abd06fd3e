// corva-render under an address-space limit, as a batch scheduler sets one
// from a job's memory request (ulimit -v): at every limit at which its own
// code runs, a run ends with exit 0, or with exit 1 and "not enough memory
// to <step> (<reason>)"; it never hangs and never dies of a signal. Every
// failure it says has a reason.
#include "tests/render/RenderCliFixture.h"

#include <sys/resource.h>

#include <regex>

namespace varnel::render {
namespace {

constexpr rlim_t kMiB = rlim_t{1} << 20;

// A run that has not ended by then hangs: at any limit one ends within a
// second or two.
constexpr std::chrono::seconds kMostRunTime{20};

// The limits tried, above the least at which the renderer runs: where
// OpenImageIO's thread, the bundle, the plug-in's description, the frame
// and the grade's threads each run out in turn (within 14 MiB where it was
// measured), then where only the reader's buffer of 64 MiB does not fit, and
// with room for it.
constexpr rlim_t kMiBAboveTheLeast[] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 96};

// The steps a run that runs out of memory names, with a reason that is not
// empty.
const std::regex kNotEnoughMemory(
    "corva-render: not enough memory to (start its threads|load the bundle '[^']+'|read '[^']+'|make the chart|render "
    "the frame|write '[^']+') \\(.*[^:\\s]\\)");

std::function<void()> underLimit(rlim_t bytes) {
    return [bytes] {
        const rlimit addressSpace{bytes, bytes};
        setrlimit(RLIMIT_AS, &addressSpace);
    };
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Why a run's ending breaks the promise, or "" when it keeps it: exit 0,
// or exit 1 with a memory line last on stderr (warnings said before it).
std::string brokenEnding(int status, const std::string& err) {
    if (status == -1) return "it hung (killed after " + std::to_string(kMostRunTime.count()) + " s)";
    if (WIFSIGNALED(status)) return "it died of signal " + std::to_string(WTERMSIG(status));
    const int code = WEXITSTATUS(status);
    const std::vector<std::string> lines = linesOf(err);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].rfind("warning   ", 0) != 0) return "exit " + std::to_string(code) + " with '" + lines[i] + "'";
    if (code == 0) return lines.empty() || lines.back().rfind("warning   ", 0) == 0 ? "" : "exit 0 with an error";
    if (code == 1 && !lines.empty() && std::regex_match(lines.back(), kNotEnoughMemory)) return "";
    return "exit " + std::to_string(code) + " with '" + (lines.empty() ? "" : lines.back()) + "'";
}

// The most address space the process has held so far, in KiB; 0 when it
// cannot be read.
long peakAddressSpaceOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string field; status >> field;)
        if (field == "VmPeak:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    return 0;
}

// A 64x64 RGBA EXR of half floats, as renders keep them.
void writeSmallExr(const std::string& path) {
    auto out = OIIO::ImageOutput::create(path);
    ASSERT_TRUE(out) << path;
    const OIIO::ImageSpec layout(64, 64, 4, OIIO::TypeDesc::HALF);
    const std::vector<float> pixels(64 * 64 * 4, 0.25f);
    ASSERT_TRUE(out->open(path, layout)) << out->geterror();
    ASSERT_TRUE(out->write_image(OIIO::TypeDesc::FLOAT, pixels.data())) << out->geterror();
    ASSERT_TRUE(out->close());
}

class RenderMemoryLimitTest : public RenderCliTest {
protected:
    void SetUp() override {
        RenderCliTest::SetUp();
        fs::create_directories(file("sub"));
        writeSmallExr(file("sub/in.exr"));
    }

    // The child's wait status under that limit, -1 when it hung.
    int statusUnder(const std::string& arguments, rlim_t limit) const {
        return waitEnded(start(arguments, underLimit(limit)), kMostRunTime);
    }

    // The least limit, to kLeastStep, at which the renderer's own code runs:
    // below it its libraries fail to load or to start before it runs, each
    // in its own words. Found once for the tests of the process.
    rlim_t leastLimitToRun() const {
        static const rlim_t least = [this] {
            constexpr rlim_t kLeastStep = 2 * kMiB;
            rlim_t fails = 0, runs = 2048 * kMiB;
            if (resultOf(statusUnder("--help", runs)).exitCode != 0) return rlim_t{0};
            while (runs - fails > kLeastStep) {
                const rlim_t middle = (fails + runs) / 2 / kLeastStep * kLeastStep;
                (resultOf(statusUnder("--help", middle)).exitCode == 0 ? runs : fails) = middle;
            }
            return runs;
        }();
        return least;
    }
};

// On 1 and 8 threads, the chart and a small EXR, into a sub-folder: each
// run ends as promised, and one that fails leaves no file.
TEST_F(RenderMemoryLimitTest, EveryLimitEndsTheRunWithItsPictureOrWhatRanOut) {
    const rlim_t least = leastLimitToRun();
    ASSERT_GT(least, 0u) << "corva-render --help does not run under 2 GiB: " << log();
    const std::string output = file("sub/out.exr");
    struct Case {
        const char* name;
        std::string arguments;
    };
    const Case cases[] = {
        {"the 8x8 chart on 1 thread", "--threads 1 --chart-size 8x8"},
        {"the 256x256 chart on 8 threads", "--threads 8 --chart-size 256x256"},  // the host starts 8
        {"a 64x64 EXR on 1 thread", "--threads 1 --input " + file("sub/in.exr")},
        {"a 64x64 EXR on 8 threads", "--threads 8 --input " + file("sub/in.exr")},
    };
    for (const Case& c : cases) {
        for (const rlim_t above : kMiBAboveTheLeast) {
            const rlim_t limit = least + above * kMiB;
            fs::remove(output);
            const int status = statusUnder("--bundle CorvaNimba " + c.arguments + " --output " + output, limit);
            const std::string broken = brokenEnding(status, text(kErrLog));
            EXPECT_EQ(broken, "") << c.name << " under " << limit / kMiB << " MiB (" << above
                                  << " above the least that runs): " << log();
            if (status == -1) break;  // the next limits would hang as long
            const bool graded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            EXPECT_EQ(fs::exists(output), graded) << c.name << " under " << limit / kMiB << " MiB";
            EXPECT_FALSE(partialFileLeft()) << c.name << " under " << limit / kMiB << " MiB";
        }
    }
}

// The renderer reserves little beyond what it uses (one malloc arena, small
// thread stacks, no pools of OpenImageIO's or OpenEXR's threads): on 8
// threads a run grades a small frame under a few MiB more than the least
// limit that runs, besides the 64 MiB through which OpenImageIO's reader
// converts a file's pixels; where it was measured the chart needed 22 MiB
// more and the EXR 72. 8 MiB stacks would take 56 more for the grade's 8
// threads.
TEST_F(RenderMemoryLimitTest, EightThreadsGradeASmallFrameUnderALowLimit) {
    const rlim_t least = leastLimitToRun();
    ASSERT_GT(least, 0u) << "corva-render --help does not run under 2 GiB: " << log();
    const std::string output = file("sub/out.exr");
    struct Case {
        const char* name;
        std::string input;
        rlim_t limit;
        const char* format;  // the output's, as the input's
    };
    const Case cases[] = {
        {"the 256x256 chart", "--chart-size 256x256", least + 40 * kMiB, "float"},  // the host grades it on 8 threads
        {"a 64x64 EXR", "--input " + file("sub/in.exr"), least + 96 * kMiB, "half"},
        {"a 64x64 EXR", "--input " + file("sub/in.exr"), 1024 * kMiB, "half"},
    };
    for (const Case& c : cases) {
        fs::remove(output);
        const RunResult result =
            resultOf(statusUnder("--bundle CorvaNimba --threads 8 " + c.input + " --output " + output, c.limit));
        EXPECT_EQ(result.exitCode, 0) << c.name << " under " << c.limit / kMiB << " MiB: " << result.output;
        EXPECT_EQ(pixelFormatOf(output), c.format) << c.name;
    }
}

// Stopped before its line, the peak address space of a run: a grade on 8
// threads of the host's takes a few MiB more than --help, which loads the
// same libraries (22 where it was measured). glibc's arenas, one for each
// thread that allocates, would reserve 64 MiB each; 8 MiB stacks 63 more.
TEST_F(RenderMemoryLimitTest, AGradeReservesLittleBeyondItsLibraries) {
    const auto peakBefore = [this](const std::string& arguments, const std::string& line) {
        long peak = 0;
        const pid_t child = startWithSeams(arguments, {{"CORVA_SEAM_STOP_BEFORE_LINE", line}});
        const int status = actWhileStopped(child, [&] { peak = peakAddressSpaceOf(child); });
        EXPECT_EQ(resultOf(status).exitCode, 0) << arguments << ": " << log();
        return peak;
    };
    const long libraries = peakBefore("--help", "usage");
    const long grade =
        peakBefore("--bundle CorvaNimba --threads 8 --chart-size 256x256 --output " + file("sub/out.exr"), "output");
    ASSERT_GT(libraries, 0) << "no VmPeak in /proc/<pid>/status";
    EXPECT_LT(grade - libraries, 48 * 1024) << "KiB more than --help";
}

// A bundle on a file system mounted noexec is said in the loader's words,
// not as memory, though the loader says the same as for a limit: "failed to
// map segment from shared object".
TEST_F(RenderCliTest, ABundleOnANoExecFileSystemIsNotSaidAsMemory) {
    const char* bundles = std::getenv("CORVA_BUNDLE_DIR");
    if (!bundles) GTEST_SKIP() << "CORVA_BUNDLE_DIR is not set (CTest sets it)";
    if (geteuid() != 0 || std::system("unshare -m --propagation private true 2>/dev/null") != 0)
        GTEST_SKIP() << "no mount namespace can be made here (not root)";
    const std::string mounted = file("noexec");
    fs::create_directories(mounted);
    const std::string render =
        command("--bundle " + mounted + "/CorvaNimba.ofx.bundle --chart-size 8x8 --output " + file("out.exr"));
    const std::string inNamespace = "unshare -m --propagation private sh -c 'mount -t tmpfs -o noexec none " + mounted +
                                    " && cp -r " + bundles + "/CorvaNimba.ofx.bundle " + mounted + " && exec " +
                                    render + "'";
    const RunResult result = resultOf(std::system(inNamespace.c_str()));
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_TRUE(contains(result.err, "failed to map segment from shared object")) << result.err;
    EXPECT_FALSE(contains(result.err, "not enough memory")) << result.err;
}

// A reader that fails and keeps no error (PNM's, for a file whose header
// declares pixels it does not hold) is named as the reason.
TEST_F(RenderCliTest, AReaderThatKeepsNoErrorIsNamedAsTheReason) {
    std::ofstream(file("cut.ppm")) << "P6\n4 4\n255\n";
    const RunResult result = run("--bundle CorvaNimba --input " + file("cut.ppm") + " --output " + file("out.tif"));
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_EQ(result.err, "corva-render: cannot read '" + file("cut.ppm") + "': the pnm reader failed\n");
}

}  // namespace
}  // namespace varnel::render
