// corva-render end to end: what it writes and reports, and how it refuses bad input.
#include "tests/render/RenderCliFixture.h"
#include "tools/render/reading/TestChart.h"

#include <OpenImageIO/imageio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace varnel::render {
namespace {

// Appended after other arguments, it picks the CorvaHueNimba bundle and moves two of its
// parameters, so a run that carries it should differ from its input. twistHigh belongs only to
// that bundle (see the "parameter of another build" case), so the --bundle here must stay with the
// two --set options.
const std::string kGrade = " --bundle CorvaHueNimba --set twistHigh=40 --set fanHigh=30";
// run() hands the command line to /bin/sh, so the single quotes keep the choice label with its
// spaces and parentheses together as one --set argument.
const std::string kAuto = " --set 'inputSpace=Auto (Host Tag)'";

// The first run uses the bundle's defaults and writes the untouched chart with --before beside its
// output. Those two must match exactly. The second run, with kGrade, must differ from that same
// before.exr by more than 0.01.
TEST_F(RenderCliTest, DefaultsPassTheChartThroughAndAGradeChangesIt) {
    // inputSpace is pinned to sRGB so the defaults run does not depend on how the chart is tagged;
    // 96x64 is checked against the output's size below.
    const std::string chart = "--chart-size 96x64 --set inputSpace=sRGB";
    ASSERT_EQ(
        run("--bundle CorvaHueNimba " + chart + " --before " + file("before.exr") + " --output " + file("same.exr"))
            .exitCode,
        0);
    // Both images are read through readImageFile, so the comparison is over RGBA floats whatever
    // the file's own pixel format.
    const RgbaImage before = pixelsOf(file("before.exr"));
    const RgbaImage same = pixelsOf(file("same.exr"));
    ASSERT_EQ(same.width, 96);
    ASSERT_EQ(same.height, 64);
    // Exactly zero, not a tolerance: parameters left at their defaults must pass the chart through
    // unchanged.
    EXPECT_EQ(maxDifference(before, same), 0.0f);

    // No --before here: the graded output is compared with the first run's before.exr, which holds
    // only because the same chart options make the same chart on every run.
    const RunResult graded = run(chart + kGrade + " --output " + file("graded.exr"));
    ASSERT_EQ(graded.exitCode, 0) << graded.output;
    // The report echoes each setting as name = value, so a grade that went unapplied shows in the
    // output text as well as in the pixels.
    EXPECT_TRUE(contains(graded.output, "twistHigh = 40")) << graded.output;
    EXPECT_GT(maxDifference(before, pixelsOf(file("graded.exr"))), 0.01f);
}

// Each bundle gets its own output file, and failures are EXPECTs, so one bundle failing does not
// hide the others.
TEST_F(RenderCliTest, EveryBundleRendersTheChart) {
    for (const char* bundle : {"CorvaHueNimba", "CorvaNimba", "CorvaSpinNimba"}) {
        const std::string out = file(std::string(bundle) + ".png");
        const RunResult result =
            run(std::string("--bundle ") + bundle + " --chart-size 64x48 --set inputSpace=3 --output " + out);
        EXPECT_EQ(result.exitCode, 0) << bundle << ": " << result.output;
        // inputSpace=3 is given as an index; the report must name the choice by its label "sRGB",
        // not by the number.
        EXPECT_TRUE(contains(result.output, "inputSpace = \"sRGB\"")) << "the index's label: " << result.output;
        EXPECT_TRUE(fs::exists(out)) << bundle;
    }
}

// Rows as --set takes them: shortest decimals, on/off, texts quoted once, and the group.
TEST_F(RenderCliTest, ListsParametersAsTheyAreTyped) {
    // --list with no --output is accepted here, while --list with an --output is refused with exit
    // 2 in BadRequestsFailCleanly.
    const RunResult result = run("--bundle CorvaHueNimba --list");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Each row is matched only up to the group's opening quote, so the group names themselves are
    // not pinned. The Choice row is cut after the first option and index 1.
    for (const char* row : {"mix  Double  default 100  range 0 .. 100  \"Effect Amount (%)\"  in \"",
                            "hueLayout  Choice  default \"Single Hue Range\"  options 0 \"Single Hue Range\", 1",
                            "hueBand0Center  Double  default 29  range 0 .. 360  \"Red Center (deg)\"  in \"",
                            "preserveSkinTones  Boolean  default ", "inputStatus  String  read-only"})
        EXPECT_TRUE(contains(result.output, row)) << row << "\n" << result.output;
    // Four zeros in a row would appear only in a padded decimal such as 100.000000.
    EXPECT_FALSE(contains(result.output, "0000")) << "a number not in its shortest form";
    EXPECT_FALSE(contains(result.output, "\"\"")) << "a text quoted twice";
    EXPECT_FALSE(contains(result.output, "Boolean  default 0")) << "a switch not as on/off";
    // Any row with "Amount (%)" in it must carry a group, not just the one row for mix matched
    // above.
    std::istringstream rows(result.output);
    for (std::string row; std::getline(rows, row);) {
        if (contains(row, "Amount (%)")) {
            EXPECT_TRUE(contains(row, "  in \"")) << "no group: " << row;
        }
    }
}

// The Source clip carries the input's colour tag, so "Auto (Host Tag)"
// grades tagged files and passes an untagged one through; the report says
// what the plug-in made of it.
TEST_F(RenderCliTest, InputColourSpaceComesFromTheFileTag) {
    // The trailing notes give the colour space OpenImageIO reports for each file; the untagged
    // TIFF has none, which is the case "Auto (Host Tag)" bypasses.
    writeTestImage(file("display.png"), {"R", "G", "B"}, OIIO::TypeDesc::UINT8);    // OpenImageIO: sRGB
    writeTestImage(file("scene.exr"), {"R", "G", "B", "A"}, OIIO::TypeDesc::HALF);  // OpenImageIO: Linear
    writeTestImage(file("untagged.tif"), {"R", "G", "B"});
    struct Case {
        const char* name;
        std::string arguments;
        bool graded;
        std::vector<std::string> lines;
    };
    // The same status line is expected from every graded case that reads its space from a tag,
    // from --colourspace, or from the chart.
    const std::string matches = "status    Color Space Status: Output matches the selected input space.";
    // The whole warning, down to its newline, is matched, so both the tag it names and the --set
    // it suggests are fixed by this text.
    const std::string mismatch =
        "warning   the input is tagged lin_rec709_srgb but inputSpace is \"sRGB\"; --set 'inputSpace=Linear Rec.709' "
        "matches the input\n";
    // "graded" says whether the output must differ from --before. Only the untagged file under
    // Auto passes through unchanged. "choice other than the tag" has no expected lines; it is
    // there for the mismatch warning checked in the loop.
    const Case cases[] = {
        {"sRGB file", "--input " + file("display.png") + kAuto, true, {"tagged srgb_tx", matches}},
        {"linear file", "--input " + file("scene.exr") + kAuto, true, {"tagged lin_rec709_srgb", matches}},
        {"untagged file",
         "--input " + file("untagged.tif") + kAuto,
         false,
         {"no colour tag", "status    Choose Input Color Space: BYPASSED"}},
        {"tag given",
         "--input " + file("untagged.tif") + kAuto + " --colourspace ACEScg",
         true,
         {"tagged ACEScg", matches}},
        {"OpenImageIO name given",
         "--input " + file("untagged.tif") + kAuto + " --colourspace linear",
         true,
         {"tagged lin_rec709_srgb", matches}},
        {"choice other than the tag", "--input " + file("scene.exr") + " --set inputSpace=sRGB", true, {}},
        {"chart", "--chart-size 32x16" + kAuto, true, {"built-in chart, 32x16, float, tagged srgb_tx", matches}},
    };
    // Every case writes in.exr and out.exr, replacing the previous case's files, so each
    // comparison sees only its own run.
    for (const Case& c : cases) {
        const std::string input = file("in.exr"), output = file("out.exr");
        const RunResult result = run(c.arguments + kGrade + " --before " + input + " --output " + output);
        ASSERT_EQ(result.exitCode, 0) << c.name << ": " << result.output;
        for (const std::string& line : c.lines)
            EXPECT_TRUE(contains(result.output, line)) << c.name << ": " << result.output;
        // A warning on stderr, away from the status that says the output matches the chosen space.
        EXPECT_EQ(contains(result.err, mismatch), c.name == std::string("choice other than the tag"))
            << c.name << ": " << result.output;
        // Besides appearing on stderr for the one case, the mismatch text must never reach stdout,
        // whatever the case.
        EXPECT_FALSE(contains(result.out, "is tagged lin_rec709_srgb but")) << c.name << ": " << result.output;
        // The input compared is the --before image, so this checks what the plug-in did to the
        // pixels rather than any change from reading and writing the file.
        EXPECT_EQ(maxDifference(pixelsOf(input), pixelsOf(output)) > 0.0f, c.graded) << c.name;
    }
}

// The output keeps the input's pixel format unless --format says otherwise;
// a display format written from linear values says so.
TEST_F(RenderCliTest, OutputPixelFormat) {
    // The three inputs cover half, uint16 and uint8, so each kept format has a source that already
    // has it.
    writeTestImage(file("half.exr"), {"R", "G", "B", "A"}, OIIO::TypeDesc::HALF);
    writeTestImage(file("deep.tif"), {"R", "G", "B"}, OIIO::TypeDesc::UINT16);
    writeTestImage(file("plain.png"), {"R", "G", "B", "A"}, OIIO::TypeDesc::UINT8);
    struct Case {
        std::string input, options, output, format;
        bool linearWarning;
    };
    // Only the last case expects the linear warning: a half EXR written to PNG as uint8. deep.tif
    // narrowed to uint8 keeps its TIFF container and expects none.
    const Case cases[] = {
        {"half.exr", "", "out.exr", "half", false},
        {"deep.tif", "", "out.tif", "uint16", false},
        {"plain.png", "", "out.png", "uint8", false},
        {"half.exr", "--format float", "out.exr", "float", false},
        {"deep.tif", "--format uint8", "out.tif", "uint8", false},
        {"half.exr", "--format uint8", "out.png", "uint8", true},
    };
    for (const Case& c : cases) {
        const RunResult result =
            run("--bundle CorvaNimba --input " + file(c.input) + " " + c.options + " --output " + file(c.output));
        ASSERT_EQ(result.exitCode, 0) << c.input << ": " << result.output;
        EXPECT_EQ(pixelFormatOf(file(c.output)), c.format) << c.input << " " << c.options;
        EXPECT_EQ(contains(result.output, "its values are linear"), c.linearWarning)
            << c.input << ": " << result.output;
        // Removing the output stops a later case that names the same file from passing on a file a
        // failed run left behind.
        fs::remove(file(c.output));
    }
}

// A 4x4 RGB image of 16-bit samples of which the file keeps only `bits`.
void writeNarrowImage(const std::string& path, int bits) {
    // The buffer is uint16 in memory, but oiio:BitsPerSample asks the writer to keep fewer bits.
    // Every sample is 0.25, since only the format matters here.
    auto out = OIIO::ImageOutput::create(path);
    ASSERT_TRUE(out) << path;
    OIIO::ImageSpec layout(4, 4, 3, OIIO::TypeDesc::UINT16);
    layout.attribute("oiio:BitsPerSample", bits);
    const std::vector<float> pixels(16 * 3, 0.25f);
    ASSERT_TRUE(out->open(path, layout)) << out->geterror();
    ASSERT_TRUE(out->write_image(OIIO::TypeDesc::FLOAT, pixels.data())) << out->geterror();
    ASSERT_TRUE(out->close());
}

// Gives -1 when the file cannot be opened at all, which no outputBits value expects.
int bitsPerSampleOf(const std::string& path) {
    auto in = OIIO::ImageInput::open(path);
    return in ? in->spec().get_int_attribute("oiio:BitsPerSample") : -1;
}

// Samples narrower than their pixel format are named by their bits, as
// OpenImageIO's tools name them, on the input and output lines alike.
TEST_F(RenderCliTest, BitsPerSampleAreNamed) {
    // DPX at 10 bits and TIFF at 12 give two narrow inputs; the 16-bit TIFF is the case where bits
    // and pixel format agree.
    writeNarrowImage(file("ten.dpx"), 10);
    writeNarrowImage(file("twelve.tif"), 12);
    writeTestImage(file("sixteen.tif"), {"R", "G", "B"}, OIIO::TypeDesc::UINT16);
    struct Case {
        std::string input, options, output, inputFormat, outputFormat;
        int outputBits;
    };
    // The second case shows that --format uint16 replaces the narrow format: it is named uint16,
    // and the file is written with 16 bits.
    const Case cases[] = {
        {"ten.dpx", "", "out.dpx", "uint10", "uint10", 10},
        {"ten.dpx", "--format uint16", "out.dpx", "uint10", "uint16", 16},
        {"twelve.tif", "", "out.tif", "uint12", "uint12", 12},
        {"sixteen.tif", "", "out.tif", "uint16", "uint16", 16},
    };
    for (const Case& c : cases) {
        const RunResult result =
            run("--bundle CorvaNimba --input " + file(c.input) + " " + c.options + " --output " + file(c.output));
        ASSERT_EQ(result.exitCode, 0) << c.input << " " << c.options << ": " << result.output;
        // The input line must show the path, the 4x4 size, then the format and a comma. The output
        // line must end at the format with a newline, so no stray bit count may follow it.
        EXPECT_TRUE(contains(result.out, "input     " + file(c.input) + ", 4x4, " + c.inputFormat + ", "))
            << c.input << " " << c.options << ": " << result.output;
        EXPECT_TRUE(contains(result.out, "output    " + file(c.output) + ", " + c.outputFormat + "\n"))
            << c.input << " " << c.options << ": " << result.output;
        EXPECT_EQ(bitsPerSampleOf(file(c.output)), c.outputBits) << c.input << " " << c.options;
        fs::remove(file(c.output));
    }
}

// A signal that ends the program during the write (a closed log pipe, a
// library's abort, the out-of-memory killer's SIGKILL among them): nothing
// half-written is left, the existing output is untouched, and the program
// ends by that signal.
TEST_F(RenderCliTest, InterruptedWriteKeepsTheOldOutput) {
    // The list includes SIGKILL, which no handler can catch, so a leftover .partial file or a
    // damaged out.exr would show for that signal too.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGABRT, SIGUSR1, SIGKILL}) {
        // A fresh 4x4 out.exr before every signal lets a width of 4 afterwards prove the old
        // output survived; a finished render would be 4096 wide.
        writeTestImage(file("out.exr"), {"R", "G", "B", "A"});
        int status = 0;
        // A chart of this size keeps the write going long enough for killWhileWriting to catch it
        // between "writing" being logged and the write ending.
        const bool interrupted = killWhileWriting(
            "--bundle CorvaNimba --chart-size 4096x2304 --output " + file("out.exr"), signal, status, [] {
                const rlimit noCoreFile{0, 0};  // SIGQUIT and SIGABRT would dump one
                setrlimit(RLIMIT_CORE, &noCoreFile);
            });
        ASSERT_TRUE(interrupted) << "the renderer ended before its write could be interrupted: " << log();
        // The child must die by that very signal, not exit with a code of its own, so a caller
        // still sees what ended it.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": " << log();
        EXPECT_FALSE(partialFileLeft()) << signal;
        EXPECT_EQ(pixelsOf(file("out.exr")).width, 4) << signal;
    }
}

