/*
 * Follows the links at a path's end one at a time: each step opens the entry's folder by name
 * (links among the folders are left to the kernel), looks at the entry without following it, and
 * stops at the first entry that is no link or cannot be looked at. A link must pass the
 * sticky-folder rule before its target replaces the path, joined to the link's folder unless
 * absolute. The result holds the last path reached, whether a link was passed, and that end's
 * status when found.
 */
#include "tools/render/paths/FollowedLinks.h"

#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace varnel::render {

namespace {

namespace fs = std::filesystem;

// Links followed before giving up, as the kernel does (ELOOP).
constexpr int kMostLinks = 40;

[[noreturn]] void failWith(int error, const fs::path& path) {
    throw std::system_error(error, std::generic_category(), path.string());
}

// A folder's handle, closed when it goes.
class Folder {
public:
    // A failed open leaves -1, which the destructor skips and followLinks takes as an entry it
    // cannot look at.
    explicit Folder(const fs::path& path) : handle_(open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder() {
        if (handle_ >= 0) close(handle_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    int handle() const { return handle_; }

private:
    int handle_;
};

// Falls back to "uid N" alone when the lookup fails, finds no entry, or the name does not fit the
// 1024-byte buffer.
std::string userText(uid_t uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char names[1024];
    const std::string number = "uid " + std::to_string(uid);
    if (getpwuid_r(uid, &entry, names, sizeof names, &found) == 0 && found)
        return std::string(found->pw_name) + " (" + number + ")";
    return number;
}

// The kernel's rule: in a folder with the sticky bit that others may
// write, only the follower's own links and the folder owner's are followed.
bool followable(const struct stat& folder, const struct stat& link) {
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    // Both bits are needed: mode 01777 is checked, while 0777 or 01775 lets any link through.
    if ((folder.st_mode & kShared) != kShared) return true;
    return link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

void requireFollowable(const std::string& path, const fs::path& link, const fs::path& folderPath,
                       const struct stat& folder, const struct stat& status) {
    if (followable(folder, status)) return;
    const std::string named = link == fs::path(path) ? "'" + path + "' is a link"
                                                     : "'" + path + "' leads to the link '" + link.string() + "', which is";
    throw std::invalid_argument(named + " owned by " + userText(status.st_uid) + " in '" + folderPath.string() +
                                "', a sticky folder that others may write (owned by " +
                                userText(folder.st_uid) +
                                "); corva-render follows a link there only when it is its own user's or the "
                                "folder owner's");
}

std::string linkTarget(int folder, const std::string& name, const fs::path& link) {
    char target[PATH_MAX];
    const ssize_t length = readlinkat(folder, name.c_str(), target, sizeof target);
    if (length < 0) failWith(errno, link);
    // A target that fills the whole buffer may have been cut short, so it is refused rather than
    // followed.
    if (static_cast<std::size_t>(length) == sizeof target) failWith(ENAMETOOLONG, link);
    return std::string(target, static_cast<std::size_t>(length));
}

}  // namespace

FollowedLinks followLinks(const std::string& path) {
    FollowedLinks followed{path, false, std::nullopt};
    for (int links = 0;; ++links) {
        // Each entry is looked at through a handle on the folder that holds
        // it, so the folder judged is the one the link is in.
        const fs::path folderPath = followed.file.has_parent_path() ? followed.file.parent_path() : fs::path(".");
        const std::string name = followed.file.filename().string();
        const Folder folder(folderPath);
        struct stat status;
        if (folder.handle() < 0 || name.empty() || fstatat(folder.handle(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            return followed;
        if (!S_ISLNK(status.st_mode)) {
            followed.status = status;
            return followed;
        }
        // Counted from 0, the 41st link found fails with ELOOP, so at most 40 are followed.
        if (links == kMostLinks) failWith(ELOOP, path);
        struct stat folderStatus;
        if (fstat(folder.handle(), &folderStatus) != 0) failWith(errno, folderPath);
        requireFollowable(path, followed.file, folderPath, folderStatus, status);
        const fs::path target = linkTarget(folder.handle(), name, followed.file);
        // A relative target joins the link's folder: "out/cur" leading to "../v2" becomes
        // "out/../v2", its ".." left to the next folder's open.
        followed.file = target.is_absolute() ? target : followed.file.parent_path() / target;
        followed.throughLink = true;
    }
}

}  // namespace varnel::render
