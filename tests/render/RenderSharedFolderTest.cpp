// corva-render beside another user of its folders, who may put links in a
// sticky folder, swap the input as it is read, read or remove a temporary
// file, or take a temporary name first; and a signal handled on another
// thread just as a temporary name is made or drawn again, and the making
// that allocates nothing for such a handler's sake.
#include "tests/render/RenderCliFixture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace varnel::render {
namespace {

const std::string kSmallChart = "--bundle CorvaNimba --chart-size 16x16";

// A user with no name on the system, whose links nobody follows in a sticky folder of root's.
constexpr uid_t kThirdUser = 4321;

struct LinkCase {
    const char* name;
    const char* option;  // the option given the link
    mode_t folderMode;   // of the folder that holds the link
    uid_t folderOwner;
    uid_t linkOwner;
    uid_t runner;
    bool followed;
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c) { return out << c.name; }

// clang-format off
const LinkCase kLinkCases[] = {
    {"OutputLinkOfAnotherUser",     "--output", 01777, 0,       kNobody,    0,       false},
    {"BeforeLinkOfAnotherUser",     "--before", 01777, 0,       kNobody,    0,       false},
    {"InputLinkOfAnotherUser",      "--input",  01777, 0,       kNobody,    0,       false},
    {"ThirdUsersLinkForAnOrdinaryUser", "--output", 01777, 0,   kThirdUser, kNobody, false},
    {"RunnersOwnLink",              "--output", 01777, 0,       0,          0,       true},
    {"FolderOwnersLink",            "--output", 01777, kNobody, kNobody,    0,       true},
    {"LinkInAFolderNotSticky",      "--output", 0777,  0,       kNobody,    0,       true},
};
// clang-format on

class RenderLinkTest : public RenderCliTest, public testing::WithParamInterface<LinkCase> {};

// A link in a sticky folder that others may write is followed only when it
// is the runner's or the folder owner's, whatever the system's own setting
// for that rule: another user's link there is refused before anything is
// read, naming the link, its owner and the folder, and the file it names
// stays as it was. Elsewhere, and for those two, it is followed.
TEST_P(RenderLinkTest, LinksInAStickyFolderAreFollowedOnlyForTheirOwners) {
    if (!canRunAsOtherUsers()) GTEST_SKIP() << "makes links as another user, which takes root and setpriv";
    const LinkCase& c = GetParam();
    const fs::path shared = dir_ / "shared", victim = dir_ / "victim";
    fs::create_directories(shared);
    fs::create_directories(victim);
    const std::string precious = (victim / "precious.exr").string(), out = (victim / "out.exr").string();
    writeTestImage(precious, {"R", "G", "B", "A"});
    ASSERT_EQ(chown(precious.c_str(), c.runner, c.runner), 0);
    ASSERT_EQ(chown(victim.c_str(), c.runner, c.runner), 0);
    ASSERT_EQ(chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);
    const std::string link = (shared / "link.exr").string();
    ASSERT_EQ(std::system((asUser(c.linkOwner) + "ln -s ../victim/precious.exr " + link).c_str()), 0);
    const std::string old = bytesOf(precious);

    const std::string option = std::string(" ") + c.option + " " + link;
    const std::string arguments = c.option == std::string("--output") ? kSmallChart + option
                                  : c.option == std::string("--before") ? kSmallChart + option + " --output " + out
                                                                         : "--bundle CorvaNimba" + option + " --output " + out;
    const RunResult result = resultOf(std::system((asUser(c.runner) + command(arguments)).c_str()));
    if (c.followed) {
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(pixelsOf(c.option == std::string("--input") ? out : precious).width, 16);
    } else {
        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_TRUE(contains(result.err, "corva-render: '" + link + "' is a link owned by ")) << result.output;
        EXPECT_TRUE(contains(result.err, "uid " + std::to_string(c.linkOwner))) << result.output;
        EXPECT_TRUE(contains(result.err, " in '" + shared.string() + "', a sticky folder that others may write"))
            << result.output;
        EXPECT_FALSE(contains(result.out, "reading")) << result.output;
        EXPECT_EQ(bytesOf(precious), old);
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(partialFileLeft());
}

INSTANTIATE_TEST_SUITE_P(StickyFolders, RenderLinkTest, testing::ValuesIn(kLinkCases),
                         [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

struct InputSwapCase {
    const char* name;
    void (*swap)(const fs::path& input, const fs::path& other);
};

std::ostream& operator<<(std::ostream& out, const InputSwapCase& c) { return out << c.name; }

const InputSwapCase kInputSwapCases[] = {
    {"ForAFifo",
     [](const fs::path& input, const fs::path&) {
         fs::remove(input);
         mkfifo(input.c_str(), 0644);
     }},
    {"ForALink",
     [](const fs::path& input, const fs::path& other) {
         fs::remove(input);
         fs::create_symlink(other, input);
     }},
};

class RenderInputSwapTest : public RenderCliTest, public testing::WithParamInterface<InputSwapCase> {};

// Someone who may write the input's folder swaps the input for a FIFO or a
// link to another file once the renderer has checked it and before it reads
// it: it reads what it checked, and never waits on the FIFO.
TEST_P(RenderInputSwapTest, TheInputReadIsTheOneChecked) {
    const std::string input = file("in.exr"), other = file("other.exr");
    writeTestImage(input, {"R", "G", "B"});
    ASSERT_EQ(run(kSmallChart + " --output " + other).exitCode, 0) << log();
    const int status =
        actWhileStopped(startWithSeams("--bundle CorvaNimba --input " + input + " --output " + file("out.exr"),
                                       {{"CORVA_SEAM_STOP_BEFORE_LINE", "reading   '"}}),
                        [&] { GetParam().swap(input, other); });
    ASSERT_NE(status, -1) << "the renderer never stopped before reading, or never ended: " << log();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    EXPECT_EQ(pixelsOf(file("out.exr")).width, 4) << "the file read is not the input checked";
}

INSTANTIATE_TEST_SUITE_P(InputSwapped, RenderInputSwapTest, testing::ValuesIn(kInputSwapCases),
                         [](const testing::TestParamInfo<InputSwapCase>& info) { return info.param.name; });

// The input swapped for a FIFO that nobody writes after its entry was
// looked at and just before it is opened: the open does not wait for a
// writer, and what it opened is refused.
TEST_F(RenderCliTest, AnInputSwappedForAFifoAsItIsOpenedIsRefused) {
    const std::string input = file("in.exr");
    writeTestImage(input, {"R", "G", "B"});
    const int status = waitEnded(startWithSeams("--bundle CorvaNimba --input " + input + " --output " + file("out.exr"),
                                                {{"CORVA_SEAM_FIFO_AT_OPEN", input}}));
    ASSERT_NE(status, -1) << "the renderer waited on the FIFO: " << log();
    const RunResult result = resultOf(status);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_TRUE(contains(result.err, "--input '" + input + "' is a FIFO; corva-render reads only regular files"))
        << result.output;
    EXPECT_FALSE(fs::exists(file("out.exr")));
}

const Seams kNoUnnamedFiles = {{"CORVA_SEAM_NO_UNNAMED_FILES", "1"}};

Seams withNoUnnamedFiles(const Seams& more) {
    Seams seams = kNoUnnamedFiles;
    seams.insert(seams.end(), more.begin(), more.end());
    return seams;
}

// Where files cannot be made without a name, the temporary file that
// replaces a private output is its owner's alone while its bytes are
// written (another user cannot read them), and gets the output's mode once
// it is whole.
TEST_F(RenderCliTest, TheFallbackTemporaryFileIsItsOwnersWhileWritten) {
    const std::string out = file("out.exr");
    writeTestImage(out, {"R", "G", "B", "A"});
    ASSERT_EQ(chmod(out.c_str(), 0640), 0);
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    struct stat temporary {};
    int othersRead = 0;
    const int status =
        actWhileStopped(startWithSeams(kSmallChart + " --output " + out,
                                       withNoUnnamedFiles({{"CORVA_SEAM_STOP_BEFORE_LINE", "checking  '"}})),
                        [&] {
                            const std::vector<fs::path> partial = partialFiles();
                            ASSERT_EQ(partial.size(), 1u) << "no temporary file while written";
                            ASSERT_EQ(stat(partial.front().c_str(), &temporary), 0);
                            if (canRunAsOtherUsers())
                                othersRead = std::system(
                                    (asUser(kNobody) + "cat " + partial.front().string() + " >/dev/null 2>&1").c_str());
                        });
    ASSERT_NE(status, -1) << "the renderer never stopped as it wrote, or never ended: " << log();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    EXPECT_GT(temporary.st_size, 0) << "its bytes were not written yet";
    EXPECT_EQ(temporary.st_mode & 07777, 0600u);
    if (canRunAsOtherUsers()) {
        EXPECT_NE(othersRead, 0) << "another user read the temporary file";
    }
    struct stat written {};
    ASSERT_EQ(stat(out.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
    EXPECT_EQ(pixelsOf(out).width, 16);
    EXPECT_FALSE(partialFileLeft());
}

// Another user removes the temporary file as it is written: the write
// fails saying so, and the old output is as it was.
TEST_F(RenderCliTest, ATemporaryFileRemovedByAnotherIsSaid) {
    const std::string out = file("out.exr");
    writeTestImage(out, {"R", "G", "B", "A"});
    const std::string old = bytesOf(out);
    const int status = actWhileStopped(
        startWithSeams(kSmallChart + " --output " + out, withNoUnnamedFiles({{"CORVA_SEAM_STOP_AT_FSYNC", "1"}})), [&] {
            for (const fs::path& partial : partialFiles()) fs::remove(partial);
        });
    ASSERT_NE(status, -1) << "the renderer never flushed its file, or never ended: " << log();
    const RunResult result = resultOf(status);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_TRUE(contains(result.err, "corva-render: cannot write '" + out + "': its temporary file '.partial-"))
        << result.output;
    EXPECT_TRUE(contains(result.err, "' was removed from '" + dir_.string() + "' by another while it was written\n"))
        << result.output;
    EXPECT_EQ(bytesOf(out), old);
}

// A file put at the temporary name just before the renderer makes it is
// never opened: the renderer takes another name, and the file put there
// stays as it was.
TEST_F(RenderCliTest, ATemporaryNameTakenFirstIsNotUsed) {
    const pid_t child = startWithSeams(kSmallChart + " --output " + file("out.exr"),
                                       withNoUnnamedFiles({{"CORVA_SEAM_PLANT_AT_TEMPORARY", "1"}}));
    const int status = waitEnded(child);
    ASSERT_NE(status, -1) << log();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    EXPECT_EQ(pixelsOf(file("out.exr")).width, 16);
    const std::vector<fs::path> partial = partialFiles();
    ASSERT_EQ(partial.size(), 1u) << "the file put at the temporary name is gone";
    EXPECT_EQ(bytesOf(partial.front().string()), "planted");
}

struct SignalAtMakingCase {
    const char* name;
    const char* seam;
};

std::ostream& operator<<(std::ostream& out, const SignalAtMakingCase& c) { return out << c.name; }

// SIGTERM handled on another thread just as a temporary name is made: the
// handler's removal waits until the name is made, so it removes it. Or as
// the first name is found taken: a making begun once the handler began
// makes nothing, so no name is made after the removal.
const SignalAtMakingCase kSignalAtMakingCases[] = {
    {"AsATemporaryNameIsMade", "CORVA_SEAM_SIGNAL_AS_TEMPORARY_IS_MADE"},
    {"AsATemporaryNameIsDrawnAgain", "CORVA_SEAM_SIGNAL_AS_TEMPORARY_IS_RETRIED"},
};

class RenderSignalAtMakingTest : public RenderCliTest, public testing::WithParamInterface<SignalAtMakingCase> {};

TEST_P(RenderSignalAtMakingTest, ASignalOnAnotherThreadLeavesNothing) {
    const pid_t child =
        startWithSeams(kSmallChart + " --output " + file("out.exr"), withNoUnnamedFiles({{GetParam().seam, "1"}}));
    const int status = waitEnded(child);
    ASSERT_NE(status, -1) << log();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status << ": " << log();
    EXPECT_FALSE(partialFileLeft());
    EXPECT_FALSE(fs::exists(file("out.exr")));
}

INSTANTIATE_TEST_SUITE_P(Signals, RenderSignalAtMakingTest, testing::ValuesIn(kSignalAtMakingCases),
                         [](const testing::TestParamInfo<SignalAtMakingCase>& info) { return info.param.name; });

struct NamingCase {
    const char* name;
    bool namedWhenMade;  // else once it is whole
};

std::ostream& operator<<(std::ostream& out, const NamingCase& c) { return out << c.name; }

const NamingCase kNamingCases[] = {{"NamedWhenMade", true}, {"NamedOnceWhole", false}};

class RenderNamingTest : public RenderCliTest, public testing::WithParamInterface<NamingCase> {};

// A signal handler on another thread may have interrupted a thread that
// holds the allocator's lock, so the thread that makes a temporary name
// allocates nothing while the cleanup signals wait on it.
TEST_P(RenderNamingTest, ATemporaryNameIsMadeWithoutAllocating) {
    Seams seams = {{"CORVA_SEAM_NO_ALLOCATION_AS_TEMPORARY_IS_MADE", "1"}};
    if (GetParam().namedWhenMade) seams = withNoUnnamedFiles(seams);
    const RunResult result = resultOf(waitEnded(startWithSeams(kSmallChart + " --output " + file("out.exr"), seams)));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(pixelsOf(file("out.exr")).width, 16) << result.output;
}

INSTANTIATE_TEST_SUITE_P(Namings, RenderNamingTest, testing::ValuesIn(kNamingCases),
                         [](const testing::TestParamInfo<NamingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace varnel::render
