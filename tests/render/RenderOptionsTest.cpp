// corva-render end to end: options settled before anything is read, the
// input's colour tag as image tools read it, where warnings go, threads and
// the steps it prints.
#include "tests/render/RenderCliFixture.h"
#include "tools/render/FileColourTag.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

namespace varnel::render {
namespace {

const std::string kGrade = " --bundle CorvaHueNimba --set twistHigh=40 --set fanHigh=30";
const std::string kAuto = " --set 'inputSpace=Auto (Host Tag)'";
constexpr const char* kBypassWarning = "warning   the output is the input ungraded";
constexpr const char* kUnknownTag = "(no colour tag the plug-in knows)";

using Xy = std::array<float, 8>;

// Primaries as other tools write them, to four decimals: red, green, blue, white.
const Xy kRec709 = {0.64f, 0.33f, 0.30f, 0.60f, 0.15f, 0.06f, 0.3127f, 0.3290f};
const Xy kAp1 = {0.713f, 0.293f, 0.165f, 0.830f, 0.128f, 0.044f, 0.3217f, 0.3377f};
const Xy kRec2020 = {0.708f, 0.292f, 0.170f, 0.797f, 0.131f, 0.046f, 0.3127f, 0.3290f};
const Xy kAp0 = {0.7347f, 0.2653f, 0.0f, 1.0f, 0.0001f, -0.077f, 0.3217f, 0.3377f};
const Xy kP3D65 = {0.680f, 0.320f, 0.265f, 0.690f, 0.150f, 0.060f, 0.3127f, 0.3290f};

// A 4x4 half-float RGB EXR, with those chromaticities when given.
void writeExr(const std::string& path, const Xy* chromaticities) {
    auto out = OIIO::ImageOutput::create(path);
    ASSERT_TRUE(out) << path;
    OIIO::ImageSpec layout(4, 4, 3, OIIO::TypeDesc::HALF);
    if (chromaticities)
        layout.attribute("chromaticities", OIIO::TypeDesc(OIIO::TypeDesc::FLOAT, 8), chromaticities->data());
    std::vector<float> pixels(16 * 3, 0.25f);
    for (std::size_t i = 0; i < 16; ++i) pixels[i * 3 + 1] = 0.05f * static_cast<float>(i);
    ASSERT_TRUE(out->open(path, layout)) << out->geterror();
    ASSERT_TRUE(out->write_image(OIIO::TypeDesc::FLOAT, pixels.data())) << out->geterror();
    ASSERT_TRUE(out->close());
}

// Every refused command line ends with exit 2 and a message naming the
// option, before anything is written: no --output, no --before.
TEST_F(RenderCliTest, RefusedOptionsWriteNothing) {
    writeTestImage(file("in.exr"), {"R", "G", "B"});
    const std::vector<std::string> before = filesMade();
    struct Case {
        std::string name, arguments, message;
    };
    const std::string in = " --input " + file("in.exr");
    const std::string targets = " --output " + file("out.exr") + " --before " + file("before.exr");
    std::vector<Case> cases = {
        {"empty input", "--bundle CorvaNimba --input ''" + targets, "--input needs a path, not an empty one"},
        {"empty before", "--bundle CorvaNimba --output " + file("out.exr") + " --before ''",
         "--before needs a path, not an empty one"},
        {"empty output", "--bundle CorvaNimba --before " + file("before.exr") + " --output ''",
         "--output needs a path, not an empty one"},
        {"empty bundle", "--bundle ''" + targets, "--bundle needs a path, not an empty one"},
        // Refused before the output is in place, so --before is not written either.
        {"compression the output's format lacks",
         "--bundle CorvaNimba" + in + " --compression piz --output " + file("out.tif") + " --before " +
             file("before.exr"),
         "piz"},
    };
    struct Repeat {
        std::string option, first, second;
    };
    const Repeat repeats[] = {
        {"--bundle", "CorvaNimba", "CorvaHueNimba"},
        {"--input", file("in.exr"), file("in.exr")},
        {"--output", file("out.exr"), file("other.exr")},
        {"--before", file("before.exr"), file("before2.exr")},
        {"--colourspace", "sRGB", "ACEScg"},
        {"--format", "half", "float"},
        {"--compression", "zip", "zip"},
        {"--threads", "2", "3"},
        {"--chart-size", "8x8", "16x16"},
    };
    for (const Repeat& r : repeats) {
        const std::string bundle = r.option == "--bundle" ? "" : "--bundle CorvaNimba ";
        cases.push_back({r.option + " twice",
                         bundle + r.option + " " + r.first + " " + r.option + " " + r.second + targets,
                         r.option + " is given twice; give it once"});
    }
    for (const Case& c : cases) {
        const RunResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.name << ": " << result.output;
        EXPECT_TRUE(contains(result.err, c.message)) << c.name << ": " << result.output;
        EXPECT_EQ(filesMade(), before) << c.name << ": " << result.output;
        for (const std::string& name : filesMade())
            if (name != "in.exr") fs::remove(file(name));
    }
}

// An EXR's chromaticities decide its primaries: those of a working space of
// the plug-in tag the clip with it, so "Auto (Host Tag)" grades and the hint
// names it; any others give no tag at all, say so, and the grade is
// bypassed with a warning on stderr.
TEST_F(RenderCliTest, ChromaticitiesDecideTheInputTag) {
    struct Case {
        const char* name;
        const Xy* chromaticities;
        std::string inputText;  // as the input line says it
        std::string hintLabel;  // what the mismatch hint suggests; empty: no hint
    };
    const Case cases[] = {
        {"no chromaticities", nullptr, "tagged lin_rec709_srgb", "Linear Rec.709"},
        {"Rec.709", &kRec709, "tagged lin_rec709_srgb", "Linear Rec.709"},
        {"ACES AP1", &kAp1, "tagged ACEScg", "ACEScg"},
        {"Rec.2020", &kRec2020, "tagged lin_rec2020", "Linear Rec.2020"},
        {"ACES AP0", &kAp0, std::string("Linear with ACES AP0 primaries ") + kUnknownTag, ""},
        {"linear P3-D65", &kP3D65, std::string("Linear with P3-D65 primaries ") + kUnknownTag, ""},
    };
    for (const Case& c : cases) {
        writeExr(file("in.exr"), c.chromaticities);
        const bool known = !c.hintLabel.empty();
        const RunResult automatic = run("--input " + file("in.exr") + kGrade + kAuto + " --output " + file("out.exr"));
        ASSERT_EQ(automatic.exitCode, 0) << c.name << ": " << automatic.output;
        EXPECT_TRUE(contains(automatic.out, "input     " + file("in.exr") + ", 4x4, half, " + c.inputText + ", opaque"))
            << c.name << ": " << automatic.output;
        EXPECT_EQ(contains(automatic.out, "rec709"), c.inputText.find("rec709") != std::string::npos)
            << c.name << ": never Rec.709 for other primaries: " << automatic.output;
        EXPECT_EQ(maxDifference(pixelsOf(file("in.exr")), pixelsOf(file("out.exr"))) > 0.0f, known) << c.name;
        EXPECT_EQ(contains(automatic.err, kBypassWarning), !known) << c.name << ": " << automatic.output;
        EXPECT_FALSE(contains(automatic.out, kBypassWarning)) << c.name;

        const RunResult chosen =
            run("--input " + file("in.exr") + kGrade + " --set inputSpace=sRGB --output " + file("out.exr"));
        ASSERT_EQ(chosen.exitCode, 0) << c.name << ": " << chosen.output;
        EXPECT_EQ(contains(chosen.out, "mismatch  "), known) << c.name << ": " << chosen.output;
        if (known) {
            EXPECT_TRUE(contains(chosen.out, "--set 'inputSpace=" + c.hintLabel + "' matches the input"))
                << c.name << ": " << chosen.output;
        }
    }
}

// A file whose name says its encoding and whose chromaticities say its
// primaries: the working space with both, or none.
TEST(FileColourTag, EncodingFromTheNamePrimariesFromTheChromaticities) {
    struct Case {
        const char* oiioName;
        const Xy* chromaticities;
        std::string ofxName, text;
    };
    const Case cases[] = {
        {"sRGB", nullptr, "srgb_tx", "tagged srgb_tx"},
        {"sRGB", &kRec709, "srgb_tx", "tagged srgb_tx"},
        {"sRGB", &kP3D65, "displayp3_display", "tagged displayp3_display"},
        {"sRGB", &kAp1, "", std::string("sRGB with ACES AP1 primaries ") + kUnknownTag},
        {"GammaCorrected2.4", &kRec2020, "rec1886_rec2020_display", "tagged rec1886_rec2020_display"},
        {"Linear", &kAp1, "ACEScg", "tagged ACEScg"},
        {"Linear", &kP3D65, "", std::string("Linear with P3-D65 primaries ") + kUnknownTag},
        {"KodakLog", &kRec709, "KodakLog", std::string("tagged KodakLog ") + kUnknownTag},
        {"", &kRec709, "", "no colour tag"},
    };
    for (const Case& c : cases) {
        OIIO::ImageSpec layout(4, 4, 3, OIIO::TypeDesc::HALF);
        if (*c.oiioName) layout.attribute("oiio:ColorSpace", c.oiioName);
        if (c.chromaticities)
            layout.attribute("chromaticities", OIIO::TypeDesc(OIIO::TypeDesc::FLOAT, 8), c.chromaticities->data());
        const FileColourTag tag = fileColourTag(layout);
        EXPECT_EQ(tag.ofxName, c.ofxName) << c.oiioName;
        EXPECT_EQ(tag.text, c.text) << c.oiioName;
    }
}

// Values written in an encoding the output's file format does not hold warn
// on stderr, both ways; formats that hold any encoding do not.
TEST_F(RenderCliTest, EncodingUnfitForTheFormatWarns) {
    writeTestImage(file("display.png"), {"R", "G", "B"}, OIIO::TypeDesc::UINT8);  // OpenImageIO: sRGB
    writeTestImage(file("scene.exr"), {"R", "G", "B"}, OIIO::TypeDesc::HALF);     // OpenImageIO: Linear
    struct Case {
        std::string input, output, warning;  // warning: empty for none
    };
    const std::string notLinear = "' is a scene-linear format, but its values are not linear (srgb_tx)";
    const Case cases[] = {
        {"display.png", "out.exr", notLinear},
        {"display.png", "out.hdr", notLinear},
        {"display.png", "out.tif", ""},
        {"display.png", "out.png", ""},
        {"scene.exr", "out.exr", ""},
        {"scene.exr", "out.png", "' is a display format, but its values are linear (lin_rec709_srgb)"},
    };
    for (const Case& c : cases) {
        const RunResult result = run("--bundle CorvaNimba --input " + file(c.input) + " --output " + file(c.output));
        ASSERT_EQ(result.exitCode, 0) << c.input << " to " << c.output << ": " << result.output;
        EXPECT_EQ(contains(result.err, "warning   '" + file(c.output) + c.warning), !c.warning.empty())
            << c.input << " to " << c.output << ": " << result.output;
        EXPECT_FALSE(contains(result.out, "warning")) << c.input << " to " << c.output << ": " << result.output;
    }
}

// Under an affinity of one CPU the default is one thread, whatever the machine has.
TEST_F(RenderCliTest, DefaultThreadsFollowTheAffinity) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    int first = 0;
    while (!CPU_ISSET(first, &allowed)) ++first;
    const pid_t child = start("--bundle CorvaNimba --chart-size 64x32 --output " + file("out.exr"), [first] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (sched_setaffinity(0, sizeof(one), &one) != 0) _exit(126);
    });
    ASSERT_GE(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const RunResult result = resultOf(status);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(contains(result.out, "rendered  on up to 1 threads in ")) << result.output;
}

// Each step is printed as it starts, in the order the run takes them, and
// the report of each follows it.
TEST_F(RenderCliTest, StepsArePrintedInOrder) {
    writeTestImage(file("in.exr"), {"R", "G", "B"});
    struct Case {
        std::string arguments;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"--input " + file("in.exr") + kGrade + " --before " + file("before.tif") + " --output " + file("out.tif"),
         {"plug-in   ", "reading   '" + file("in.exr") + "'\n", "input     " + file("in.exr"), "set       ",
          "rendering 4x4\n", "rendered  ", "status    ", "output    " + file("out.tif"),
          "before    " + file("before.tif")}},
        {"--chart-size 16x8" + kGrade + " --output " + file("out.tif"),
         {"plug-in   ", "reading   built-in chart\n", "input     built-in chart", "rendering 16x8\n", "rendered  ",
          "output    " + file("out.tif")}},
    };
    for (const Case& c : cases) {
        const RunResult result = run(c.arguments);
        ASSERT_EQ(result.exitCode, 0) << result.output;
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            const std::size_t found = result.out.find(line, at);
            EXPECT_NE(found, std::string::npos) << "'" << line << "' after the lines before it:\n" << result.out;
            if (found != std::string::npos) at = found + line.size();
        }
    }
}

// A run killed while it writes has already shown the steps before the
// write: each line reaches the log as it is printed. (A TIFF of the sRGB
// chart gets no warning, whose stderr line would flush stdout anyway.)
TEST_F(RenderCliTest, AKilledRunShowsHowFarItGot) {
    int status = 0;
    ASSERT_TRUE(
        killWhileWriting("--bundle CorvaNimba --chart-size 4096x2304 --output " + file("out.tif"), SIGTERM, status))
        << "the renderer ended before its write could be interrupted: " << log();
    ASSERT_TRUE(WIFSIGNALED(status)) << log();
    for (const char* line : {"reading   built-in chart\n", "rendering 4096x2304\n", "rendered  on up to "})
        EXPECT_TRUE(contains(text(kOutLog), line)) << line << " before the kill:\n" << log();
}

}  // namespace
}  // namespace varnel::render
