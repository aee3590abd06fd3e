#include "tools/render/PartialFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>

namespace varnel::render {

namespace {

// The file being written, for the signal handler: one at a time.
char gPartialPath[4096];
volatile std::sig_atomic_t gHavePartial = 0;

void removePartialAndDie(int signal) {
    if (gHavePartial) unlink(gPartialPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void installSignalCleanup() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = removePartialAndDie;
        sigemptyset(&action.sa_mask);
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(signal, &action, nullptr);
    });
}

void registerPartial(const std::string& path) {
    gHavePartial = 0;
    const std::size_t length = std::min(path.size(), sizeof gPartialPath - 1);
    std::memcpy(gPartialPath, path.data(), length);
    gPartialPath[length] = '\0';
    gHavePartial = path.size() < sizeof gPartialPath;
}

}  // namespace

PartialFile::PartialFile(const std::filesystem::path& target)
    : target_(target),
      temporary_(target.parent_path() / (".partial-" + std::to_string(getpid()) + "-" + target.filename().string())) {
    installSignalCleanup();
    registerPartial(temporary_.string());
    // Made here rather than by the writer, so a failure carries its reason.
    const int file = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0) {
        const int error = errno;
        gHavePartial = 0;
        throw std::system_error(error, std::generic_category(), temporary_.string());
    }
    close(file);
}

PartialFile::~PartialFile() {
    gHavePartial = 0;
    if (!committed_) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void PartialFile::commit() {
    std::filesystem::rename(temporary_, target_);
    committed_ = true;
}

}  // namespace varnel::render
