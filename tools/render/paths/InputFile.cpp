#include "tools/render/paths/InputFile.h"

#include "tools/render/paths/FileKind.h"
#include "tools/render/paths/ResolvedPath.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace varnel::render {

namespace {

std::runtime_error readError(const std::string& path, const std::string& reason) {
    return std::runtime_error("cannot read '" + path + "': " + reason);
}

std::runtime_error readError(const std::string& path, int error) { return readError(path, std::strerror(error)); }

std::invalid_argument notRegular(const std::string& path, mode_t mode) {
    return std::invalid_argument("--input '" + path + "' is " + fileKindOf(mode) +
                                 "; corva-render reads only regular files");
}

// A loop of links and an entry that changed as it was looked at are
// refused; what cannot be looked at cannot be read.
ResolvedPath resolveInput(const std::string& path) {
    try {
        return resolvePath(path);
    } catch (const UnresolvedPath& e) {
        const std::runtime_error error = readError(path, e.reason());
        if (e.why() == UnresolvedPath::Why::kLoop || e.why() == UnresolvedPath::Why::kChanged)
            throw std::invalid_argument(error.what());
        throw error;
    }
}

// What is plainly not a regular file is refused before it is opened (a
// device's open may act). O_NOFOLLOW: a link found where the entry was
// looked at was put there since.
int openInput(const std::string& path) {
    const ResolvedPath resolved = resolveInput(path);
    if (resolved.status && !S_ISREG(resolved.status->st_mode)) throw notRegular(path, resolved.status->st_mode);
    const int handle =
        openat(resolved.folder.get(), resolved.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (handle >= 0) return handle;
    if (errno == ELOOP)
        throw std::invalid_argument("--input '" + path +
                                    "' was replaced by a link as it was opened; corva-render reads only what it "
                                    "checked");
    throw readError(path, errno);
}

}  // namespace

InputFile::InputFile(std::string path)
    : path_(std::move(path)), handle_(openInput(path_)), handlePath_("/proc/self/fd/" + std::to_string(handle_)) {
    if (fstat(handle_, &status_) != 0) {
        const int error = errno;
        close(handle_);
        throw readError(path_, error);
    }
    if (!S_ISREG(status_.st_mode)) {
        close(handle_);
        throw notRegular(path_, status_.st_mode);
    }
}

InputFile::~InputFile() { close(handle_); }

}  // namespace varnel::render
