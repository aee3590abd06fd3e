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

// Where the link given another user's say stands on the option's path.
enum class Shape {
    kLinkToTheFile,  // shared/link.exr -> ../victim/precious.exr
    kLinkOnTheWay,   // shared/dir -> ../victim, the option given shared/dir/precious.exr
    kChain,          // the runner's shared/link.exr -> ../shared2/dir/precious.exr, shared2/dir -> ../victim
};

struct LinkCase {
    const char* name;
    const char* option;  // the option given the path
    Shape shape;
    mode_t folderMode;  // of the folders that hold the links
    uid_t folderOwner;
    gid_t folderGroup;
    uid_t linkOwner;  // of the link judged (in a chain, the second), its group the same number
    uid_t runner;
    bool followed;
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c) { return out << c.name; }

constexpr Shape kToFile = Shape::kLinkToTheFile, kOnTheWay = Shape::kLinkOnTheWay, kChain = Shape::kChain;

// clang-format off
const LinkCase kLinkCases[] = {
    {"OutputLinkOfAnotherUser",            "--output", kToFile,   01777, 0,       0,          kNobody,    0,       false},
    {"BeforeLinkOfAnotherUser",            "--before", kToFile,   01777, 0,       0,          kNobody,    0,       false},
    {"InputLinkOfAnotherUser",             "--input",  kToFile,   01777, 0,       0,          kNobody,    0,       false},
    {"ThirdUsersLinkForAnOrdinaryUser",    "--output", kToFile,   01777, 0,       0,          kThirdUser, kNobody, false},
    {"LinkInTheFoldersGroup",              "--output", kToFile,   01777, 0,       kThirdUser, kThirdUser, 0,       false},
    {"OutputThroughAFolderLinkOfAnother",  "--output", kOnTheWay, 01777, 0,       0,          kNobody,    0,       false},
    {"BeforeThroughAFolderLinkOfAnother",  "--before", kOnTheWay, 01777, 0,       0,          kNobody,    0,       false},
    {"InputThroughAFolderLinkOfAnother",   "--input",  kOnTheWay, 01777, 0,       0,          kNobody,    0,       false},
    {"OutputChainToAFolderLinkOfAnother",  "--output", kChain,    01777, 0,       0,          kNobody,    0,       false},
    {"InputChainToAFolderLinkOfAnother",   "--input",  kChain,    01777, 0,       0,          kNobody,    0,       false},
    {"RunnersOwnLink",                     "--output", kToFile,   01777, 0,       0,          0,          0,       true},
    {"BeforeRunnersOwnLink",               "--before", kToFile,   01777, 0,       0,          0,          0,       true},
    {"InputRunnersOwnLink",                "--input",  kToFile,   01777, 0,       0,          0,          0,       true},
    {"FolderOwnersLink",                   "--output", kToFile,   01777, kNobody, kNobody,    kNobody,    0,       true},
    {"LinkInAFolderNotSticky",             "--output", kToFile,   0777,  0,       0,          kNobody,    0,       true},
    {"LinkInAStickyFolderOthersMayNotWrite", "--output", kToFile, 01775, 0,       0,          kNobody,    0,       true},
    {"OutputThroughRunnersOwnFolderLink",  "--output", kOnTheWay, 01777, 0,       0,          0,          0,       true},
    {"BeforeThroughAFolderLinkNotSticky",  "--before", kOnTheWay, 0777,  0,       0,          kNobody,    0,       true},
    {"InputThroughFolderOwnersFolderLink", "--input",  kOnTheWay, 01777, kNobody, kNobody,    kNobody,    0,       true},
    {"InputChainOfFolderOwnersLinks",      "--input",  kChain,    01777, kNobody, kNobody,    kNobody,    0,       true},
};
// clang-format on

class RenderLinkTest : public RenderCliTest, public testing::WithParamInterface<LinkCase> {
protected:
    // A link made by root and given to its owner, as a folder others may not write still holds.
    void makeLink(const std::string& target, const fs::path& link, uid_t owner) {
        ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0) << link;
        ASSERT_EQ(lchown(link.c_str(), owner, owner), 0) << link;
        links_.push_back({link, target});
    }
    void makeFolder(const fs::path& folder, mode_t mode, uid_t owner, gid_t group) {
        fs::create_directories(folder);
        ASSERT_EQ(chown(folder.c_str(), owner, group), 0);
        ASSERT_EQ(chmod(folder.c_str(), mode), 0);
    }
    std::vector<std::pair<fs::path, std::string>> links_;  // each link made and its target
};

