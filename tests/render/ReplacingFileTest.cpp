// The file that replaces an output, below the renderer: made under a
// temporary name where the file system makes no file without one, that
// name is removed by every signal that ends a program (by what the system
// does) and can be caught; a file without a name leaves nothing even when
// the program is killed as it is written; and a file put in place of the
// one written is found, not taken for it.
#include "tools/render/paths/OutputFolder.h"
#include "tools/render/paths/ResolvedPath.h"
#include "tools/render/writing/ReplacingFile.h"
#include "tools/render/writing/SignalCleanup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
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

// Whether a signal's default action ends a process: a child that leaves
// it at its default sends it to itself (kill, as glibc's raise refuses its
// own) and is seen to end by it, not to stop nor to go on.
bool endsAProcess(int signal) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCoreFile{0, 0};
        setrlimit(RLIMIT_CORE, &noCoreFile);
        std::signal(signal, SIG_DFL);  // refused for those glibc keeps, which it leaves at their default
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        sigprocmask(SIG_UNBLOCK, &only, nullptr);
        kill(getpid(), signal);
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, WUNTRACED) != child) return false;
    if (WIFSTOPPED(status)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return false;
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

// What the README says the cleanup leaves, of the signals that end a
// program: SIGKILL, and the real-time signals that glibc keeps for its
// threads, below the first it leaves to programs (SIGRTMIN).
bool leftByTheCleanup(int signal) { return signal == SIGKILL || (signal >= __SIGRTMIN && signal < SIGRTMIN); }

// Every signal up to SIGRTMAX whose default action ends a process, by what
// the system does.
std::vector<int> signalsThatEndAProcess() {
    std::vector<int> signals;
    for (int signal = 1; signal <= SIGRTMAX; ++signal)
        if (endsAProcess(signal)) signals.push_back(signal);
    return signals;
}

// Those, less the ones the cleanup leaves.
std::vector<int> signalsTheCleanupHandles() {
    std::vector<int> signals = signalsThatEndAProcess();
    signals.erase(std::remove_if(signals.begin(), signals.end(), leftByTheCleanup), signals.end());
    return signals;
}

// A signal of those given that the cleanup leaves without a handler, as a
// child reads the handlers back once it set the cleanup up (a RemovedOnExit
// does) with none of them ignored before; catchable: a handler could be set.
struct LeftSignal {
    int signal;
    bool catchable;
};

// Sent back as a byte each, the high bit set for a catchable one.
constexpr unsigned char kCatchable = 0x80;

void reportTheSignalsLeft(const std::vector<int>& signals, int report) {
    // None ignored: the cleanup leaves a signal that its caller ignores.
    for (int signal : signals) {
        struct sigaction now {};
        if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) std::signal(signal, SIG_DFL);
    }
    const RemovedOnExit cleanup;
    struct sigaction catching {};
    catching.sa_handler = [](int) {};
    for (int signal : signals) {
        struct sigaction now {};
        if (sigaction(signal, nullptr, &now) == 0 && now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN) continue;
        const unsigned char left = signal | (sigaction(signal, &catching, nullptr) == 0 ? kCatchable : 0);
        if (write(report, &left, 1) != 1) _exit(1);
    }
}

// None when the child could not be run.
std::optional<std::vector<LeftSignal>> signalsTheCleanupLeaves(const std::vector<int>& signals) {
    int report[2];
    if (pipe(report) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        reportTheSignalsLeft(signals, report[1]);
        _exit(0);
    }
    close(report[1]);
    std::vector<LeftSignal> left;
    unsigned char byte = 0;
    while (child > 0 && read(report[0], &byte, 1) == 1) left.push_back({byte & ~kCatchable, (byte & kCatchable) != 0});
    close(report[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return left;
}

// The renderer's cleanup handles every signal that ends a process and that
// a program may catch; those it leaves are the ones the tests leave.
TEST_F(ReplacingFileTest, TheCleanupHandlesEverySignalThatEndsAProcessAndCanBeCaught) {
    const std::vector<int> ending = signalsThatEndAProcess();
    ASSERT_TRUE(std::find(ending.begin(), ending.end(), SIGTERM) != ending.end()) << "no signal seen to end a child";
    const std::optional<std::vector<LeftSignal>> left = signalsTheCleanupLeaves(ending);
    ASSERT_TRUE(left) << "the child that sets the cleanup up did not run";
    std::vector<int> leftSignals;
    for (const LeftSignal& signal : *left) {
        EXPECT_FALSE(signal.catchable) << signal.signal << " (" << strsignal(signal.signal)
                                       << ") ends a process and may be caught, but the cleanup leaves it";
        leftSignals.push_back(signal.signal);
    }
    std::vector<int> leftByTheTests;
    std::copy_if(ending.begin(), ending.end(), std::back_inserter(leftByTheTests), leftByTheCleanup);
    EXPECT_EQ(leftSignals, leftByTheTests);
}

TEST_F(ReplacingFileTest, EverySignalThatEndsTheProgramRemovesTheTemporaryName) {
    const std::vector<int> signals = signalsTheCleanupHandles();
    ASSERT_TRUE(std::find(signals.begin(), signals.end(), SIGTERM) != signals.end()) << "no signal seen to end a child";
    for (int signal : signals) {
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
