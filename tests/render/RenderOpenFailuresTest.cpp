// What corva-render says when an open fails as a path is resolved or an
// output's folder is tried: an entry that changed as a change, a folder
// that may not be written as such, and anything else (no descriptor left)
// in the system's words, as a failure of the system.
#include "tests/render/RenderCliFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace varnel::render {
namespace {

const std::string kSmallChart = "--bundle CorvaNimba --chart-size 8x8";

// How a failed open is said.
enum class Said {
    kSystemsWords,  // "<verb> '<path>': <the error's text>"
    kChange,        // "<verb> '<path>': '<folder>' changed while it was looked at"
    kNotWritable,   // "cannot write '<path>': its folder '<folder>' may not be written (<the error's text>); ..."
};

struct OpenFailureCase {
    const char* name;
    const char* option;  // given "<dir>/a/<file>"
    const char* failed;  // the entry whose first open fails, in the test's folder: "a/." is a's trial
    int error;
    int exitCode;
    Said said;
};

std::ostream& operator<<(std::ostream& out, const OpenFailureCase& c) { return out << c.name; }

constexpr Said kSystemsWords = Said::kSystemsWords, kChange = Said::kChange, kNotWritable = Said::kNotWritable;

// clang-format off
const OpenFailureCase kOpenFailureCases[] = {
    {"NoDescriptorForTheInputsFolder",          "--input",  "a",   EMFILE,  1, kSystemsWords},
    {"NoDescriptorForTheOutputsFolder",         "--output", "a",   EMFILE,  1, kSystemsWords},
    {"NoDescriptorInTheSystemForBeforesFolder", "--before", "a",   ENFILE,  1, kSystemsWords},
    {"NoDescriptorForTheOutputsTrial",          "--output", "a/.", EMFILE,  1, kSystemsWords},
    {"NoMemoryForBeforesTrial",                 "--before", "a/.", ENOMEM,  1, kSystemsWords},
    {"TheInputsFolderGoneAsItIsEntered",        "--input",  "a",   ENOENT,  2, kChange},
    {"TheOutputsFolderNoFolderAsItIsEntered",   "--output", "a",   ENOTDIR, 2, kChange},
    {"TheOutputsFolderALinkAsItIsEntered",      "--output", "a",   ELOOP,   2, kChange},
    {"TheOutputsTrialRefused",                  "--output", "a/.", EACCES,  2, kNotWritable},
    {"TheOutputsFolderMakesNoFiles",            "--output", "a/.", ENOENT,  2, kNotWritable},
};
// clang-format on

// What the case's run says after "corva-render: ".
std::string saidFor(const OpenFailureCase& c, const std::string& path, const std::string& folder) {
    const std::string named = std::string(c.option == std::string("--input") ? "cannot read '" : "cannot write '") +
                              path + "': ";
    switch (c.said) {
        case Said::kSystemsWords: return named + std::strerror(c.error);
        case Said::kChange: return named + "'" + folder + "' changed while it was looked at";
        case Said::kNotWritable: break;
    }
    return named + "its folder '" + folder + "' may not be written (" + std::strerror(c.error) +
           "); corva-render replaces a file by renaming a new one into its folder";
}

class RenderOpenFailureTest : public RenderCliTest, public testing::WithParamInterface<OpenFailureCase> {};

// The first open of a folder on the way, or of the output's trial file in
// its folder, fails with the case's error (a preloaded openat): only an
// error that means the entry just looked at changed (ENOENT, ENOTDIR,
// ELOOP) is said as a change, and only a refusal of the trial as a folder
// that may not be written (both exit 2); any other, as descriptors or
// memory running out, is said in the system's words with exit 1. Nothing
// is read or written.
TEST_P(RenderOpenFailureTest, AFailedOpenIsSaidAsWhatItMeans) {
    const OpenFailureCase& c = GetParam();
    fs::create_directories(dir_ / "a");
    const std::string option = c.option, path = file(option == "--input" ? "a/in.exr" : "a/x.exr");
    const std::string out = file("out.exr");
    writeTestImage(file("a/in.exr"), {"R", "G", "B"});
    const std::string arguments = option == "--input"    ? "--bundle CorvaNimba --input " + path + " --output " + out
                                  : option == "--before" ? kSmallChart + " --output " + out + " --before " + path
                                                         : kSmallChart + " --output " + path;
    const int status = waitEnded(startWithSeams(arguments, {{"CORVA_SEAM_OPEN_FAILS_AT", file(c.failed)},
                                                            {"CORVA_SEAM_OPEN_FAILS_WITH", std::to_string(c.error)}}));
    ASSERT_NE(status, -1) << log();
    const RunResult result = resultOf(status);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
    EXPECT_TRUE(contains(result.err, "corva-render: " + saidFor(c, path, file("a")) + "\n")) << result.output;
    EXPECT_FALSE(contains(result.out, "reading")) << result.output;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(file("a/x.exr")));
    EXPECT_FALSE(partialFileLeft());
}

INSTANTIATE_TEST_SUITE_P(OpenFailures, RenderOpenFailureTest, testing::ValuesIn(kOpenFailureCases),
                         [](const testing::TestParamInfo<OpenFailureCase>& info) { return info.param.name; });

// Under the few descriptors a scheduler's ulimit -n may leave, from the
// least the renderer starts with up, run in its folder with the input in a
// sub-folder and the outputs there or beside it (where the output folder's
// trial is what runs out): each run writes both files, or ends with exit 1
// in the system's words, never as a change of an entry or a refusal of a
// folder, and leaves nothing. prlimit sets the limit for the renderer alone
// (the shell's redirections need more), and the child closes what it
// inherited, so the limit counts the renderer's own descriptors only.
TEST_F(RenderCliTest, FewDescriptorsAreSaidInTheSystemsWords) {
    if (std::system("command -v prlimit >/dev/null") != 0) GTEST_SKIP() << "no prlimit to set the limit";
    fs::create_directories(dir_ / "a" / "b");
    writeTestImage(file("a/b/in.exr"), {"R", "G", "B"});
    for (const std::string folder : {"a/b/", ""}) {
        const std::string out = folder + "out.exr", before = folder + "before.exr";
        for (int descriptors = 4; descriptors <= 8; ++descriptors) {
            fs::remove(dir_ / out);
            fs::remove(dir_ / before);
            const std::string shell =
                "cd " + dir_.string() + " && exec prlimit --nofile=" + std::to_string(descriptors) + " " +
                command("--bundle CorvaNimba --input a/b/in.exr --output " + out + " --before " + before);
            const pid_t child = fork();
            if (child == 0) {
                close_range(3, ~0U, 0);
                execl("/bin/sh", "sh", "-c", shell.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            const RunResult result = resultOf(waitEnded(child));
            const std::string run = out + " under " + std::to_string(descriptors) + ": " + result.output;
            if (result.exitCode == 0) {
                EXPECT_EQ(pixelsOf(file(out)).width, 4) << run;
                EXPECT_EQ(pixelsOf(file(before)).width, 4) << run;
            } else {
                EXPECT_EQ(result.exitCode, 1) << run;
                EXPECT_TRUE(contains(result.err, "': Too many open files\n")) << run;
                EXPECT_FALSE(contains(result.err, "changed while it was looked at")) << run;
                EXPECT_FALSE(contains(result.err, "may not be written")) << run;
            }
            EXPECT_FALSE(partialFileLeft()) << run;
        }
    }
}

}  // namespace
}  // namespace varnel::render
