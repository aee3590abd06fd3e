// The processor on the host's threads: how many it asks for, how the rows
// are shared out, and the abort query before each row.
#include <gtest/gtest.h>

#include <memory>

#include "tests/processor/ProbeHarness.h"

namespace varnel::test {
namespace {

using varnel::host::HostConfig;
using varnel::host::ImageBuffer;

struct ThreadCase {
    int width, height;
    unsigned cpus;
    unsigned threads;  // what the processor asks the host for; 1 runs without the suite
    int slices;        // slices with rows: threads past the last row get none
};

// Each thread gets at least 4096 pixels' worth of work, counting a row as at
// most 4096 pixels, and no more threads than the host has CPUs.
const ThreadCase kThreadCases[] = {
    {100, 30, 64, 1, 1},  // 3000 pixels
    {64, 63, 8, 1, 1},    // 4032 pixels, just under one thread's share
    {64, 64, 8, 1, 1},    // 4096 pixels: exactly one
    {4096, 4, 8, 4, 4},   // one row each
    {4096, 4, 2, 2, 2},   // two rows each, limited by the CPUs
    {4096, 4, 3, 3, 2},   // ceil(4 / 3) = 2 rows a thread, the third gets none
    {8192, 3, 16, 3, 3},  // a wide row counts as 4096 pixels
    {200, 100, 8, 4, 4},  // 20000 / 4096 = 4
};

TEST(ProcessorThreadsTest, AsksForThreadsByWorkAndSharesOutTheRows) {
    for (const ThreadCase& c : kThreadCases) {
        HostConfig config;
        config.cpuCount = c.cpus;
        ProbeHarness probe(config);
        ProbeSetup setup;
        setup.settings = buildSettings()[0].settings;
        probe.configure(setup);
        const OfxRectI bounds{0, 0, c.width, c.height};
        auto source = std::make_shared<ImageBuffer>(bounds);
        fillTestPattern(*source, 7);
        auto output = untouchedImage(bounds);
        probe.setImages(source, output);
        ASSERT_EQ(probe.render(bounds), kOfxStatOK);

        const auto runs = probe.host().threadRuns();
        if (c.threads == 1) {
            EXPECT_TRUE(runs.empty()) << c.width << "x" << c.height << " must run on the render's thread";
        } else {
            ASSERT_EQ(runs.size(), 1u) << c.width << "x" << c.height;
            EXPECT_EQ(runs[0].requested, c.threads) << c.width << "x" << c.height << " on " << c.cpus;
        }
        const ProbeReport r = probe.report();
        EXPECT_EQ(r.slices, c.slices) << c.width << "x" << c.height << " on " << c.cpus;
        EXPECT_EQ(r.sliceRows, c.height) << "every row exactly once";
        int written = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) written += !sameBits(output->pixel(x, y), kUntouched);
        EXPECT_EQ(written, c.width * c.height);
        EXPECT_TRUE(probe.host().misuses().empty()) << probe.host().misuseReport();
    }
}

// Rows graded before the host says stop stay; the rest are never written.
TEST(ProcessorAbortTest, AnAbortBetweenRowsLeavesTheRemainingRowsUnwritten) {
    for (int rowsBeforeAbort : {0, 1, 4, 9}) {
        ProbeHarness probe;
        ProbeSetup setup;
        setup.settings = buildSettings()[2].settings;
        probe.configure(setup);
        const OfxRectI bounds{0, 0, 40, 10};  // 400 pixels: one thread, rows in order
        auto source = std::make_shared<ImageBuffer>(bounds);
        fillTestPattern(*source, 9);
        auto output = untouchedImage(bounds);
        probe.setImages(source, output);
        probe.instance().abortAfterQueries(rowsBeforeAbort);
        ASSERT_EQ(probe.render(bounds), kOfxStatOK) << "an abort is not a failure";
        EXPECT_EQ(probe.instance().abortQueries(), rowsBeforeAbort + 1) << "one query per row, then stop";
        for (int y = 0; y < bounds.y2; ++y) {
            int written = 0;
            for (int x = 0; x < bounds.x2; ++x) written += !sameBits(output->pixel(x, y), kUntouched);
            EXPECT_EQ(written, y < rowsBeforeAbort ? bounds.x2 : 0)
                << "row " << y << " with " << rowsBeforeAbort << " rows before the abort";
        }
    }
}

TEST(ProcessorAbortTest, EverySliceStopsWhenTheHostAbortsFromTheStart) {
    HostConfig config;
    config.cpuCount = 4;
    ProbeHarness probe(config);
    ProbeSetup setup;
    setup.settings = buildSettings()[0].settings;
    probe.configure(setup);
    const OfxRectI bounds{0, 0, 4096, 8};
    auto source = std::make_shared<ImageBuffer>(bounds);
    fillTestPattern(*source, 1);
    auto output = untouchedImage(bounds);
    probe.setImages(source, output);
    probe.instance().setAbort(true);
    ASSERT_EQ(probe.render(bounds), kOfxStatOK);
    EXPECT_EQ(probe.report().slices, 4);
    EXPECT_EQ(probe.instance().abortQueries(), 4) << "each slice asks once and stops";
    int written = 0;
    for (int y = 0; y < bounds.y2; ++y)
        for (int x = 0; x < bounds.x2; ++x) written += !sameBits(output->pixel(x, y), kUntouched);
    EXPECT_EQ(written, 0);
}

}  // namespace
}  // namespace varnel::test
