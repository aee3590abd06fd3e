// corva-render end to end: options settled before anything is read, the
// input's colour tag as image tools read it, where warnings go, threads, the
// steps it prints and a standard output that cannot be written.
#include "tests/render/RenderCliFixture.h"
#include "tools/render/reading/FileColourTag.h"

#include <OpenImageIO/imageio.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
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
        {"parameter named in another case", "--bundle CorvaNimba --set CorvaFold=10" + targets,
         "the plug-in has no parameter named 'CorvaFold'; did you mean corvaFold, corvaCurl or corvaOnset? (see "
         "--list)"},
        {"parameter misspelt", "--bundle CorvaHueNimba --set twistHihg=40" + targets,
         "no parameter named 'twistHihg'; did you mean twistHigh, twistLow or twistPoint0?"},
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
        EXPECT_EQ(contains(chosen.err, "warning   the input is tagged "), known) << c.name << ": " << chosen.output;
        EXPECT_FALSE(contains(chosen.out, "matches the input")) << c.name << ": " << chosen.output;
        if (known) {
            EXPECT_TRUE(contains(chosen.err, "--set 'inputSpace=" + c.hintLabel + "' matches the input"))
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

// For a child: an affinity of one CPU, the first this process may run on.
std::function<void()> onOneCpu() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof(allowed), &allowed);
    int first = 0;
    while (first < CPU_SETSIZE - 1 && !CPU_ISSET(first, &allowed)) ++first;
    return [first] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (sched_setaffinity(0, sizeof(one), &one) != 0) _exit(126);
    };
}

// A 4x4 image of one colour, with as many channels as it has values (RGB
// or RGBA, straight alpha where said).
void writeFlatImage(const std::string& path, OIIO::TypeDesc format, const std::vector<float>& colour,
                    bool straightAlpha = false) {
    auto out = OIIO::ImageOutput::create(path);
    ASSERT_TRUE(out) << path;
    OIIO::ImageSpec layout(4, 4, static_cast<int>(colour.size()), format);
    if (straightAlpha) layout.attribute("oiio:UnassociatedAlpha", 1);
    std::vector<float> pixels;
    for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), colour.begin(), colour.end());
    ASSERT_TRUE(out->open(path, layout)) << out->geterror();
    ASSERT_TRUE(out->write_image(OIIO::TypeDesc::FLOAT, pixels.data())) << out->geterror();
    ASSERT_TRUE(out->close());
}

std::size_t infinitiesIn(const std::string& path) {
    const RgbaImage image = pixelsOf(path);
    return static_cast<std::size_t>(
        std::count_if(image.pixels.begin(), image.pixels.end(), [](float v) { return std::isinf(v); }));
}

// Values a half float cannot hold are written to a half file as infinities,
// and a warning counts them, for whichever file has them; a float file holds
// them as they are, and so does a half file where premultiplying brought
// them within range.
TEST_F(RenderCliTest, ValuesBeyondHalfWarn) {
    writeFlatImage(file("bright.exr"), OIIO::TypeDesc::HALF, {60000, 2000, 1000});  // the grade takes red beyond
    writeFlatImage(file("beyond.exr"), OIIO::TypeDesc::FLOAT, {70000, 2000, 1000});
    writeFlatImage(file("straight.tif"), OIIO::TypeDesc::FLOAT, {70000, 2000, 1000, 0.5f}, true);
    const std::string strong = " --bundle CorvaHueNimba --set twistHigh=120 --set saturationGain=400 --set fanHigh=80" +
                               kAuto;
    struct Written {
        std::string name;
        bool infinities;
    };
    struct Case {
        const char* name;
        std::string arguments;
        std::vector<Written> files;
    };
    const Case cases[] = {
        {"graded beyond", "--input " + file("bright.exr") + strong, {{"out.exr", true}}},
        {"float output", "--input " + file("bright.exr") + strong + " --format float", {{"out.exr", false}}},
        {"input beyond",
         "--input " + file("beyond.exr") + " --bundle CorvaNimba --set mix=0 --format half --before " +
             file("before.exr"),
         {{"out.exr", true}, {"before.exr", true}}},
        {"premultiplied within range",
         "--input " + file("straight.tif") + " --bundle CorvaNimba --set mix=0 --format half", {{"out.exr", false}}},
    };
    for (const Case& c : cases) {
        const RunResult result = run(c.arguments + " --output " + file("out.exr"));
        ASSERT_EQ(result.exitCode, 0) << c.name << ": " << result.output;
        for (const Written& w : c.files) {
            const std::size_t infinities = infinitiesIn(file(w.name));
            EXPECT_EQ(infinities > 0, w.infinities) << c.name << ": " << w.name;
            const std::string warning = "warning   '" + file(w.name) + "': " + std::to_string(infinities) +
                                        " of 48 values are beyond the largest half float (65504) and are written "
                                        "as infinities\n";
            EXPECT_EQ(contains(result.err, warning), w.infinities) << c.name << ": " << w.name << ": " << result.output;
            if (!w.infinities) {
                EXPECT_FALSE(contains(result.err, "beyond the largest half float")) << c.name << ": " << result.output;
            }
        }
        EXPECT_FALSE(contains(result.out, "half float")) << c.name << ": " << result.output;
    }
}

