// corva-render's writer as others sharing its folder meet it: every step
// goes through a handle on the output's folder, so entries swapped during a
// write redirect nothing; the file is flushed before it takes the output's
// place and the folder after; the refusals that depend on the user hold
// for an ordinary user; and any name the file system takes is written.
#include "tests/render/RenderCliFixture.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace varnel::render {
namespace {

const std::string kSmallChart = "--bundle CorvaNimba --chart-size 16x16 --output ";

struct stat statusOf(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status;
}

struct SwapCase {
    const char* name;
    // When: before the line that starts so is printed ("rendering", after the
    // target is settled), or at the flush before the rename (none).
    const char* beforeLine;
    // Changes the folder while the renderer waits; dir is the test's folder,
    // shots/out.exr the output, elsewhere/out.exr a file outside it.
    void (*swap)(const fs::path& dir);
    const char* landed;  // where the new picture must be
};

void swapFolderForALink(const fs::path& dir) {
    fs::rename(dir / "shots", dir / "shots-moved");
    fs::create_directory_symlink("elsewhere", dir / "shots");
}

std::ostream& operator<<(std::ostream& out, const SwapCase& c) { return out << c.name; }

// clang-format off
const SwapCase kSwapCases[] = {
    {"FolderSwappedForALink", nullptr, swapFolderForALink, "shots-moved/out.exr"},
    // The folder is held from the moment the target is settled, not opened again to write.
    {"FolderSwappedForALinkAsItRenders", "rendering ", swapFolderForALink, "shots-moved/out.exr"},
    {"OutputSwappedForALink", nullptr,
     [](const fs::path& dir) {
         fs::remove(dir / "shots/out.exr");
         fs::create_symlink("../elsewhere/out.exr", dir / "shots/out.exr");
     },
     "shots/out.exr"},
    {"OutputSwappedForAFifo", nullptr,
     [](const fs::path& dir) {
         fs::remove(dir / "shots/out.exr");
         mkfifo((dir / "shots/out.exr").c_str(), 0644);
     },
     "shots/out.exr"},
};
// clang-format on

class RenderSwapTest : public RenderCliTest, public testing::WithParamInterface<SwapCase> {};

// Someone who may write the output's folder, or the folder that holds it,
// swaps an entry for a link or a FIFO while the renderer writes: no file
// outside the folder changes, and the new picture lands whole in the
// folder that was settled.
TEST_P(RenderSwapTest, SwappedEntriesRedirectNothing) {
    fs::create_directories(dir_ / "shots");
    fs::create_directories(dir_ / "elsewhere");
    writeTestImage(file("shots/out.exr"), {"R", "G", "B", "A"});
    writeTestImage(file("elsewhere/out.exr"), {"R", "G", "B"});
    const std::string outside = bytesOf(file("elsewhere/out.exr"));

    const SwapCase& c = GetParam();
    const Seams stop = c.beforeLine ? Seams{{"CORVA_SEAM_STOP_BEFORE_LINE", c.beforeLine}}
                                    : Seams{{"CORVA_SEAM_STOP_AT_FSYNC", "1"}};
    const int status = actWhileStopped(startWithSeams(kSmallChart + file("shots/out.exr"), stop),
                                       [&] { c.swap(dir_); });
    ASSERT_NE(status, -1) << "the renderer never stopped, or never ended: " << log();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();

    EXPECT_EQ(bytesOf(file("elsewhere/out.exr")), outside);
    std::vector<std::string> elsewhere;
    for (const auto& entry : fs::directory_iterator(dir_ / "elsewhere")) elsewhere.push_back(entry.path().filename());
    EXPECT_EQ(elsewhere, std::vector<std::string>{"out.exr"});
    EXPECT_TRUE(S_ISREG(statusOf(dir_ / c.landed).st_mode));
    EXPECT_EQ(pixelsOf(file(c.landed)).width, 16);
    EXPECT_FALSE(partialFileLeft());
}

INSTANTIATE_TEST_SUITE_P(Swaps, RenderSwapTest, testing::ValuesIn(kSwapCases),
                         [](const testing::TestParamInfo<SwapCase>& info) { return info.param.name; });

// The index of the first line at or after `from` that matches, or -1.
int lineMatching(const std::vector<std::string>& lines, const std::string& pattern, std::size_t from,
                 std::smatch* match = nullptr) {
    const std::regex expression(pattern);
    for (std::size_t i = from; i < lines.size(); ++i) {
        std::smatch found;
        if (std::regex_search(lines[i], found, expression)) {
            if (match) *match = found;
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The write as the system sees it (strace): the file is made with no name
// or exclusively, relative to the folder's handle, flushed, named, renamed
// onto the output relative to the same handle, and then the folder is
// flushed.
TEST_F(RenderCliTest, WriterFlushesTheFileBeforeTheRenameAndTheFolderAfter) {
    if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace cannot trace here";
    writeTestImage(file("out.exr"), {"R", "G", "B", "A"});
    const std::string trace = file("trace.log");
    const int status =
        std::system(("strace -f -qq -o '" + trace + "' -e trace=openat,linkat,renameat,renameat2,fsync,fdatasync " +
                     command(kSmallChart + file("out.exr")))
                        .c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log();
    const std::vector<std::string> lines = linesOf(text("trace.log"));

    std::smatch found;
    // The folder is reached part by part, each relative to the one before.
    const int folderOpen = lineMatching(
        lines, "openat\\(\\d+, \"" + dir_.filename().string() + "\", [^)]*O_PATH[^)]*\\) = (\\d+)", 0, &found);
    ASSERT_GE(folderOpen, 0) << text("trace.log");
    const std::string folder = found[1];
    // The last file made in the folder is the one written (a trial is made and dropped first).
    int made = -1;
    std::string written;
    for (int at = folderOpen;
         (at = lineMatching(lines, "openat\\(" + folder + ", \"[^\"]*\", ([^)]*)\\) = (\\d+)", at + 1, &found)) >= 0;) {
        const std::string flags = found[1];
        if (flags.find("O_TMPFILE") != std::string::npos ||
            (flags.find("O_CREAT") != std::string::npos && flags.find("O_EXCL") != std::string::npos)) {
            made = at;
            written = found[2];
        }
    }
    ASSERT_GE(made, 0) << "no file made exclusively in the folder:\n" << text("trace.log");
    const int fileFlushed = lineMatching(lines, "f(data)?sync\\(" + written + "\\)\\s*= 0", made);
    const int renamed =
        lineMatching(lines, "renameat2?\\(" + folder + ", \"\\.partial-[^\"]*\", " + folder + ", \"out\\.exr\"", made);
    const int folderOpened = lineMatching(lines, "openat\\(" + folder + ", \"\\.\", O_RDONLY[^)]*\\) = (\\d+)",
                                          renamed < 0 ? 0 : renamed, &found);
    const int folderFlushed =
        folderOpened < 0 ? -1
                         : lineMatching(lines, "f(data)?sync\\(" + std::string(found[1]) + "\\)\\s*= 0", folderOpened);
    EXPECT_GT(fileFlushed, made) << text("trace.log");
    EXPECT_GT(renamed, fileFlushed) << text("trace.log");
    EXPECT_GT(folderFlushed, renamed) << text("trace.log");
}

// The runner's one group besides its own, which the file of OthersFileInTheirGroup has.
constexpr gid_t kSharedGroup = 4321;

// What an ordinary user may do to the output's folder and file, run as one
// (nobody) from a test that runs as root.

struct UserCase {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    mode_t fileMode;
    uid_t fileOwner;
    gid_t fileGroup;
    int exitCode;
    const char* message;  // on a refusal, after "corva-render: "
    mode_t writtenMode;   // the new file's, when written
    gid_t writtenGroup;
};

std::ostream& operator<<(std::ostream& out, const UserCase& c) { return out << c.name; }

// clang-format off
const UserCase kUserCases[] = {
    {"ReadOnlyFolder",         0755,  0,       0666,  0,       0,            2,
     "may not be written (Permission denied); corva-render replaces a file by renaming a new one into its folder", 0, 0},
    {"StickyFolder",           01777, 0,       0666,  0,       0,            2,
     "belongs to another user in a sticky folder", 0, 0},
    {"WriteOnlyFolder",        0333,  0,       0666,  0,       0,            0, nullptr, 0666,  kNobody},
    {"OthersSetIdFile",        0777,  0,       06777, 0,       0,            0, nullptr, 0777,  kNobody},
    {"OwnSetIdFile",           0755,  kNobody, 06755, kNobody, kNobody,      0, nullptr, 06755, kNobody},
    // The owner cannot be kept, the group can: the runner is in it.
    {"OthersFileInTheirGroup", 0777,  0,       0664,  0,       kSharedGroup, 0, nullptr, 0664,  kSharedGroup},
};
// clang-format on

class RenderUserTest : public RenderCliTest, public testing::WithParamInterface<UserCase> {};

// A folder its user may not write is refused before reading, naming the
// folder; so is another user's file in a sticky folder. A folder its user
// may write but not read is written. A file whose owner cannot be kept keeps
// its group where the runner is in it; one whose owner and group cannot both
// be kept loses its set-user-ID and set-group-ID bits, as cp drops them.
TEST_P(RenderUserTest, RefusalsHoldForAnOrdinaryUser) {
    if (!canRunAsOtherUsers()) GTEST_SKIP() << "runs the renderer as another user, which takes root and setpriv";
    const UserCase& c = GetParam();
    const fs::path folder = dir_ / "folder";
    const std::string out = (folder / "out.exr").string();
    fs::create_directories(folder);
    writeTestImage(out, {"R", "G", "B", "A"});
    ASSERT_EQ(chown(out.c_str(), c.fileOwner, c.fileGroup), 0);
    ASSERT_EQ(chmod(out.c_str(), c.fileMode), 0);
    ASSERT_EQ(chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
    const std::string old = bytesOf(out);

    const std::string groups = "--groups " + std::to_string(kSharedGroup);
    const RunResult result = resultOf(std::system((asUser(kNobody, groups) + command(kSmallChart + out)).c_str()));
    EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
    const struct stat after = statusOf(out);
    if (c.message) {
        EXPECT_TRUE(contains(result.err, "corva-render: ")) << result.output;
        EXPECT_TRUE(contains(result.err, c.message)) << result.output;
        EXPECT_FALSE(contains(result.out, "rendering")) << result.output;
        EXPECT_EQ(bytesOf(out), old);
    } else {
        EXPECT_EQ(pixelsOf(out).width, 16);
        EXPECT_EQ(after.st_uid, kNobody);
        EXPECT_EQ(after.st_gid, c.writtenGroup);
        EXPECT_EQ(after.st_mode & 07777, c.writtenMode);
    }
    EXPECT_FALSE(partialFileLeft());
}

INSTANTIATE_TEST_SUITE_P(Users, RenderUserTest, testing::ValuesIn(kUserCases),
                         [](const testing::TestParamInfo<UserCase>& info) { return info.param.name; });

// Names up to the longest a folder takes (255 bytes) are written, whatever
// the writer's temporary names need.
TEST_F(RenderCliTest, AnyNameTheFileSystemTakesIsWritten) {
    for (std::size_t length : {238, 255}) {
        const std::string name = std::string(length - 4, 'n') + ".exr";
        const RunResult result = run(kSmallChart + file(name));
        EXPECT_EQ(result.exitCode, 0) << length << ": " << result.output;
        EXPECT_EQ(pixelsOf(file(name)).width, 16) << length;
        EXPECT_FALSE(partialFileLeft()) << length;
    }
}

}  // namespace
}  // namespace varnel::render
