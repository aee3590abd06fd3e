/*
 * Keeps a folder handle and the path it was reached by; status, entry and permission checks go
 * through the handle, and failures throw std::system_error naming the path.
 */
#include "tools/render/paths/OutputFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace varnel::render {

namespace {

[[noreturn]] void failWith(int error, const std::filesystem::path& path) {
    throw std::system_error(error, std::generic_category(), path.string());
}

// AT_EACCESS checks the effective user and group, not the real ones; the result is 0 or the errno.
int accessRefusal(int folder, const char* name, int mode) {
    return faccessat(folder, name, mode, AT_EACCESS) == 0 ? 0 : errno;
}

}  // namespace

OutputFolder::OutputFolder(FolderHandle handle, std::filesystem::path path)
    : handle_(std::move(handle)), path_(std::move(path)) {}

struct stat OutputFolder::status() const {
    struct stat status;
    if (fstat(handle(), &status) != 0) failWith(errno, path_);
    return status;
}

std::optional<struct stat> OutputFolder::entry(const std::string& name) const {
    struct stat status;
    if (fstatat(handle(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return std::nullopt;
        failWith(errno, path_ / name);
    }
    return status;
}

// Both write and search on "." are needed to add, replace or remove entries.
int OutputFolder::writeRefusal() const { return accessRefusal(handle(), ".", W_OK | X_OK); }

int OutputFolder::writeRefusal(const std::string& name) const { return accessRefusal(handle(), name.c_str(), W_OK); }

void OutputFolder::flush() const {
    // An O_PATH handle cannot be fsynced, so one that can is opened from it through "."; EACCES
    // means the folder may not be read, and the flush is skipped.
    const int folder = openat(handle(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        if (errno == EACCES) return;
        failWith(errno, path_);
    }
    const int flushed = fsync(folder);
    // errno is kept before close can change it.
    const int error = errno;
    close(folder);
    // Some file systems flush folders with their files and refuse to be asked.
    if (flushed != 0 && error != EINVAL && error != EROFS) failWith(error, path_);
}

}  // namespace varnel::render
