#include "tools/render/WriteTarget.h"

#include "tools/render/EncodedImage.h"
#include "tools/render/WriteError.h"

#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace varnel::render {

namespace {

namespace fs = std::filesystem;

// Links followed before giving up, as the kernel does (ELOOP).
constexpr int kMostLinks = 40;

struct FollowedLinks {
    fs::path file;
    bool throughLink = false;
    std::optional<struct stat> status;  // the file's, when it exists
};

FollowedLinks followLinks(const std::string& path) {
    FollowedLinks followed{path, false, std::nullopt};
    for (int links = 0;; ++links) {
        struct stat status;
        if (lstat(followed.file.c_str(), &status) != 0) return followed;
        if (!S_ISLNK(status.st_mode)) {
            followed.status = status;
            return followed;
        }
        if (links == kMostLinks) throw writeError(path, ELOOP);
        std::error_code error;
        const fs::path link = fs::read_symlink(followed.file, error);
        if (error) throw writeError(path, error.value());
        followed.file = link.is_absolute() ? link : followed.file.parent_path() / link;
        followed.throughLink = true;
    }
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// A file with no write permission for anyone counts as read-only for every
// user, root too, who would otherwise pass access(W_OK) whatever the mode.
bool readOnlyForItsUser(const fs::path& file, const struct stat& status) {
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return access(file.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

// In a sticky folder (as /tmp) only the file's owner, the folder's owner and
// root may replace a file, whatever its mode.
bool heldBySticky(const fs::path& folder, const struct stat& file) {
    struct stat status;
    if (stat(folder.c_str(), &status) != 0 || (status.st_mode & S_ISVTX) == 0) return false;
    const uid_t user = geteuid();
    return user != 0 && user != file.st_uid && user != status.st_uid;
}

std::string named(const std::string& path, const FollowedLinks& followed) {
    return "'" + path + "'" + (followed.throughLink ? " (a link to '" + followed.file.string() + "')" : "");
}

void requireReplaceable(const std::string& path, const FollowedLinks& followed) {
    if (!followed.status) {
        if (followed.throughLink)
            throw std::invalid_argument("'" + path + "' is a link to '" + followed.file.string() +
                                        "', which does not exist; corva-render writes through a link only to a "
                                        "file that exists");
        return;
    }
    if (!S_ISREG(followed.status->st_mode))
        throw std::invalid_argument(named(path, followed) + " is " + kindOf(followed.status->st_mode) +
                                    "; corva-render replaces only regular files");
    if (readOnlyForItsUser(followed.file, *followed.status))
        throw std::invalid_argument(named(path, followed) +
                                    " is read-only; corva-render does not replace a file its user may not write");
}

}  // namespace

WriteTarget settleWriteTarget(const std::string& path) {
    const FollowedLinks followed = followLinks(path);
    requireReplaceable(path, followed);
    if (!fs::path(path).has_filename()) throw writeError(path, EISDIR);
    const fs::path folder = followed.file.has_parent_path() ? followed.file.parent_path() : fs::path(".");
    if (access(folder.c_str(), W_OK | X_OK) != 0) throw writeError(path, errno);
    if (followed.status && heldBySticky(folder, *followed.status))
        throw std::invalid_argument(named(path, followed) +
                                    " belongs to another user in a sticky folder, where only its owner may replace it");
    writerFor(path);
    return {followed.file, followed.status};
}

fs::path writtenFile(const std::string& path) { return followLinks(path).file; }

}  // namespace varnel::render
