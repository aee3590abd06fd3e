/*
 * Renders the fake plug-in's grade through an Instance. The tests bind padded gradient images to
 * the Source and Output clips, render a window, and compare each output pixel with the source
 * scaled by the gain. They also check what the host records along the way: thread runs, image
 * fetches and their release, live allocations and mutexes, misuses, and the messages the fake
 * sends back. Other tests cover top-down rows, missing clips, images bound to one time, aborts,
 * render arguments at each API level, the output colourspace reply, clip preferences, and clip
 * colourspace and premultiplication.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "host/Clip.h"
#include "host/Param.h"
#include "tests/host/FakeSession.h"

namespace varnel::host::test {
namespace {

// Pixel (x, y) is (0.1x, 0.1y, 0.5, 0.8), so (3, 2) holds (0.3, 0.2, 0.5, 0.8). The 12 padding
// bytes per row make any code that assumes tightly packed rows read the wrong pixels.
std::shared_ptr<ImageBuffer> gradient(OfxRectI bounds, bool topDown = false) {
    ImageBuffer::Layout layout;
    layout.bounds = bounds;
    layout.topDown = topDown;
    layout.rowPaddingBytes = 12;
    auto image = std::make_shared<ImageBuffer>(layout);
    for (int y = bounds.y1; y < bounds.y2; ++y)
        for (int x = bounds.x1; x < bounds.x2; ++x) image->setPixel(x, y, {0.1f * x, 0.1f * y, 0.5f, 0.8f});
    return image;
}

// The base session is built first, so create() can run in the initialiser. The instance is kept as
// a reference into the session.
struct RenderSession : FakeSession {
    explicit RenderSession(HostConfig config = {}, InstanceSetup setup = {})
        : FakeSession(std::move(config)), instance(create(setup)) {}
    Instance& instance;
};

// The fake's grade: colour times gain, alpha kept, nothing outside the window.
void expectGraded(const ImageBuffer& out, const ImageBuffer& in, OfxRectI window, float gain) {
    // The loop covers the whole output bounds, so any pixel outside the window must still be all
    // zero.
    for (int y = out.bounds().y1; y < out.bounds().y2; ++y) {
        for (int x = out.bounds().x1; x < out.bounds().x2; ++x) {
            const bool inside = x >= window.x1 && x < window.x2 && y >= window.y1 && y < window.y2;
            const std::array<float, 4> p = out.pixel(x, y);
            const std::array<float, 4> s = in.pixel(x, y);
            const std::array<float, 4> expected =
                inside ? std::array<float, 4>{s[0] * gain, s[1] * gain, s[2] * gain, s[3]} : std::array<float, 4>{};
            for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(p[c], expected[c]) << x << "," << y << " channel " << c;
        }
    }
}

// Gain 2 with 3 threads, over a 6 by 4 window inside 8 by 6 bounds, so the rim of the output must
// stay untouched.
TEST(RenderTest, RendersTheWindowOnRealThreads) {
    InstanceSetup setup;
    setup.values["gain"] = 2.0;
    setup.values["threads"] = 3;
    RenderSession s({}, setup);
    const OfxRectI bounds{0, 0, 8, 6};
    auto source = gradient(bounds);
    auto output = std::make_shared<ImageBuffer>(bounds);
    s.instance.setClipImage("Source", source);
    s.instance.setClipImage("Output", output);
    RenderArgs args;
    args.window = {1, 1, 7, 5};
    ASSERT_EQ(s.instance.render(args), kOfxStatOK);
    expectGraded(*output, *source, args.window, 2.0f);

    // One multithread call is expected: 3 threads requested, 3 distinct threads, none of them the
    // caller's. After sorting, the indices are exactly 0, 1 and 2.
    const std::vector<ThreadRun> runs = s.host.threadRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].requested, 3u);
    EXPECT_EQ(runs[0].distinctThreads, 3u);
    EXPECT_FALSE(runs[0].ranOnCallingThread);
    std::vector<unsigned> indices = runs[0].indices;
    std::sort(indices.begin(), indices.end());
    EXPECT_EQ(indices, (std::vector<unsigned>{0, 1, 2}));
    // The fake reports the rows it wrote; the window height is 5 - 1 = 4.
    EXPECT_EQ(s.messageTexts("fake.rows"), (std::vector<std::string>{"rows=4"}));
    EXPECT_TRUE(s.messageTexts("fake.threads").empty());  // each worker saw its own index

    // Output is fetched before Source. Both fetches are served and released within the render
    // action.
    const std::vector<ImageFetch> fetches = s.instance.imageFetches();
    ASSERT_EQ(fetches.size(), 2u);
    EXPECT_EQ(fetches[0].clip, "Output");
    EXPECT_EQ(fetches[1].clip, "Source");
    for (const ImageFetch& f : fetches) {
        EXPECT_TRUE(f.served);
        EXPECT_TRUE(f.released);
        EXPECT_EQ(f.action, kOfxImageEffectActionRender);
    }
    // Nothing the render took stays alive afterwards.
    EXPECT_EQ(s.instance.liveImageCount(), 0);
    EXPECT_EQ(s.host.liveAllocations(), 0u);
    EXPECT_EQ(s.host.liveMutexes(), 0u);
    EXPECT_TRUE(s.host.misuses().empty()) << s.host.misuseReport();
}

// Bounds start at x = -3 and y = 2, so the addressing must handle a negative left edge as well as
// rows stored top-down.
TEST(RenderTest, ImagesWithRowsStoredTopDownAreAddressedThroughNegativeRowBytes) {
    RenderSession s;
    const OfxRectI bounds{-3, 2, 4, 7};
    auto source = gradient(bounds, true);
    // Layout fields: bounds, RGBA, float depth, no row padding, and rows top-down.
    auto output =
        std::make_shared<ImageBuffer>(ImageBuffer::Layout{bounds, kOfxImageComponentRGBA, kOfxBitDepthFloat, 0, true});
    ASSERT_LT(output->rowBytes(), 0);
    s.instance.setClipImage("Source", source);
    s.instance.setClipImage("Output", output);
    RenderArgs args;
    args.window = bounds;
    ASSERT_EQ(s.instance.render(args), kOfxStatOK);
    // No gain is set up here, and the test expects a factor of 1.0.
    expectGraded(*output, *source, bounds, 1.0f);
}

// Without a Source image, the pixels inside the window become transparent black and the rest keep
// the fill of 9.
TEST(RenderTest, AMissingSourceGivesTransparentBlackAndAMissingOutputFails) {
    RenderSession s;
    auto output = std::make_shared<ImageBuffer>(OfxRectI{0, 0, 4, 4});
    output->fill({9, 9, 9, 9});
    s.instance.setClipImage("Output", output);
    RenderArgs args;
    args.window = {0, 0, 2, 4};
    ASSERT_EQ(s.instance.render(args), kOfxStatOK);
    // (1, 3) lies inside the window, where x < 2; (2, 3) lies just outside it.
    EXPECT_EQ(output->pixel(1, 3), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(output->pixel(2, 3), (std::array<float, 4>{9, 9, 9, 9}));
    // Index 1 is the Source fetch, since Output is fetched first; it was asked for but not served.
    EXPECT_FALSE(s.instance.imageFetches()[1].served);

    // With no Output image the render fails, and this is not counted as plug-in misuse.
    s.instance.clip("Output").clearImages();
    EXPECT_EQ(s.instance.render(args), kOfxStatFailed);
    EXPECT_TRUE(s.host.misuses().empty()) << s.host.misuseReport();
}

// At time 3 the image bound to that time is used. At time 4 only the image for every time applies.
TEST(RenderTest, AnImageSetForATimeWinsOverTheImageForEveryTime) {
    RenderSession s;
    auto always = std::make_shared<ImageBuffer>(OfxRectI{0, 0, 1, 1});
    auto atThree = std::make_shared<ImageBuffer>(OfxRectI{0, 0, 1, 1});
    always->fill({0.25f, 0.25f, 0.25f, 1});
    atThree->fill({0.75f, 0.75f, 0.75f, 1});
    auto output = std::make_shared<ImageBuffer>(OfxRectI{0, 0, 1, 1});
    s.instance.setClipImage("Source", always);
    s.instance.setClipImageAt("Source", 3.0, atThree);
    s.instance.setClipImage("Output", output);
    RenderArgs args;
    args.window = {0, 0, 1, 1};
    args.time = 3.0;
    ASSERT_EQ(s.instance.render(args), kOfxStatOK);
    EXPECT_FLOAT_EQ(output->pixel(0, 0)[0], 0.75f);
    args.time = 4.0;
    ASSERT_EQ(s.instance.render(args), kOfxStatOK);
    EXPECT_FLOAT_EQ(output->pixel(0, 0)[0], 0.25f);
}

// With one thread, rows run in order. The abort answer is false for three queries, so rows 0 to 2
// are written and row 3 onward stays zero.
TEST(RenderTest, AnAbortAnsweredBetweenRowsLeavesTheRestUnwritten) {
    InstanceSetup setup;
    setup.values["threads"] = 1;
    RenderSession s({}, setup);
    auto source = gradient({0, 0, 2, 10});
    auto output = std::make_shared<ImageBuffer>(OfxRectI{0, 0, 2, 10});
    s.instance.setClipImage("Source", source);
    s.instance.setClipImage("Output", output);
    s.instance.abortAfterQueries(3);
    RenderArgs args;
    args.window = {0, 0, 2, 10};
    ASSERT_EQ(s.instance.render(args), kOfxStatOK);
    EXPECT_EQ(s.instance.abortQueries(), 4);  // three rows, then the answer that stops
    EXPECT_EQ(s.messageTexts("fake.rows"), (std::vector<std::string>{"rows=3"}));
    // Row 2 was written, so its green channel equals the source's.
    EXPECT_FLOAT_EQ(output->pixel(1, 2)[1], source->pixel(1, 2)[1]);
    EXPECT_EQ(output->pixel(1, 3), (std::array<float, 4>{0, 0, 0, 0}));

    // When abort is set before the render, the first query stops it, and the output keeps its
    // fill.
    s.instance.setAbort(true);
    output->fill({9, 9, 9, 9});
    ASSERT_EQ(s.instance.render(args), kOfxStatOK);
    EXPECT_EQ(output->pixel(0, 0), (std::array<float, 4>{9, 9, 9, 9}));
}

// Builds the text the fake is expected to send under "fake.render": -1 when no CUDA flag was
// passed, the stream pointer as %p, and the render scale.
std::string renderReport(int cuda, void* stream, double scale) {
    char text[128];
    std::snprintf(text, sizeof text, "cuda=%d stream=%p scale=%g", cuda, stream, scale);
    return text;
}

TEST(RenderTest, RenderArgumentsReachThePlugin) {
    // A static int gives a fixed, non-null address to pass as the CUDA stream.
    static int stream;
    struct Case {
        ApiLevel level;
        std::optional<bool> cuda;
        void* stream;
        double scale;
        std::string seen;
    };
    // An unset CUDA flag is expected to show as -1. The last row passes CUDA and a stream to a 1.4
    // host and expects the plug-in to see -1 and a null stream.
    const std::vector<Case> cases = {
        {ApiLevel::Ofx15, std::nullopt, nullptr, 1.0, renderReport(-1, nullptr, 1.0)},
        {ApiLevel::Ofx15, true, &stream, 0.5, renderReport(1, &stream, 0.5)},
        {ApiLevel::Ofx15, false, nullptr, 1.0, renderReport(0, nullptr, 1.0)},
        {ApiLevel::Ofx14, true, &stream, 1.0, renderReport(-1, nullptr, 1.0)},  // a 1.4 host sends neither
    };
    for (const Case& c : cases) {
        HostConfig config;
        config.apiLevel = c.level;
        RenderSession s(config);
        s.instance.setClipImage("Output", std::make_shared<ImageBuffer>(OfxRectI{0, 0, 2, 2}));
        RenderArgs args;
        args.window = {0, 0, 2, 2};
        args.cudaEnabled = c.cuda;
        args.cudaStream = c.stream;
        args.renderScale = {c.scale, c.scale};
        ASSERT_EQ(s.instance.render(args), kOfxStatOK);
        EXPECT_EQ(s.messageTexts("fake.render"), (std::vector<std::string>{c.seen}));
        EXPECT_TRUE(s.host.misuses().empty()) << s.host.misuseReport();
    }
}

// The first preferred name is the answer. An empty list or no list gives "OfxColourspace_Source",
// and asking a 1.4 host throws logic_error.
TEST(RenderTest, TheOutputColourspaceAnswerComesFromThePreferredList) {
    RenderSession s;
    const OutputColourspace preferred = s.instance.getOutputColourspace(std::vector<std::string>{"ACEScg", "srgb_tx"});
    EXPECT_EQ(preferred.status, kOfxStatOK);
    EXPECT_EQ(preferred.colourspace, "ACEScg");
    EXPECT_EQ(s.instance.getOutputColourspace(std::vector<std::string>{}).colourspace, "OfxColourspace_Source");
    EXPECT_EQ(s.instance.getOutputColourspace(std::nullopt).colourspace, "OfxColourspace_Source");

    HostConfig old;
    old.apiLevel = ApiLevel::Ofx14;
    RenderSession s14(old);
    EXPECT_THROW(s14.instance.getOutputColourspace(std::nullopt), std::logic_error);
}

// Each key joins a preference property name and a clip name with "_"; pixel aspect is given as the
// text "1".
TEST(RenderTest, ClipPreferencesOfferEveryClip) {
    RenderSession s;
    const ClipPreferences prefs = s.instance.getClipPreferences();
    EXPECT_EQ(prefs.status, kOfxStatReplyDefault);  // the fake keeps the host's choices
    EXPECT_EQ(prefs.values.at("OfxImageClipPropComponents_Source"), kOfxImageComponentRGBA);
    EXPECT_EQ(prefs.values.at("OfxImageClipPropDepth_Output"), kOfxBitDepthFloat);
    EXPECT_EQ(prefs.values.at("OfxImageClipPropPAR_Output"), "1");
}

// The colourspace property exists only on a clip that was given one. Setting nullopt removes it
// again.
TEST(RenderTest, TheClipColourTagIsAPropertyOnlyWhenSet) {
    InstanceSetup setup;
    setup.clipColourspaces["Source"] = "ACEScct";
    RenderSession s({}, setup);
    EXPECT_EQ(s.instance.clip("Source").properties().getString(kOfxImageClipPropColourspace), "ACEScct");
    EXPECT_FALSE(s.instance.clip("Output").properties().has(kOfxImageClipPropColourspace));
    s.instance.setClipColourspace("Source", std::nullopt);
    EXPECT_FALSE(s.instance.clip("Source").properties().has(kOfxImageClipPropColourspace));
}

// Restored before create-instance, as a host knows its footage; a clip not
// named keeps the default.
TEST(RenderTest, TheClipPremultiplicationIsTheOneSet) {
    // Only Source is named in the setup, so Output is expected to stay unpremultiplied.
    InstanceSetup setup;
    setup.clipPremultiplications["Source"] = kOfxImagePreMultiplied;
    RenderSession s({}, setup);
    EXPECT_EQ(s.instance.clip("Source").properties().getString(kOfxImageEffectPropPreMultiplication),
              kOfxImagePreMultiplied);
    EXPECT_EQ(s.instance.clip("Output").properties().getString(kOfxImageEffectPropPreMultiplication),
              kOfxImageUnPreMultiplied);
}

}  // namespace
}  // namespace varnel::host::test
