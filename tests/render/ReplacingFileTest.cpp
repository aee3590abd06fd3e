// The file that replaces an output, below the renderer: made under a
// temporary name where the file system makes no file without one, that
// name is removed by every signal that ends the program; a file without a
// name leaves nothing even when the program is killed; and a file put in
// place of the one written is found, not taken for it.
#include "tools/render/paths/OutputFolder.h"
#include "tools/render/paths/ResolvedPath.h"
#include "tools/render/writing/ReplacingFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace varnel::render {
namespace {

namespace fs = std::filesystem;

class ReplacingFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = fs::temp_directory_path() / ("corva-replacing-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "folder");
        ResolvedPath resolved = resolvePath((dir_ / "folder" / "entry").string());
        folder_ = std::make_shared<const OutputFolder>(std::move(resolved.folder), resolved.folderPath);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_ / "folder")) names.push_back(entry.path().filename());
        return names;
    }

    std::string target() const { return (dir_ / "folder/out.exr").string(); }

    // A child that starts writing the file and waits; -1 when fork fails.
    // ignored: a signal it ignores first, as a caller may (0: none).
    pid_t startWriting(ReplacingFile::Temporary temporary, int ignored = 0) const {
        int ready[2];
        if (pipe(ready) != 0) return -1;
        const pid_t child = fork();
        if (child == 0) {
            const rlimit noCoreFile{0, 0};
            setrlimit(RLIMIT_CORE, &noCoreFile);
            if (ignored) signal(ignored, SIG_IGN);
            ReplacingFile file(folder_, "out.exr", target(), std::nullopt, temporary);
            file.write(reinterpret_cast<const unsigned char*>("part"), 4);
            if (::write(ready[1], "w", 1) != 1) _exit(3);
            for (;;) pause();
        }
        close(ready[1]);
        char byte = 0;
        const bool started = child > 0 && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        return started ? child : -1;
    }

    fs::path dir_;
    std::shared_ptr<const OutputFolder> folder_;
};

// Every signal whose default action ends a process, and that can be
// caught, the real-time ones included.
std::vector<int> endingSignals() {
    std::vector<int> signals = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
                                SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
                                SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS};
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
    return signals;
}

TEST_F(ReplacingFileTest, EverySignalThatEndsTheProgramRemovesTheTemporaryName) {
    for (int signal : endingSignals()) {
        const pid_t child = startWriting(ReplacingFile::Temporary::Named);
        ASSERT_GT(child, 0) << signal;
        EXPECT_EQ(entries().size(), 1u) << signal << ": the temporary name is there while it is written";
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": status " << status;
        EXPECT_TRUE(entries().empty()) << signal << ": " << entries().front();
        for (const std::string& name : entries()) fs::remove(dir_ / "folder" / name);
    }
}

// A signal the caller ignores stays ignored: the next one ends it, and
// that one removes the name.
TEST_F(ReplacingFileTest, AnIgnoredSignalStaysIgnored) {
    const pid_t child = startWriting(ReplacingFile::Temporary::Named, SIGUSR1);
    ASSERT_GT(child, 0);
    kill(child, SIGUSR1);
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_TRUE(entries().empty());
}

TEST_F(ReplacingFileTest, AFileWithoutANameLeavesNothingWhenKilled) {
    const pid_t child = startWriting(ReplacingFile::Temporary::UnnamedWherePossible);
    ASSERT_GT(child, 0);
    EXPECT_TRUE(entries().empty()) << "named while it is written: " << entries().front();
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(entries().empty());
}

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Someone who may write the folder puts a link to a file outside it in
// place of the temporary name: the rename moves the link, not the file it
// names, and the write says another file took its place.
TEST_F(ReplacingFileTest, AFileInPlaceOfTheOneWrittenIsFound) {
    std::ofstream(dir_ / "outside.exr") << "outside";
    ReplacingFile file(folder_, "out.exr", target(), std::nullopt, ReplacingFile::Temporary::Named);
    file.write(reinterpret_cast<const unsigned char*>("new"), 3);
    ASSERT_EQ(entries().size(), 1u);
    const fs::path temporary = dir_ / "folder" / entries().front();
    fs::remove(temporary);
    fs::create_symlink(dir_ / "outside.exr", temporary);
    try {
        file.commit();
        ADD_FAILURE() << "the link was taken for the file written";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("another file took its place"), std::string::npos) << e.what();
    }
    EXPECT_EQ(bytesOf(dir_ / "outside.exr"), "outside");
}

}  // namespace
}  // namespace varnel::render