// A link in a sticky folder that others may write is followed only when it
// is the runner's or the folder owner's, whatever the system's own setting
// for that rule, wherever it stands on the path: at its end, a folder on
// the way, or further down a chain. Another user's link there is refused
// before anything is read, naming the link, its owner and the folder; the
// file it leads to stays as it was, is not read, and nothing is written.
// Elsewhere, and for those two, it is followed.
TEST_P(RenderLinkTest, LinksInAStickyFolderAreFollowedOnlyForTheirOwners) {
    if (!canRunAsOtherUsers()) GTEST_SKIP() << "makes links as another user, which takes root and setpriv";
    const LinkCase& c = GetParam();
    const fs::path shared = dir_ / "shared", shared2 = dir_ / "shared2", victim = dir_ / "victim";
    const std::string precious = (victim / "precious.exr").string(), out = (victim / "out.exr").string();
    fs::create_directories(victim);
    writeTestImage(precious, {"R", "G", "B", "A"});
    ASSERT_EQ(chown(precious.c_str(), c.runner, c.runner), 0);
    ASSERT_EQ(chmod(precious.c_str(), 0600), 0);
    ASSERT_NO_FATAL_FAILURE(makeFolder(victim, 0700, c.runner, c.runner));
    ASSERT_NO_FATAL_FAILURE(makeFolder(shared, c.folderMode, c.folderOwner, c.folderGroup));
    std::string path = (shared / "link.exr").string(), link = path, linkFolder = shared.string();
    if (c.shape == kToFile) {
        ASSERT_NO_FATAL_FAILURE(makeLink("../victim/precious.exr", link, c.linkOwner));
    } else if (c.shape == kOnTheWay) {
        link = (shared / "dir").string();
        path = link + "/precious.exr";
        ASSERT_NO_FATAL_FAILURE(makeLink("../victim", link, c.linkOwner));
    } else {
        ASSERT_NO_FATAL_FAILURE(makeFolder(shared2, c.folderMode, c.folderOwner, c.folderGroup));
        ASSERT_NO_FATAL_FAILURE(makeLink("../shared2/dir/precious.exr", path, c.runner));
        ASSERT_NO_FATAL_FAILURE(makeLink("../victim", shared2 / "dir", c.linkOwner));
        linkFolder = (shared / ".." / "shared2").string();
        link = linkFolder + "/dir";
    }
    const std::string old = bytesOf(precious);
    const bool input = c.option == std::string("--input"), before = c.option == std::string("--before");

    const std::string option = std::string(" ") + c.option + " " + path;
    const std::string arguments = input    ? "--bundle CorvaNimba" + option + " --output " + out
                                  : before ? kSmallChart + option + " --output " + out
                                           : kSmallChart + option;
    const RunResult result = resultOf(std::system((asUser(c.runner) + command(arguments)).c_str()));
    if (c.followed) {
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(pixelsOf(input ? out : precious).width, input ? 4 : 16) << "not written through the links";
        if (before) {
            EXPECT_EQ(pixelsOf(out).width, 16);
        }
    } else {
        const std::string named = c.shape == kToFile
                                      ? "'" + path + "' is a link owned by "
                                      : "'" + path + "' leads through the link '" + link + "', owned by ";
        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_TRUE(contains(result.err, "corva-render: " + named)) << result.output;
        EXPECT_TRUE(contains(result.err, "uid " + std::to_string(c.linkOwner))) << result.output;
        EXPECT_TRUE(contains(result.err, " in '" + linkFolder + "', a sticky folder that others may write"))
            << result.output;
        EXPECT_FALSE(contains(result.out, "reading")) << result.output;
        EXPECT_FALSE(contains(result.out, "input ")) << "the file behind the link was read: " << result.output;
        // What the refused option could have touched: the --output it reads
        // or comes before is never written, and a target behind the link keeps its bytes.
        if (input || before) {
            EXPECT_FALSE(fs::exists(out)) << "an output was written";
        }
        if (!input) {
            EXPECT_EQ(bytesOf(precious), old) << "the file behind the link was written";
        }
    }
    for (const auto& [made, target] : links_) {
        EXPECT_TRUE(fs::is_symlink(made)) << made;
        if (fs::is_symlink(made)) {
            EXPECT_EQ(fs::read_symlink(made), target) << made;
        }
    }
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

struct InputOpenCase {
    const char* name;
    const char* seam;  // swaps the entry at the input's path, see RenderSeams.c
    bool asLink;       // the input given as a link to the file
    std::string (*said)(const std::string& input);
};

std::ostream& operator<<(std::ostream& out, const InputOpenCase& c) { return out << c.name; }

const InputOpenCase kInputOpenCases[] = {
    {"ForAFifoAsItIsOpened", "CORVA_SEAM_FIFO_AT_OPEN", false,
     [](const std::string& input) {
         return "--input '" + input + "' is a FIFO; corva-render reads only regular files";
     }},
    {"ForALinkAsItIsOpened", "CORVA_SEAM_LINK_AT_OPEN", false,
     [](const std::string& input) {
         return "--input '" + input +
                "' was replaced by a link as it was opened; corva-render reads only what it "
                "checked";
     }},
    {"LinkForAFileAsItIsFollowed", "CORVA_SEAM_FILE_AT_READLINK", true,
     [](const std::string& input) {
         return "cannot read '" + input + "': '" + input + "' changed while it was looked at";
     }},
};

class RenderInputOpenTest : public RenderCliTest, public testing::WithParamInterface<InputOpenCase> {};

// The input's entry swapped after it was looked at and just before it is
// opened or followed: for a FIFO that nobody writes (the open does not wait
// for a writer), for a link to another file (never followed), or a link
// for a file: what it finds is refused as what it is, and nothing is written.
TEST_P(RenderInputOpenTest, AnInputSwappedAsItIsOpenedIsRefused) {
    const InputOpenCase& c = GetParam();
    const std::string in = file("in.exr"), other = file("other.exr"), link = file("link.exr");
    writeTestImage(in, {"R", "G", "B"});
    writeTestImage(other, {"R", "G", "B"});
    fs::create_symlink(in, link);
    const std::string input = c.asLink ? link : in;
    const int status = waitEnded(startWithSeams("--bundle CorvaNimba --input " + input + " --output " + file("out.exr"),
                                                {{c.seam, input}, {"CORVA_SEAM_LINK_TO", other}}));
    ASSERT_NE(status, -1) << "the renderer waited on the FIFO: " << log();
    const RunResult result = resultOf(status);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_TRUE(contains(result.err, "corva-render: " + c.said(input) + "\n")) << result.output;
    EXPECT_FALSE(fs::exists(file("out.exr")));
}

INSTANTIATE_TEST_SUITE_P(InputSwapped, RenderInputOpenTest, testing::ValuesIn(kInputOpenCases),
                         [](const testing::TestParamInfo<InputOpenCase>& info) { return info.param.name; });

// The input's entry renamed just after it was opened: the input is the file
// its handle holds, wherever its name went, so an --output at its new name
// is the input and is refused.
TEST_F(RenderCliTest, AnOutputThatIsTheInputsHandleIsRefused) {
    const std::string in = file("in.exr"), moved = file("moved.exr");
    writeTestImage(in, {"R", "G", "B"});
    const std::string old = bytesOf(in);
    const int status = waitEnded(startWithSeams("--bundle CorvaNimba --input " + in + " --output " + moved,
                                                {{"CORVA_SEAM_MOVED_AFTER_OPEN", in}, {"CORVA_SEAM_MOVED_TO", moved}}));
    ASSERT_NE(status, -1) << log();
    const RunResult result = resultOf(status);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_TRUE(contains(result.err, "corva-render: --output '" + moved + "' is the same file as --input '" + in +
                                         "'; corva-render never writes the file it reads"))
        << result.output;
    EXPECT_EQ(bytesOf(moved), old);
}

// A folder on the way swapped for another just as it is entered: the
// folder opened is not the one looked at, and the write is refused before
// anything is written to either.
TEST_F(RenderCliTest, AFolderSwappedAsItIsEnteredIsRefused) {
    fs::create_directories(dir_ / "shots");
    fs::create_directories(dir_ / "elsewhere");
    const std::string out = file("shots/out.exr"), other = file("elsewhere/out.exr");
    writeTestImage(out, {"R", "G", "B", "A"});
    writeTestImage(other, {"R", "G", "B"});
    const std::string outBytes = bytesOf(out), otherBytes = bytesOf(other);
    const int status = waitEnded(
        startWithSeams(kSmallChart + " --output " + out,
                       {{"CORVA_SEAM_FOLDER_AT_ENTER", file("shots")}, {"CORVA_SEAM_FOLDER_FOR", file("elsewhere")}}));
    ASSERT_NE(status, -1) << log();
    const RunResult result = resultOf(status);
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_TRUE(contains(result.err, "corva-render: cannot write '" + out + "': '" + file("shots") +
                                         "' changed while it was looked at\n"))
        << result.output;
    EXPECT_EQ(bytesOf(file("shots-moved/out.exr")), outBytes);
    EXPECT_EQ(bytesOf(file("shots/out.exr")), otherBytes) << "the folder put in its place was written";
}

struct UnenterableCase {
    const char* option;  // given a link of the runner's own into a folder it may not enter
    int exitCode;
    const char* said;  // before "'<link>': "
};

// A folder on the way that its user may not enter is said as such, naming
// it, not as a file that does not exist: refused for a write, a read that
// fails for the input.
TEST_F(RenderCliTest, AFolderThatMayNotBeEnteredIsSaid) {
    if (!canRunAsOtherUsers()) GTEST_SKIP() << "runs as another user, which takes root and setpriv";
    const fs::path own = dir_ / "own", victim = dir_ / "victim";
    fs::create_directories(own);
    fs::create_directories(victim);
    writeTestImage((victim / "precious.exr").string(), {"R", "G", "B"});
    ASSERT_EQ(chmod(victim.c_str(), 0700), 0);
    ASSERT_EQ(chown(own.c_str(), kNobody, kNobody), 0);
    const std::string link = (own / "link.exr").string(), out = (own / "out.exr").string();
    ASSERT_EQ(std::system((asUser(kNobody) + "ln -s ../victim/precious.exr " + link).c_str()), 0);
    const std::string old = bytesOf((victim / "precious.exr").string());
    const UnenterableCase cases[] = {{"--input", 1, "cannot read"}, {"--output", 2, "cannot write"}};
    for (const UnenterableCase& c : cases) {
        const std::string arguments = c.option == std::string("--input")
                                          ? "--bundle CorvaNimba --input " + link + " --output " + out
                                          : kSmallChart + " --output " + link;
        const RunResult result = resultOf(std::system((asUser(kNobody) + command(arguments)).c_str()));
        EXPECT_EQ(result.exitCode, c.exitCode) << c.option << ": " << result.output;
        EXPECT_TRUE(contains(result.err, "corva-render: " + std::string(c.said) + " '" + link + "': its folder '" +
                                             (own / ".." / "victim").string() +
                                             "' may not be entered (Permission denied)\n"))
            << c.option << ": " << result.output;
        EXPECT_FALSE(fs::exists(out)) << c.option;
    }
    EXPECT_EQ(bytesOf((victim / "precious.exr").string()), old);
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
    std::string partialName;
    const int status = actWhileStopped(
        startWithSeams(kSmallChart + " --output " + out,
                       withNoUnnamedFiles({{"CORVA_SEAM_STOP_BEFORE_LINE", "checking  '"}})),
        [&] {
            const std::vector<fs::path> partial = partialFiles();
            ASSERT_EQ(partial.size(), 1u) << "no temporary file while written";
            ASSERT_EQ(stat(partial.front().c_str(), &temporary), 0);
            partialName = partial.front().string();
            if (canRunAsOtherUsers())
                othersRead =
                    std::system((asUser(kNobody) + "cat " + partialName + " >/dev/null 2>" + file("cat.err")).c_str());
        });
    ASSERT_NE(status, -1) << "the renderer never stopped as it wrote, or never ended: " << log();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    EXPECT_GT(temporary.st_size, 0) << "its bytes were not written yet";
    EXPECT_EQ(temporary.st_mode & 07777, 0600u);
    if (canRunAsOtherUsers()) {
        // cat ran, as the other user, and was refused for permission.
        EXPECT_TRUE(WIFEXITED(othersRead) && WEXITSTATUS(othersRead) == 1) << othersRead << ": " << text("cat.err");
        EXPECT_TRUE(contains(text("cat.err"), "cat: " + partialName + ": Permission denied")) << text("cat.err");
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
// the first name is found taken, the handler waiting for that making: the
// next making, begun while the removal is under way, makes nothing, so no
// name is made after the removal.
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