// Under an affinity of one CPU the default is one thread, whatever the machine has.
TEST_F(RenderCliTest, DefaultThreadsFollowTheAffinity) {
    const pid_t child = start("--bundle CorvaNimba --chart-size 64x32 --output " + file("out.exr"), onOneCpu());
    ASSERT_GE(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const RunResult result = resultOf(status);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(contains(result.out, "rendered  on up to 1 threads in ")) << result.output;
}

int threadsOf(pid_t pid) {
    int count = 0;
    std::error_code error;
    for (fs::directory_iterator task("/proc/" + std::to_string(pid) + "/task", error), end; !error && task != end;
         task.increment(error))
        ++count;
    return count;
}

enum class Writing { yes, no, unknown };

// Whether the process's main thread waits in a write to its standard output.
Writing waitsToWrite(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    if (!in) return Writing::unknown;
    long number = -1;  // stays so while it runs ("running")
    std::string fd;
    in >> number >> fd;
    return number == SYS_write && fd == "0x1" ? Writing::yes : Writing::no;
}

// Fills the FIFO behind a non-blocking descriptor with newlines, which the
// renderer's lines never are.
void fill(int fifo) {
    while (write(fifo, "\n", 1) == 1) {
    }
}

void drain(int fifo, std::string& text) {
    char bytes[4096];
    for (ssize_t got; (got = read(fifo, bytes, sizeof bytes)) > 0;) text.append(bytes, static_cast<std::size_t>(got));
}

struct HeldRun {
    std::vector<int> threads;  // at its first line, then at a line after each line asked for
    int exitCode = -1;
    std::string out;  // its stdout, with the newlines that filled the FIFO
};

// Runs the renderer with its stdout a FIFO that the test fills at chosen
// points, so that the renderer waits to write its next line, its other
// threads idle, and its threads can be counted there: at its first line
// (before it reads anything), and at a line after each of the lines that
// start with `after`.
class RenderThreadsTest : public RenderCliTest {
protected:
    HeldRun runHeld(const std::string& arguments, const std::vector<std::string>& after,
                    const std::function<void()>& prepare) const {
        HeldRun held;
        const std::string fifo = file("stdout.fifo");
        if (mkfifo(fifo.c_str(), 0600) != 0) return held;
        const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        const int filler = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        fcntl(filler, F_SETPIPE_SZ, 4096);  // less to fill
        fill(filler);
        const std::string shell = "exec \"" + std::string(CORVA_RENDER_EXE) + "\" " + arguments + " >\"" + fifo +
                                  "\" 2>\"" + file(kErrLog) + "\"";
        const pid_t child = fork();
        if (child == 0) {
            prepare();
            execl("/bin/sh", "sh", "-c", shell.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        std::size_t next = 0;  // the line of `after` awaited
        bool filled = true;
        int status = 0;
        while (child > 0 && waitpid(child, &status, WNOHANG) == 0) {
            if (filled) {
                const Writing writing = waitsToWrite(child);
                if (writing == Writing::unknown) kill(child, SIGKILL);  // it would wait for ever
                if (writing == Writing::yes) {
                    held.threads.push_back(threadsOf(child));
                    filled = false;
                }
            }
            if (!filled) drain(reader, held.out);
            if (!filled && next < after.size() && contains(held.out, "\n" + after[next])) {
                fill(filler);
                filled = true;
                ++next;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        drain(reader, held.out);
        close(filler);
        close(reader);
        held.exitCode = child > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return held;
    }
};

// --threads, or by default the CPUs the affinity allows, bound the whole
// run: a big EXR read, graded and written under one thread leaves the
// renderer with no more threads than it had at its first line (those its
// libraries start when loaded, idle), where OpenImageIO and OpenEXR would
// start pools of a thread per CPU of the machine. At the first line only the
// output's writer has been tried: an EXR's starts OpenEXR's pool, a TIFF's
// OpenImageIO's, so each case catches the other.
TEST_F(RenderThreadsTest, ReadingAndWritingKeepToTheThreads) {
    const std::string big = file("big.exr");
    ASSERT_EQ(run("--bundle CorvaNimba --chart-size 2048x1080 --format half --output " + big).exitCode, 0) << log();
    struct Case {
        const char* name;
        std::string threads, extension;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"--threads 1", " --threads 1", ".exr", [] {}},
        {"one CPU by affinity", "", ".tif", onOneCpu()},
    };
    for (const Case& c : cases) {
        const std::string out = file("out" + c.extension), before = file("before" + c.extension);
        const HeldRun held =
            runHeld("--bundle CorvaNimba" + c.threads + " --input " + big + " --output " + out + " --before " + before,
                    {"rendering ", "writing   '" + out + "'"}, c.prepare);
        // Held at its first line, at the line after the grade and at one after the output is encoded.
        ASSERT_EQ(held.threads.size(), 3u)
            << c.name
            << ": the renderer ended before it could be held (or /proc/<pid>/syscall cannot be read):" << held.out
            << text(kErrLog);
        EXPECT_EQ(held.exitCode, 0) << c.name << ": " << text(kErrLog);
        EXPECT_LE(held.threads[1], held.threads[0]) << c.name << ": once the input is read";
        EXPECT_LE(held.threads[2], held.threads[0]) << c.name << ": once the output is written";
        fs::remove(file("stdout.fifo"));
    }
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

// A standard output that cannot be written (here a full device) fails the
// run with one line saying why, once the files are in place: the output is
// there all the same.
TEST_F(RenderCliTest, StandardOutputThatCannotBeWrittenFailsTheRun) {
    ASSERT_TRUE(fs::is_character_file("/dev/full"));
    struct Case {
        const char* name;
        std::string arguments, written;  // written: empty for none
    };
    const Case cases[] = {
        {"usage", "--help", ""},
        {"parameter list", "--bundle CorvaNimba --list", ""},
        {"render", "--bundle CorvaNimba --chart-size 16x8 --output " + file("out.tif"), file("out.tif")},
    };
    const std::string line = std::string("corva-render: cannot write to standard output: ") + std::strerror(ENOSPC);
    for (const Case& c : cases) {
        const std::string shell = "\"" + std::string(CORVA_RENDER_EXE) + "\" " + c.arguments + " >/dev/full 2>\"" +
                                  file(kErrLog) + "\"";
        const int status = std::system(shell.c_str());
        const std::string err = text(kErrLog);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.name << ": " << err;
        EXPECT_TRUE(contains(err, line + "\n")) << c.name << ": " << err;
        EXPECT_EQ(err.find("standard output"), err.rfind("standard output")) << c.name << ": said once: " << err;
        if (!c.written.empty()) {
            EXPECT_EQ(pixelsOf(c.written).width, 16) << c.name;
        }
    }
}

// Writes the bytes to each reader that opens the FIFO, until killed: a
// renderer that reads it anyway ends instead of waiting for a writer.
pid_t feedFifo(const std::string& fifo, const std::string& bytes) {
    const pid_t feeder = fork();
    if (feeder == 0) {
        signal(SIGPIPE, SIG_IGN);  // a reader that stops early
        for (;;) {
            const int fd = open(fifo.c_str(), O_WRONLY);
            if (fd < 0) _exit(1);
            if (write(fd, bytes.data(), bytes.size()) < 0) {
            }
            close(fd);
        }
    }
    return feeder;
}

// An input that is not a regular file is refused before it is read, with
// what it is, and nothing is written; a link to a regular file is read.
TEST_F(RenderCliTest, InputMustBeARegularFile) {
    writeTestImage(file("in.exr"), {"R", "G", "B"});
    ASSERT_EQ(mkfifo(file("in.fifo").c_str(), 0600), 0);
    fs::create_directory(file("folder"));
    fs::create_symlink(file("in.exr"), file("link.exr"));
    fs::create_symlink(file("in.fifo"), file("fifo-link"));
    const std::vector<std::string> before = filesMade();
    struct Case {
        const char* name;
        std::string path, kind;  // kind: empty when it is read
    };
    const Case cases[] = {
        {"FIFO", file("in.fifo"), "a FIFO"},
        {"link to a FIFO", file("fifo-link"), "a FIFO"},
        {"directory", file("folder"), "a directory"},
        {"character device", "/dev/null", "a character device"},
        {"link to a regular file", file("link.exr"), ""},
    };
    for (const Case& c : cases) {
        const pid_t feeder = feedFifo(file("in.fifo"), bytesOf(file("in.exr")));
        ASSERT_GT(feeder, 0);
        const RunResult result = run("--bundle CorvaNimba --input " + c.path + " --output " + file("out.exr"));
        kill(feeder, SIGKILL);
        waitpid(feeder, nullptr, 0);
        if (c.kind.empty()) {
            EXPECT_EQ(result.exitCode, 0) << c.name << ": " << result.output;
            EXPECT_EQ(pixelsOf(file("out.exr")).width, 4) << c.name;
            fs::remove(file("out.exr"));
            continue;
        }
        EXPECT_EQ(result.exitCode, 2) << c.name << ": " << result.output;
        EXPECT_TRUE(contains(result.err, "corva-render: --input '" + c.path + "' is " + c.kind +
                                             "; corva-render reads only regular files\n"))
            << c.name << ": " << result.output;
        EXPECT_FALSE(contains(result.out, "reading   ")) << c.name << ": " << result.output;
        EXPECT_EQ(filesMade(), before) << c.name;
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
