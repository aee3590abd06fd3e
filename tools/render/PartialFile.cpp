#include "tools/render/PartialFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace varnel::render {

namespace {

// Fresh names tried before giving up, each taken only if nothing has it.
constexpr int kNameAttempts = 100;

// The signals that end the program during a write, the temporary file left
// behind: a closed stdout (SIGPIPE) and the file-size limit (SIGXFSZ) among
// them.
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXFSZ};

// The name writers are given: the file in memory is reached through a link
// of the target's own name, so a writer that reads its format from the name
// or records the name makes the file it makes on disk.
constexpr const char* kBytesName = "bytes";

// Bytes copied from memory to disk at a time.
constexpr std::size_t kCopyBlock = 1 << 20;

// The private folder and its target, and the file being written and the
// link to its bytes in memory inside it, for the signal handler and the exit
// handler: one at a time. Each is named here before it is made, as a signal
// may be handled on any thread while this one makes them.
char gPartialFolder[4096];
char gTargetPath[4096];
volatile std::sig_atomic_t gHaveFolder = 0;
char gPartialPath[4096];
char gLinkPath[4096];
volatile std::sig_atomic_t gHaveInside = 0;
// Set while this thread makes them: a handler on another thread waits for
// it to finish (a few system calls), so nothing is made after its removal.
std::atomic<bool> gMaking{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");

void removePartial() {
    while (gMaking.load()) {
    }
    if (gHaveInside) {
        unlink(gLinkPath);
        unlink(gPartialPath);
    }
    rmdir(gPartialFolder);
}

// A writer that ends the program itself (libjpeg's fatal errors call exit)
// leaves no temporary file, and the renderer's message follows its own.
void removePartialAtExit() {
    if (!gHaveFolder) return;
    removePartial();
    std::fprintf(stderr, "corva-render: cannot write '%s': its writer ended the program\n", gTargetPath);
}

void removePartialAndDie(int signal) {
    if (gHaveFolder) removePartial();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A signal the caller left ignored stays ignored (nohup's SIGHUP, a
// SIGXFSZ ignored so that the file-size limit fails a write with EFBIG,
// which the write reports).
void installSignalCleanup() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = removePartialAndDie;
        sigemptyset(&action.sa_mask);
        for (int signal : kCleanupSignals) {
            struct sigaction inherited {};
            if (sigaction(signal, nullptr, &inherited) == 0 && inherited.sa_handler != SIG_IGN)
                sigaction(signal, &action, nullptr);
        }
        std::atexit(removePartialAtExit);
    });
}

void copyPath(char (&to)[4096], const std::string& path) {
    const std::size_t length = std::min(path.size(), sizeof to - 1);
    std::memcpy(to, path.data(), length);
    to[length] = '\0';
}

void forgetPartial() {
    gHaveInside = 0;
    gHaveFolder = 0;
}

void registerFolder(const std::string& folder, const std::string& target) {
    forgetPartial();
    copyPath(gPartialFolder, folder);
    copyPath(gTargetPath, target);
    gHaveFolder = folder.size() < sizeof gPartialFolder;
}

