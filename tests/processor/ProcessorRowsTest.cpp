// The processor's CPU rows through the strict host: every pixel of the window
// graded with its alpha convention, transparent black where there is no
// source pixel, nothing outside the window, any row layout; with every row
// grader this CPU runs, each pixel's bits those of the same grader grading
// that pixel alone (a group of one lane), whatever its neighbours, the
// window's width or where a SIMD group ends.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/RowGrader.h"
#include "tests/processor/ProbeHarness.h"

namespace varnel::test {
namespace {

using varnel::host::ImageBuffer;
using Pixel = std::array<float, 4>;

const Pixel kTransparentBlack{0.0f, 0.0f, 0.0f, 0.0f};

bool inside(const OfxRectI& r, int x, int y) { return x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2; }

Pixel graded(const Pixel& p, const varnel::Parameters& settings, bool premultiplied, const varnel::RowGrader& grader) {
    const varnel::Rgba in{p[0], p[1], p[2], p[3]};
    varnel::Rgba out;
    grader.gradeRow(&in, &out, 1, settings, varnel::buildHueLayoutPlan(settings), premultiplied);
    return {out.r, out.g, out.b, out.a};
}

varnel::RowGrader scalarGrader() { return varnel::availableRowGraders().graders[0]; }

// What the render must leave in output: graded source pixels inside both
// the window and the source, transparent black elsewhere in the window, the
// untouched marker outside it. Returns how many pixels differ, and the first.
struct Mismatch {
    int count = 0;
    std::string first;
};

Mismatch compare(const ImageBuffer& output, const ImageBuffer* source, const OfxRectI& window,
                 const varnel::Parameters& settings, bool premultiplied, const varnel::RowGrader& grader) {
    Mismatch m;
    const OfxRectI b = output.bounds();
    for (int y = b.y1; y < b.y2; ++y) {
        for (int x = b.x1; x < b.x2; ++x) {
            Pixel expected = kUntouched;
            if (inside(window, x, y)) {
                expected = source && inside(source->bounds(), x, y)
                               ? graded(source->pixel(x, y), settings, premultiplied, grader)
                               : kTransparentBlack;
            }
            if (!sameBits(output.pixel(x, y), expected) && m.count++ == 0)
                m.first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return m;
}

struct RowsCase {
    std::string name;
    varnel::Parameters settings;
    bool premultiplied;
    varnel::RowGrader grader;
};

void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

std::vector<RowsCase> rowsCases() {
    std::vector<RowsCase> cases;
    const varnel::RowGraderList graders = varnel::availableRowGraders();
    for (int i = 0; i < graders.count; ++i) {
        const varnel::RowGrader& g = graders.graders[i];
        for (const BuildSettings& b : buildSettings()) {
            cases.push_back({std::string(b.name) + "Straight_" + g.name, b.settings, false, g});
            cases.push_back({std::string(b.name) + "Premultiplied_" + g.name, b.settings, true, g});
        }
    }
    return cases;
}

class ProcessorRowsTest : public testing::TestWithParam<RowsCase> {
protected:
    void SetUp() override {
        setup_.settings = GetParam().settings;
        setup_.premultiplied = GetParam().premultiplied;
        std::snprintf(setup_.rowGrader, sizeof setup_.rowGrader, "%s", GetParam().grader.name);
        probe_.configure(setup_);
    }
    void TearDown() override { EXPECT_TRUE(probe_.host().misuses().empty()) << probe_.host().misuseReport(); }

    ProbeHarness probe_;
    ProbeSetup setup_;
};

TEST_P(ProcessorRowsTest, GradesEveryWindowPixelAndNothingOutsideTheWindow) {
    const OfxRectI bounds{-5, -3, 35, 9};
    auto source = std::make_shared<ImageBuffer>(bounds);
    fillTestPattern(*source, 11);
    auto output = untouchedImage(bounds);
    probe_.setImages(source, output);
    const OfxRectI window{-2, -1, 30, 8};
    ASSERT_EQ(probe_.render(window), kOfxStatOK);
    const Mismatch m = compare(*output, source.get(), window, setup_.settings, setup_.premultiplied, GetParam().grader);
    EXPECT_EQ(m.count, 0) << "first at " << m.first;
    const ProbeReport r = probe_.report();
    EXPECT_EQ(r.status, kOfxStatOK);
    EXPECT_EQ(r.sliceRows, window.y2 - window.y1);
    EXPECT_EQ(r.cudaCalls, 0);
    EXPECT_TRUE(r.planBuilt);
}

TEST_P(ProcessorRowsTest, WithoutSourceTheWindowBecomesTransparentBlack) {
    const OfxRectI bounds{0, 0, 24, 10};
    auto output = untouchedImage(bounds);
    probe_.setImages(nullptr, output);
    const OfxRectI window{2, 1, 20, 9};
    ASSERT_EQ(probe_.render(window), kOfxStatOK);
    EXPECT_FALSE(probe_.report().hadSource);
    const Mismatch m = compare(*output, nullptr, window, setup_.settings, setup_.premultiplied, GetParam().grader);
    EXPECT_EQ(m.count, 0) << "first at " << m.first;
}

TEST_P(ProcessorRowsTest, OutsideASmallerSourceTheWindowBecomesTransparentBlack) {
    const OfxRectI bounds{0, 0, 30, 12};
    auto source = std::make_shared<ImageBuffer>(OfxRectI{4, 3, 19, 8});
    fillTestPattern(*source, 5);
    auto output = untouchedImage(bounds);
    probe_.setImages(source, output);
    ASSERT_EQ(probe_.render(bounds), kOfxStatOK);
    const Mismatch m = compare(*output, source.get(), bounds, setup_.settings, setup_.premultiplied, GetParam().grader);
    EXPECT_EQ(m.count, 0) << "first at " << m.first;
}

// Rows of 3 pixels, narrower than any SIMD group, in images no larger than
// the window: nothing past a row is read or written (the sanitizer build
// sees any access past the images).
TEST_P(ProcessorRowsTest, AWindowNarrowerThanASimdGroupTouchesOnlyItsPixels) {
    const OfxRectI bounds{0, 0, 3, 2};
    auto source = std::make_shared<ImageBuffer>(bounds);
    fillTestPattern(*source, 7);
    auto output = untouchedImage(bounds);
    probe_.setImages(source, output);
    ASSERT_EQ(probe_.render(bounds), kOfxStatOK);
    const Mismatch m = compare(*output, source.get(), bounds, setup_.settings, setup_.premultiplied, GetParam().grader);
    EXPECT_EQ(m.count, 0) << "first at " << m.first;
}

INSTANTIATE_TEST_SUITE_P(Builds, ProcessorRowsTest, testing::ValuesIn(rowsCases()),
                         [](const testing::TestParamInfo<RowsCase>& info) { return info.param.name; });

// Padded and top-down rows (negative row bytes), in either image.
TEST(ProcessorRowLayoutTest, AddressesPixelsThroughBoundsAndRowBytes) {
    struct Layout {
        int padding;
        bool topDown;
    };
    const Layout layouts[] = {{0, false}, {48, false}, {0, true}, {16, true}};
    const varnel::Parameters settings = buildSettings()[1].settings;
    for (const Layout& s : layouts) {
        for (const Layout& d : layouts) {
            ProbeHarness probe;
            ProbeSetup setup;
            setup.settings = settings;
            std::snprintf(setup.rowGrader, sizeof setup.rowGrader, "%s", scalarGrader().name);
            probe.configure(setup);
            ImageBuffer::Layout sourceLayout;
            sourceLayout.bounds = {-3, 2, 14, 11};
            sourceLayout.rowPaddingBytes = s.padding;
            sourceLayout.topDown = s.topDown;
            auto source = std::make_shared<ImageBuffer>(sourceLayout);
            fillTestPattern(*source, 3);
            ImageBuffer::Layout outputLayout = sourceLayout;
            outputLayout.bounds = {-5, 0, 16, 12};
            outputLayout.rowPaddingBytes = d.padding;
            outputLayout.topDown = d.topDown;
            auto output = std::make_shared<ImageBuffer>(outputLayout);
            output->fill(kUntouched);
            probe.setImages(source, output);
            ASSERT_EQ(probe.render(outputLayout.bounds), kOfxStatOK);
            const Mismatch m = compare(*output, source.get(), outputLayout.bounds, settings, false, scalarGrader());
            EXPECT_EQ(m.count, 0) << "source padding " << s.padding << (s.topDown ? " top-down" : "")
                                  << ", output padding " << d.padding << (d.topDown ? " top-down" : "") << ": first at "
                                  << m.first;
        }
    }
}

}  // namespace
}  // namespace varnel::test
