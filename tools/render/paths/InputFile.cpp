#include "tools/render/paths/InputFile.h"

#include "tools/render/paths/FileKind.h"
#include "tools/render/paths/FollowedLinks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace varnel::render {

namespace {

std::runtime_error readError(const std::string& path, int error) {
    return std::runtime_error("cannot read '" + path + "': " + std::strerror(error));
}

std::invalid_argument notRegular(const std::string& path, mode_t mode) {
    return std::invalid_argument("--input '" + path + "' is " + fileKindOf(mode) +
                                 "; corva-render reads only regular files");
}

// The end of the path's links, refused as a write target's would be; what
// is plainly not a regular file is refused before it is opened (a device's
// open may act).
std::string regularEnd(const std::string& path) {
    try {
        const FollowedLinks followed = followLinks(path);
        if (followed.status && !S_ISREG(followed.status->st_mode)) throw notRegular(path, followed.status->st_mode);
        return followed.file.string();
    } catch (const std::system_error& e) {
        throw std::invalid_argument(readError(path, e.code().value()).what());
    }
}

// O_NOFOLLOW: a link found where the links ended was put there since.
int openInput(const std::string& path) {
    const int handle = open(regularEnd(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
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
