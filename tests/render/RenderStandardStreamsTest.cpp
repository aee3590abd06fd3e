// corva-render run as a scheduler, a daemon or a script's `N>&-` runs it,
// with stdin, stdout or stderr closed: nothing it opens takes the closed
// number, so none of its lines lands in a file and the output it replaces
// is the whole new picture.
#include "tests/render/RenderCliFixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

namespace varnel::render {
namespace {

// What the process's descriptor is, as /proc names it; empty when it is closed.
std::string descriptorTarget(pid_t process, int descriptor) {
    std::error_code error;
    const fs::path target =
        fs::read_symlink("/proc/" + std::to_string(process) + "/fd/" + std::to_string(descriptor), error);
    return error ? "" : target.string();
}

struct ClosedStreamCase {
    const char* name;
    int descriptor;     // the one the caller closed
    const char* input;  // in the folder run in, or a sub-folder; EXR, or PNG, which libpng reads
};

void PrintTo(const ClosedStreamCase& c, std::ostream* os) { *os << c.name; }

// Where the input is decides which handle would take a closed number: the
// handle on the folder run in is closed again before the output's new file
// is made, which would take it; an input in a sub-folder would take it
// itself, and the mute of libpng's lines would put /dev/null there.
const ClosedStreamCase kClosedStreamCases[] = {
    {"StdinExr", STDIN_FILENO, "in.exr"},         {"StdinPng", STDIN_FILENO, "shots/in.png"},
    {"StdoutExr", STDOUT_FILENO, "in.exr"},       {"StdoutPng", STDOUT_FILENO, "in.png"},
    {"StderrExr", STDERR_FILENO, "shots/in.exr"}, {"StderrPng", STDERR_FILENO, "shots/in.png"},
};

class RenderClosedStreamTest : public RenderCliTest, public testing::WithParamInterface<ClosedStreamCase> {
protected:
    // Starts the renderer in the test's folder as command() runs it, with
    // the descriptor then closed, as `N>&-` after the logs leaves it, and
    // stopped by the seams before it says "reading": it holds the input's
    // handle and the output folder's, and its trial files were made.
    pid_t startClosing(int descriptor, const std::string& arguments) const {
        const std::string shell = "cd \"" + dir_.string() + "\" && exec " + command(arguments) + " " +
                                  std::to_string(descriptor) + ">&-";
        const pid_t child = fork();
        if (child == 0) {
            setenv("LD_PRELOAD", RENDER_SEAMS, 1);
            setenv("CORVA_SEAM_STOP_BEFORE_LINE", "reading", 1);
            execl("/bin/sh", "sh", "-c", shell.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }
};

// The closed descriptor is /dev/null while the renderer's handles are open
// (a number that stayed closed would be taken by the next file); the run
// replaces the older file in a sub-folder with the picture a run with every
// stream open writes, with none of its lines in it, and ends as the README
// says: exit 1 for a stdout left closed, said once the file is in place.
TEST_P(RenderClosedStreamTest, TheOutputIsTheWholePictureAndNoLineLandsInAFile) {
    const ClosedStreamCase& c = GetParam();
    // Paths as a script gives them, relative to the folder it runs in; the output in a sub-folder.
    const std::string input = c.input;
    const std::string extension = fs::path(input).extension();
    const std::string output = "sub/keep" + extension;
    const std::string normal = "sub/normal" + extension;
    fs::create_directories(fs::path(file(input)).parent_path());
    fs::create_directory(file("sub"));
    writeTestImage(file(input), {"R", "G", "B", "A"},
                   extension == ".png" ? OIIO::TypeDesc::UINT8 : OIIO::TypeDesc::FLOAT);
    const std::string render = "--bundle CorvaNimba --input " + input + " --output ";
    const RunResult normalRun = run("--bundle CorvaNimba --input " + file(input) + " --output " + file(normal));
    ASSERT_EQ(normalRun.exitCode, 0) << normalRun.output;
    std::ofstream(file(output)) << "an older picture\n";

    const pid_t child = startClosing(c.descriptor, render + output);
    std::string closedTarget;
    const int status = actWhileStopped(child, [&] { closedTarget = descriptorTarget(child, c.descriptor); });
    ASSERT_NE(status, -1) << "the renderer never stopped, or never ended: " << log();
    EXPECT_EQ(closedTarget, "/dev/null");
    const RunResult result = resultOf(status);
    if (c.descriptor == STDOUT_FILENO) {
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_TRUE(contains(result.err, "corva-render: cannot write to standard output: Bad file descriptor\n"))
            << result.err;
    } else {
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_TRUE(contains(result.out, "output    " + output + ",")) << result.out;
    }

    ASSERT_NE(pixelFormatOf(file(output)), "unreadable") << bytesOf(file(output));
    const std::string bytes = bytesOf(file(output));
    for (const char* line : {"reading   '", "writing   '", "checking  '", "output    ", "corva-render: "})
        EXPECT_FALSE(contains(bytes, line)) << "'" << line << "' in the output";
    const RgbaImage written = pixelsOf(file(output));
    const RgbaImage expected = pixelsOf(file(normal));
    ASSERT_EQ(written.pixels.size(), expected.pixels.size());
    EXPECT_EQ(maxDifference(written, expected), 0.0f);
    std::vector<std::string> inSub;
    for (const auto& entry : fs::directory_iterator(file("sub"))) inSub.push_back(entry.path().filename());
    std::sort(inSub.begin(), inSub.end());
    EXPECT_EQ(inSub, (std::vector<std::string>{"keep" + extension, "normal" + extension}));
}

INSTANTIATE_TEST_SUITE_P(ClosedStreams, RenderClosedStreamTest, testing::ValuesIn(kClosedStreamCases),
                         [](const testing::TestParamInfo<ClosedStreamCase>& info) { return info.param.name; });

// Where /dev/null cannot be opened for a closed stream (a tmpfs over /dev in
// a mount namespace of the run's own), the run ends with exit 1 and one line
// saying so, before anything is opened: the output is left as it was.
TEST_F(RenderCliTest, NoNullDeviceForAClosedStreamEndsTheRunBeforeAnythingIsOpened) {
    if (geteuid() != 0 || std::system("unshare -m --propagation private true 2>/dev/null") != 0)
        GTEST_SKIP() << "no mount namespace can be made here (not root)";
    writeTestImage(file("in.exr"), {"R", "G", "B", "A"});
    std::ofstream(file("out.exr")) << "an older picture\n";
    const std::string render =
        command("--bundle CorvaNimba --input " + file("in.exr") + " --output " + file("out.exr"));
    const std::string hidden = "unshare -m --propagation private sh -c 'mount -t tmpfs none /dev && exec " + render +
                               " 1>&-'";
    const RunResult result = resultOf(std::system(hidden.c_str()));
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_EQ(result.err, "corva-render: cannot open /dev/null for the closed stdout: No such file or directory\n");
    EXPECT_EQ(bytesOf(file("out.exr")), "an older picture\n");
    EXPECT_FALSE(partialFileLeft());
}

}  // namespace
}  // namespace varnel::render
