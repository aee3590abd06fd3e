#include "tools/render/PartialFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <system_error>

namespace varnel::render {

namespace {

// Fresh names tried before giving up, each taken only if nothing has it.
constexpr int kNameAttempts = 100;

// The file being written and its target, for the signal handler and the
// exit handler: one at a time.
char gPartialPath[4096];
char gTargetPath[4096];
volatile std::sig_atomic_t gHavePartial = 0;

// A writer that ends the program itself (libjpeg's fatal errors call exit)
// leaves no temporary file, and the renderer's message follows its own.
void removePartialAtExit() {
    if (!gHavePartial) return;
    unlink(gPartialPath);
    std::fprintf(stderr, "corva-render: cannot write '%s': its writer ended the program\n", gTargetPath);
}

void removePartialAndDie(int signal) {
    if (gHavePartial) unlink(gPartialPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// SIGXFSZ left ignored makes a write past the file-size limit fail with
// EFBIG, which the write reports; caught, it ends the program here.
void installSignalCleanup() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = removePartialAndDie;
        sigemptyset(&action.sa_mask);
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(signal, &action, nullptr);
        struct sigaction fileSizeAction {};
        if (sigaction(SIGXFSZ, nullptr, &fileSizeAction) == 0 && fileSizeAction.sa_handler != SIG_IGN)
            sigaction(SIGXFSZ, &action, nullptr);
        std::atexit(removePartialAtExit);
    });
}

void copyPath(char (&to)[4096], const std::string& path) {
    const std::size_t length = std::min(path.size(), sizeof to - 1);
    std::memcpy(to, path.data(), length);
    to[length] = '\0';
}

void registerPartial(const std::string& path, const std::string& target) {
    gHavePartial = 0;
    copyPath(gPartialPath, path);
    copyPath(gTargetPath, target);
    gHavePartial = path.size() < sizeof gPartialPath;
}

std::filesystem::path freshName(const std::filesystem::path& target) {
    static std::mt19937 random{std::random_device{}()};
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    return target.parent_path() / (".partial-" + std::string(suffix) + "-" + target.filename().string());
}

[[noreturn]] void failWith(int error, const std::filesystem::path& path) {
    throw std::system_error(error, std::generic_category(), path.string());
}

}  // namespace

// Made and named for the signal handler with the cleanup signals held, so
// the handler removes only a file made here, and every such file.
PartialFile::PartialFile(const std::filesystem::path& target) : target_(target) {
    installSignalCleanup();
    sigset_t cleanupSignals, previous;
    sigemptyset(&cleanupSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXFSZ}) sigaddset(&cleanupSignals, signal);
    int error = EEXIST;
    for (int attempt = 0; file_ < 0 && error == EEXIST && attempt < kNameAttempts; ++attempt) {
        temporary_ = freshName(target);
        sigprocmask(SIG_BLOCK, &cleanupSignals, &previous);
        file_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        error = errno;
        if (file_ >= 0) registerPartial(temporary_.string(), target.string());
        sigprocmask(SIG_SETMASK, &previous, nullptr);
    }
    if (file_ < 0) failWith(error, temporary_);
}

PartialFile::~PartialFile() {
    if (file_ >= 0) close(file_);
    if (!committed_) unlink(temporary_.c_str());
    gHavePartial = 0;
}

void PartialFile::takeOwnerAndMode(const struct stat& replaced) {
    // Where the process may not give the file away (EPERM), it stays the writer's.
    if (fchown(file_, replaced.st_uid, replaced.st_gid) != 0 && errno != EPERM) failWith(errno, temporary_);
    if (fchmod(file_, replaced.st_mode & 07777) != 0) failWith(errno, temporary_);
}

void PartialFile::write(const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(file_, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) failWith(errno, temporary_);
        if (written == 0) failWith(EIO, temporary_);
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void PartialFile::commit() {
    if (fsync(file_) != 0) failWith(errno, temporary_);
    const int closed = close(file_);
    file_ = -1;
    if (closed != 0) failWith(errno, temporary_);
    if (rename(temporary_.c_str(), target_.c_str()) != 0) failWith(errno, target_);
    committed_ = true;
    gHavePartial = 0;
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) failWith(errno, folder);
    const int synced = fsync(directory);
    const int error = errno;
    close(directory);
    if (synced != 0) failWith(error, folder);
}

}  // namespace varnel::render
