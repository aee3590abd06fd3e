/*
 * Unit tests for the host's standalone parts: native path and bundle binary lookup, image buffer
 * layout and pixel formats, parameter value comparison and printing, and the multi-thread suite.
 * None of them loads a plug-in. Only the thread test builds a Host, and the suite then reports
 * that host's config and records its runs and misuses.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <sstream>
#include <thread>

#include "host/Host.h"
#include "host/ImageBuffer.h"
#include "host/NativePath.h"
#include "host/ParamValue.h"
#include "host/suites/Suites.h"

namespace varnel::host::test {
namespace {

TEST(NativePathTest, UnixPathsBecomeDriveZOnWindows) {
#ifdef _WIN32
    EXPECT_EQ(nativePath("/work/main/x.ofx"), "Z:\\work\\main\\x.ofx");
    EXPECT_EQ(nativePath("C:/Plugins/x.ofx"), "C:\\Plugins\\x.ofx");
    EXPECT_STREQ(bundleArchitecture(), "Win64");
#else
    EXPECT_EQ(nativePath("/work/main/x.ofx"), "/work/main/x.ofx");
    EXPECT_STREQ(bundleArchitecture(), "Linux-x86-64");
#endif
}

TEST(NativePathTest, BundleFoldersLeadToTheirBinary) {
    const std::string arch = bundleArchitecture();
    const std::string binary = nativePath("/b/Corva.ofx.bundle/Contents/" + arch + "/Corva.ofx");
    // The bundle path expands to <dir>/<name>.ofx.bundle/Contents/<architecture>/<name>.ofx, which
    // is then made native.
    EXPECT_EQ(bundleBinaryPath("/b", "Corva"), binary);
    EXPECT_EQ(binaryOfBundle("/b/Corva.ofx.bundle"), binary);
    EXPECT_EQ(binaryOfBundle("/b/Corva.ofx.bundle/"), binary);
    // A path that does not name a .ofx.bundle folder is returned as is, only made native.
    EXPECT_EQ(binaryOfBundle("/b/Corva.ofx"), nativePath("/b/Corva.ofx"));
}

TEST(ImageBufferTest, LaysRowsOutFromTheFirstRowOnward) {
    ImageBuffer::Layout layout;
    layout.bounds = {-2, 3, 2, 6};  // 4 x 3 pixels
    layout.rowPaddingBytes = 16;
    ImageBuffer image(layout);
    // Four pixels of 16 bytes each plus 16 bytes of padding give 80 bytes per row.
    EXPECT_EQ(image.rowBytes(), 4 * 16 + 16);
    auto* base = static_cast<unsigned char*>(image.data());
    EXPECT_EQ(image.pixelAddress(-2, 3), base);
    // Pixel (-1, 4) is one row past the first row (80 bytes) and one column in (16 bytes), so it
    // sits at base + 96.
    EXPECT_EQ(image.pixelAddress(-1, 4), base + 80 + 16);
    // The right edge x2 is exclusive, so column 2 lies outside bounds that end at 2.
    EXPECT_THROW(image.pixelAddress(2, 3), std::out_of_range);

    layout.topDown = true;
    ImageBuffer flipped(layout);
    // A top-down layout keeps the same row size but steps backwards, so the stride is -80.
    EXPECT_EQ(flipped.rowBytes(), -80);
    auto* first = static_cast<unsigned char*>(flipped.data());
    // data() still points at the first row (y = 3); y = 5 is two rows on, so the address is 2 ×
    // -80 = -160 from it.
    EXPECT_EQ(flipped.pixelAddress(-2, 5), first - 160);
    flipped.setPixel(1, 5, {1, 2, 3, 4});
    EXPECT_EQ(flipped.pixel(1, 5), (std::array<float, 4>{1, 2, 3, 4}));
}

TEST(ImageBufferTest, KnowsTheSizeOfEachFormat) {
    // Three pixels per row: RGB bytes give 3 × 3 = 9, alpha shorts 3 × 2 = 6, and RGBA halves 3 ×
    // 8 = 24.
    EXPECT_EQ(ImageBuffer({0, 0, 3, 1}, kOfxImageComponentRGB, kOfxBitDepthByte).rowBytes(), 9);
    EXPECT_EQ(ImageBuffer({0, 0, 3, 1}, kOfxImageComponentAlpha, kOfxBitDepthShort).rowBytes(), 6);
    EXPECT_EQ(ImageBuffer({0, 0, 3, 1}, kOfxImageComponentRGBA, kOfxBitDepthHalf).rowBytes(), 24);
    EXPECT_THROW(ImageBuffer({0, 0, 3, 1}, "OfxImageComponentNope"), std::invalid_argument);
    // x2 below x1 means a negative width, which the constructor rejects.
    EXPECT_THROW(ImageBuffer(OfxRectI{0, 0, -1, 1}), std::invalid_argument);
    ImageBuffer alpha({0, 0, 1, 1}, kOfxImageComponentAlpha);
    // An alpha image stores only the fourth channel, so the first three values are dropped and
    // read back as 0.
    alpha.setPixel(0, 0, {9, 9, 9, 0.25f});
    EXPECT_EQ(alpha.pixel(0, 0), (std::array<float, 4>{0, 0, 0, 0.25f}));
}

TEST(ParamValueTest, ComparesAndPrintsItsComponents) {
    // A bool and an int with the same number compare equal, but a string never equals a number,
    // even when the text matches.
    EXPECT_EQ(ParamValue(true), ParamValue(1));
    EXPECT_NE(ParamValue("1"), ParamValue(1));
    EXPECT_EQ(ParamValue({0.5, 0.25}).toString(), "(0.5, 0.25)");
    EXPECT_EQ(ParamValue("hi").toString(), "\"hi\"");
    EXPECT_EQ(ParamValue(0.1).toString(), "0.1");
    EXPECT_THROW(ParamValue("hi").asDouble(), std::out_of_range);
    EXPECT_THROW(ParamValue(2).asString(), std::logic_error);
    std::ostringstream out;
    out << ParamValue(3);
    EXPECT_EQ(out.str(), "3");
}

// Workers on several threads update these counters at once, so they are atomic. They are globals
// because the callback gets a null argument.
std::atomic<int> spawnedCalls{0};
std::atomic<int> indexMismatches{0};

void countCall(unsigned index, unsigned max, void*) {
    const OfxMultiThreadSuiteV1* mt = suites::multiThreadSuite();
    // The start value 99 is not a valid index, so a multiThreadIndex call that writes nothing
    // counts as a mismatch.
    unsigned seen = 99;
    mt->multiThreadIndex(&seen);
    if (seen != index || max != 40) ++indexMismatches;
    if (mt->multiThreadIsSpawnedThread()) ++spawnedCalls;
    // A worker may not start another run.
    if (mt->multiThread(countCall, 2, nullptr) != kOfxStatFailed) ++indexMismatches;
}

TEST(MultiThreadSuiteTest, RunsEveryIndexOnSpawnedThreads) {
    HostConfig config;
    // Only 7 CPUs are reported, yet the run below expects 40 distinct threads, one per index.
    config.cpuCount = 7;
    // Each worker's nested run is a misuse, and printing 40 of them would only clutter the output.
    config.printMisuses = false;
    Host host(config);
    const OfxMultiThreadSuiteV1* mt = suites::multiThreadSuite();
    unsigned cpus = 0;
    ASSERT_EQ(mt->multiThreadNumCPUs(&cpus), kOfxStatOK);
    EXPECT_EQ(cpus, 7u);
    EXPECT_EQ(mt->multiThreadIsSpawnedThread(), 0);
    ASSERT_EQ(mt->multiThread(countCall, 40, nullptr), kOfxStatOK);
    EXPECT_EQ(spawnedCalls.load(), 40);
    EXPECT_EQ(indexMismatches.load(), 0);
    const ThreadRun run = host.threadRuns().at(0);
    EXPECT_EQ(run.distinctThreads, 40u);
    EXPECT_EQ(std::set<unsigned>(run.indices.begin(), run.indices.end()).size(), 40u);
    // Every one of the 40 workers tries one nested run, and each try is recorded.
    EXPECT_EQ(host.misuses().size(), 40u);  // the nested runs
    // A run with no work items is refused with a value error.
    EXPECT_EQ(mt->multiThread(countCall, 0, nullptr), kOfxStatErrValue);
}

}  // namespace
}  // namespace varnel::host::test