// A hangup the caller ignores (as nohup does) stays ignored: the write
// goes on and the output is written.
TEST_F(RenderCliTest, IgnoredHangupLetsTheWriteFinish) {
    // The 4x4 file left in place is what a write that never finished would leave behind.
    writeTestImage(file("out.exr"), {"R", "G", "B", "A"});
    int status = 0;
    // prepare runs in the forked child before exec, and a signal set to ignored stays ignored
    // across exec, so the renderer starts with SIGHUP already ignored.
    const bool hungUp = killWhileWriting("--bundle CorvaNimba --chart-size 4096x2304 --output " + file("out.exr"),
                                         SIGHUP, status, [] { signal(SIGHUP, SIG_IGN); });
    ASSERT_TRUE(hungUp) << "the renderer ended before its write could be interrupted: " << log();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    // A width of 4096 shows the new render replaced the 4x4 file.
    EXPECT_EQ(pixelsOf(file("out.exr")).width, 4096);
    EXPECT_FALSE(partialFileLeft());
}

// Each bad request ends with its exit code (2 for what the user asked that
// the renderer refuses, 1 for what failed) and a message naming the user's
// path, never a temporary one; the usage text follows only a usage error;
// no output file is left.
TEST_F(RenderCliTest, BadRequestsFailCleanly) {
    std::ofstream(file("notes.txt")) << "not an image";
    // Only a header: it declares 10^12 pixels with no data, so the size is refused before any
    // read. The quoted 59604.6 GiB is 10^12 × 64 bytes / 2^30.
    std::ofstream(file("huge.ppm")) << "P6\n1000000 1000000\n255\n";
    // Each of these channel layouts must be refused with exit 2, because it is not an RGB or RGBA
    // image.
    writeTestImage(file("two.exr"), {"R", "G"});
    writeTestImage(file("depth.exr"), {"R", "G", "B", "Z"});
    writeTestImage(file("xyz.exr"), {"X", "Y", "Z"});
    writeTestImage(file("grey.png"), {"Y"}, OIIO::TypeDesc::UINT8);
    writeTestImage(file("grey-alpha.png"), {"Y", "A"}, OIIO::TypeDesc::UINT8);
    // A folder whose name looks like an EXR, for the "output is a folder" case.
    fs::create_directories(file("folder.exr"));
    // The relative link names itself, so any path through loop/ keeps resolving back to it.
    fs::create_symlink("loop", file("loop"));
    struct Case {
        const char* name;
        std::string arguments;
        int exitCode;
        std::string message;
        bool usage;
    };
    // Most cases write to out.exr, so the loop can check that no such file appeared; the
    // compression case writes out.tif, which the loop checks too.
    const std::string out = " --output " + file("out.exr");
    const std::string nimba = "--bundle CorvaNimba ";
    // The "message" field is a substring of stdout plus stderr, and "usage" says whether the usage
    // text must follow. The "no bundle" and "bundles found" cases run the same command and check
    // two parts of its message.
    const Case cases[] = {
        {"unknown parameter", nimba + "--set noSuchThing=1" + out, 2, "no parameter named 'noSuchThing'", false},
        {"number expected", nimba + "--set mix=lots" + out, 2, "'mix' takes a decimal number", false},
        {"hexadecimal", nimba + "--set mix=0x10" + out, 2, "'mix' takes a decimal number, not '0x10'", false},
        {"outside the range", nimba + "--set mix=1000" + out, 2, "'mix' takes values from 0 to 100, not 1000", false},
        {"unknown choice", nimba + "--set hueLayout=Circle" + out, 2, "'hueLayout' is one of", false},
        {"switch expected", "--bundle CorvaHueNimba --set preserveSkinTones=maybe" + out, 2, "is a switch", false},
        {"status text", nimba + "--set inputStatus=fine" + out, 2, "'inputStatus' is a text the plug-in writes", false},
        {"information text", nimba + "--set pluginInfo=2.0" + out, 2, "'pluginInfo' is a text the plug-in writes",
         false},
        {"set twice", nimba + "--set mix=50 --set mix=60" + out, 2, "'mix' is set twice", false},
        {"unknown format", nimba + "--format double" + out, 2, "--format is one of float, half, uint16, uint8", false},
        {"bad thread count", nimba + "--threads 0x4" + out, 2, "--threads must be a whole number", false},
        {"chart size with input", nimba + "--chart-size 8x8 --input " + file("two.exr") + out, 2,
         "--chart-size sizes the built-in chart", true},
        {"list with output", nimba + "--list" + out, 2, "--list prints the parameters and renders nothing", true},
        {"unknown option", nimba + "--colour sRGB" + out, 2, "unknown argument '--colour'", true},
        {"missing output", "--bundle CorvaNimba", 2, "--output is required", true},
        {"unreadable input", nimba + "--input " + file("missing.exr") + out, 1, "cannot read '" + file("missing.exr"),
         false},
        {"input named as a folder", nimba + "--input " + file("notes.txt") + "/" + out, 1,
         "cannot read '" + file("notes.txt") + "/': Not a directory\n", false},
        {"not an image", nimba + "--input " + file("notes.txt") + out, 1, "cannot read '" + file("notes.txt"), false},
        {"two channels", nimba + "--input " + file("two.exr") + out, 2, "has the channels R, G; only images", false},
        {"greyscale", nimba + "--input " + file("grey.png") + out, 2, "has the channels Y; only images", false},
        {"grey and alpha", nimba + "--input " + file("grey-alpha.png") + out, 2, "has the channels Y, A;", false},
        {"depth channel", nimba + "--input " + file("depth.exr") + out, 2, "has the channels R, G, B, Z;", false},
        {"XYZ channels", nimba + "--input " + file("xyz.exr") + out, 2, "has the channels X, Y, Z;", false},
        {"frame too big", nimba + "--input " + file("huge.ppm") + out, 1,
         "'" + file("huge.ppm") + "' is 1000000 x 1000000 = 1000000000000 pixels; grading it needs 59604.6 GiB", false},
        {"missing folder", nimba + "--output " + file("no/such/dir/out.exr"), 2,
         "cannot write '" + file("no/such/dir/out.exr") + "': its folder '" + file("no/such/dir") +
             "': No such file or directory",
         false},
        {"input through a loop of links", nimba + "--input " + file("loop/in.exr") + out, 2,
         "cannot read '" + file("loop/in.exr") + "': its links go round in a loop (more than 40 followed)\n", false},
        {"output through a loop of links", nimba + "--output " + file("loop/out.exr"), 2,
         "cannot write '" + file("loop/out.exr") + "': its links go round in a loop (more than 40 followed)\n", false},
        {"output is a folder", nimba + "--output " + file("folder.exr"), 2,
         "'" + file("folder.exr") + "' is a directory; corva-render replaces only regular files", false},
        {"output names a folder", nimba + "--output " + file("new/"), 2,
         "cannot write '" + file("new/") + "': Is a directory", false},
        // sysfs refuses to make files and folders, whoever asks (root too).
        {"read-only folder", nimba + "--output /sys/corva-render-out.exr", 2,
         "cannot write '/sys/corva-render-out.exr': its folder '/sys' may not be written (", false},
        {"compression the format lacks", nimba + "--compression piz --output " + file("out.tif"), 2,
         "--compression 'piz': the tiff writer does not use it for '" + file("out.tif") +
             "' (it takes none, zip, lzw, packbits)",
         false},
        {"unknown colour space", nimba + "--colourspace no-such-space" + out, 2,
         "--colourspace 'no-such-space' is not a colour space the plug-in knows; it takes "
         "davinci_intermediate_widegamut, g24_rec709_tx,",
         false},
        {"unknown file format", nimba + "--output " + file("out.nothing"), 2, "cannot write '" + file("out.nothing"),
         false},
        {"no bundle", "--bundle NoSuchBundle" + out, 2, "no plug-in bundle", false},
        {"bundles found", "--bundle NoSuchBundle" + out, 2, "/bundles: CorvaHueNimba, CorvaNimba, CorvaSpinNimba",
         false},
        {"setting without a value", nimba + "--set corvaFold" + out, 2,
         "corva-render: --set takes name=value, not 'corvaFold'\n", false},
        {"parameter of another build", nimba + "--set twistHigh=10" + out, 2,
         "corva-render: the plug-in has no parameter named 'twistHigh'; 'twistHigh' is a parameter of "
         "CorvaHueNimba (--bundle CorvaHueNimba)\n",
         false},
        {"parameter of the spiral build", "--bundle CorvaHueNimba --set spinCohesion=10" + out, 2,
         "'spinCohesion' is a parameter of CorvaSpinNimba (--bundle CorvaSpinNimba)\n", false},
    };
    // Each case runs in the same folder, one after another, so a leftover output or .partial file
    // from one case fails it and the cases after it.
    for (const Case& c : cases) {
        const RunResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.name << ": " << result.output;
        EXPECT_TRUE(contains(result.output, c.message)) << c.name << ": " << result.output;
        EXPECT_EQ(contains(result.output, "usage: corva-render"), c.usage) << c.name << ": " << result.output;
        // Messages must name the user's path: no temporary .partial name may appear anywhere in
        // the output.
        EXPECT_FALSE(contains(result.output, ".partial")) << c.name << ": " << result.output;
        EXPECT_FALSE(fs::exists(file("out.exr")) || fs::exists(file("out.tif"))) << c.name;
        EXPECT_FALSE(partialFileLeft()) << c.name;
    }
}