void registerInside(const std::string& path, const std::string& link) {
    gHaveInside = 0;
    copyPath(gPartialPath, path);
    copyPath(gLinkPath, link);
    gHaveInside = path.size() < sizeof gPartialPath && link.size() < sizeof gLinkPath;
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

// The file is made in a folder of its own (mode 700), so no one else can
// put a link or another file at its names while it is written. The folder,
// the file and the link to the file in memory are each named for the signal
// handler before they are made, so a signal handled on another thread
// removes whatever exists; on this thread the cleanup signals are held
// while they are made.
PartialFile::PartialFile(const std::filesystem::path& target) : target_(target) {
    installSignalCleanup();
    // Named for /proc only; a file name may be longer than a memfd's name.
    memory_ = memfd_create("corva-render", MFD_CLOEXEC);
    if (memory_ < 0) failWith(errno, target);
    sigset_t cleanupSignals, previous;
    sigemptyset(&cleanupSignals);
    for (int signal : kCleanupSignals) sigaddset(&cleanupSignals, signal);
    int error = EEXIST;
    for (int attempt = 0; folder_.empty() && error == EEXIST && attempt < kNameAttempts; ++attempt) {
        pthread_sigmask(SIG_BLOCK, &cleanupSignals, &previous);
        gMaking = true;
        error = makeInFreshFolder(target);
        gMaking = false;
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    if (error == 0) return;
    close(memory_);
    if (folder_.empty()) failWith(error, freshName(target));
    if (file_ >= 0) close(file_);
    unlink(link_.c_str());
    unlink(temporary_.c_str());
    rmdir(folder_.c_str());
    forgetPartial();
    failWith(error, temporary_);
}

// 0, or the errno of the step that failed; folder_ stays empty when the
// folder's name was taken or it could not be made.
int PartialFile::makeInFreshFolder(const std::filesystem::path& target) {
    const std::filesystem::path folder = freshName(target);
    registerFolder(folder.string(), target.string());
    if (mkdir(folder.c_str(), 0700) != 0) {
        const int error = errno;
        forgetPartial();  // the name another has
        return error;
    }
    folder_ = folder;
    temporary_ = folder / kBytesName;
    link_ = folder / target.filename();
    const std::string memoryName = "/proc/self/fd/" + std::to_string(memory_);
    registerInside(temporary_.string(), link_.string());
    file_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file_ < 0) return errno;
    if (symlink(memoryName.c_str(), link_.c_str()) != 0) return errno;
    return 0;
}

PartialFile::~PartialFile() {
    if (file_ >= 0) close(file_);
    close(memory_);
    unlink(link_.c_str());
    if (!committed_) unlink(temporary_.c_str());
    rmdir(folder_.c_str());
    forgetPartial();
}

void PartialFile::takeOwnerAndMode(const struct stat& replaced) { replaced_ = replaced; }

// Owner and group first, as changing them clears set-user-ID and
// set-group-ID bits. Where the process may not give the file away (EPERM),
// it keeps at least the group where it may; the file stays the writer's.
void PartialFile::giveOwnerAndMode() {
    const struct stat& replaced = *replaced_;
    if (fchown(file_, replaced.st_uid, replaced.st_gid) != 0) {
        if (errno != EPERM) failWith(errno, temporary_);
        if (fchown(file_, static_cast<uid_t>(-1), replaced.st_gid) != 0 && errno != EPERM) failWith(errno, temporary_);
    }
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

off_t PartialFile::sizeWrittenByName() const {
    struct stat memory;
    if (fstat(memory_, &memory) != 0) failWith(errno, link_);
    return memory.st_size;
}

// With SIGXFSZ ignored, a write past the file-size limit fails (EFBIG) or is
// cut at the limit, for a file in memory too, and some writers do not say
// so: a file that reached the limit was cut short.
void PartialFile::requireWrittenBelowFileSizeLimit() const {
    rlimit limit{};
    const off_t size = sizeWrittenByName();
    if (size > 0 && getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(size) >= limit.rlim_cur)
        failWith(EFBIG, temporary_);
}

void PartialFile::writeWhatWasWrittenByName() {
    requireWrittenBelowFileSizeLimit();
    const off_t size = sizeWrittenByName();
    std::vector<unsigned char> block(kCopyBlock);
    for (off_t at = 0; at < size;) {
        const ssize_t read = pread(memory_, block.data(), block.size(), at);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) failWith(errno, link_);
        if (read == 0) failWith(EIO, link_);
        write(block.data(), static_cast<std::size_t>(read));
        at += read;
    }
}

void PartialFile::commit() {
    writeWhatWasWrittenByName();
    if (replaced_) giveOwnerAndMode();
    if (fsync(file_) != 0) failWith(errno, temporary_);
    const int closed = close(file_);
    file_ = -1;
    if (closed != 0) failWith(errno, temporary_);
    if (rename(temporary_.c_str(), target_.c_str()) != 0) failWith(errno, target_);
    committed_ = true;
    unlink(link_.c_str());
    rmdir(folder_.c_str());
    forgetPartial();
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    const int directory = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) failWith(errno, folder);
    const int synced = fsync(directory);
    const int error = errno;
    close(directory);
    if (synced != 0) failWith(error, folder);
}

}  // namespace varnel::render