// Memory that cannot be had (the address space limited, as ulimit -v
// does) is said in the renderer's words, naming the step and the frame, exit
// 1, and nothing is written. One thread, so the memory the run needs besides
// its frames stays near its half GiB; a PPM header alone declares a frame
// that a read would allocate whole.
TEST_F(RenderCliTest, MemoryThatCannotBeHadIsSaidWithTheFrame) {
    // 10000 × 10000 pixels × 16 bytes is 1.6 × 10^9 bytes, about 1.5 GiB, which the 1.5 GiB
    // address-space limit cannot hold besides everything else.
    std::ofstream(file("big.ppm")) << "P6\n10000 10000\n255\n";  // 1.5 GiB as RGBA floats
    constexpr rlim_t kGiB = rlim_t{1} << 30;
    struct Case {
        std::string input;
        rlim_t limit;
        std::string message;
    };
    // The 8000x8000 chart is 1.024 × 10^9 bytes, just under 1 GiB, so the 2 GiB limit lets the
    // chart be made and fails only at the render step.
    const Case cases[] = {
        {"--input " + file("big.ppm"), 3 * kGiB / 2,
         "not enough memory to read '" + file("big.ppm") + "' (10000x10000)"},
        {"--chart-size 10000x10000", 3 * kGiB / 2, "not enough memory to make the chart (10000x10000)"},
        // The chart (1 GiB) is made; the Source and Output clip images are not.
        {"--chart-size 8000x8000", 2 * kGiB, "not enough memory to render the frame (8000x8000)"},
    };
    for (const Case& c : cases) {
        // prepare runs in the child before exec, and RLIMIT_AS carries across exec, so only the
        // renderer is limited. Capturing c by reference is fine, since the forked child has its
        // own copy.
        const pid_t child = start("--bundle CorvaNimba --threads 1 " + c.input + " --output " + file("out.tif"), [&c] {
            const rlimit addressSpace{c.limit, c.limit};
            setrlimit(RLIMIT_AS, &addressSpace);
        });
        // waitEnded kills a renderer still running after a minute; resultOf then reports exit code
        // -1, which fails the check below.
        const RunResult result = resultOf(waitEnded(child));
        EXPECT_EQ(result.exitCode, 1) << c.input << ": " << result.output;
        // Compared whole, so stderr must hold exactly this one line and nothing more.
        EXPECT_EQ(result.err, "corva-render: " + c.message + "\n") << c.input;
        EXPECT_FALSE(fs::exists(file("out.tif"))) << c.input;
    }
}

// Without /proc (hidden by a tmpfs in a mount namespace of the run's own),
// a run is refused before anything is read, with exit 1 (the system lacks
// what the renderer needs), whether it reads a file or makes the chart.
TEST_F(RenderCliTest, NoProcIsRefusedBeforeAnythingIsRead) {
    // A mount namespace needs root and unshare; without them the test is skipped, not failed.
    if (geteuid() != 0 || std::system("unshare -m --propagation private true 2>/dev/null") != 0)
        GTEST_SKIP() << "no mount namespace can be made here (not root)";
    writeTestImage(file("in.exr"), {"R", "G", "B", "A"});
    for (const std::string& input : {" --input " + file("in.exr"), std::string(" --chart-size 16x16")}) {
        const std::string render = command("--bundle CorvaNimba" + input + " --output " + file("out.exr"));
        // The tmpfs hides /proc only inside the new private namespace, so the host's /proc is
        // untouched. exec makes the renderer replace the shell, so the status comes from the
        // renderer.
        const std::string hidden = "unshare -m --propagation private sh -c 'mount -t tmpfs none /proc && exec " +
                                   render + "'";
        const RunResult result = resultOf(std::system(hidden.c_str()));
        EXPECT_EQ(result.exitCode, 1) << input << ": " << result.output;
        EXPECT_EQ(result.err,
                  "corva-render: needs /proc (mounted, with /proc/self/fd) to read and write through open handles; it "
                  "is not there\n")
            << input;
        // No "reading" line on stdout shows the refusal came before the renderer opened its input
        // or built the chart.
        EXPECT_FALSE(contains(result.out, "reading")) << input << ": " << result.out;
        EXPECT_FALSE(fs::exists(file("out.exr"))) << input;
    }
}

}  // namespace
}  // namespace varnel::render
