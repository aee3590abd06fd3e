#include "tools/render/paths/ResolvedPath.h"

#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <stdexcept>
#include <utility>

namespace varnel::render {

namespace {

namespace fs = std::filesystem;

// Links followed before giving up, as the kernel does (ELOOP).
constexpr int kMostLinks = 40;

// A folder on the way: a handle that needs no read permission, and never a link's.
constexpr int kFolderFlags = O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC;

using Why = UnresolvedPath::Why;

// One name still to resolve; pathsEnd: the last part of the path as its
// user wrote it, not of a link's target; folder: a "/" follows it, so it
// names a folder, as the kernel has it ("in.exr/" and "in.exr/." are no file).
struct Part {
    std::string name;
    bool pathsEnd;
    bool folder;
};

// Empty parts and "." name the folder they are in, and are dropped; the
// name before them stays a folder.
std::deque<Part> partsOf(const std::string& path) {
    std::deque<Part> parts;
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t slash = std::min(path.find('/', at), path.size());
        const std::string name = path.substr(at, slash - at);
        if (!name.empty() && name != ".") parts.push_back({name, false, slash < path.size()});
        at = slash + 1;
    }
    return parts;
}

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
    if ((folder.st_mode & kShared) != kShared) return true;
    return link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

// Walks the path's parts from the folder it starts in, holding a handle on
// the folder reached; a link's target goes in front of the parts left.
class Resolver {
public:
    explicit Resolver(const std::string& path) : path_(path), parts_(partsOf(path)) {
        if (!parts_.empty() && path.back() != '/') parts_.back().pathsEnd = true;
        startAt(!path.empty() && path.front() == '/' ? "/" : "");
    }

    ResolvedPath resolve() {
        while (!parts_.empty()) {
            const Part part = parts_.front();
            parts_.pop_front();
            const bool last = parts_.empty();
            const std::optional<struct stat> status = look(part.name, last);
            if (!status) return end(part, status);
            if (S_ISLNK(status->st_mode))
                follow(part, *status, last);
            else if (last)
                return end(part, status);
            else
                enter(part.name, *status);
        }
        // The path, or a link's target, names a folder itself ("/", ".").
        return end({".", true, true}, look(".", true));
    }

private:
    [[noreturn]] void fail(Why why, int error, const fs::path& where) const { throw UnresolvedPath(why, error, where); }

    // "/" for an absolute path or link, else the current folder (shown as "").
    void startAt(const fs::path& shown) {
        FolderHandle start(openat(AT_FDCWD, shown.empty() ? "." : "/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (start.get() < 0) fail(Why::kOther, errno, shownFolder(shown));
        folder_ = std::move(start);
        folderPath_ = shown;
    }

    // A folder on the way, name, is missing or not a folder: said as the
    // folder the end would be in, and where the end was a link, where it leads.
    [[noreturn]] void failMissingFolder(const std::string& name, int error) const {
        fs::path folder = folderPath_ / name;
        for (std::size_t i = 0; i + 1 < parts_.size(); ++i) folder /= parts_[i].name;
        const std::optional<fs::path> end = throughLink_ ? std::optional<fs::path>(folder / parts_.back().name)
                                                         : std::nullopt;
        throw UnresolvedPath(Why::kMissingFolder, error, folder, end);
    }

    // The entry's status, links not followed; none for a missing end.
    std::optional<struct stat> look(const std::string& name, bool last) const {
        struct stat status;
        if (fstatat(folder_.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) return status;
        const int error = errno;
        if (error == EACCES) fail(Why::kNotEntered, error, shownFolder(folderPath_));
        if (error == ENOENT && last) return std::nullopt;
        if (error == ENOENT || error == ENOTDIR) failMissingFolder(name, error);
        fail(Why::kOther, error, folderPath_ / name);
    }

    // The handle opened must be the folder looked at, not what took its place
    // since: gone, no folder or a link now. Any other failure is the system's
    // (no descriptor left), not a change.
    void enter(const std::string& name, const struct stat& status) {
        if (!S_ISDIR(status.st_mode)) failMissingFolder(name, ENOTDIR);
        FolderHandle next(openat(folder_.get(), name.c_str(), kFolderFlags));
        if (next.get() < 0) {
            const int error = errno;
            const bool changed = error == ENOENT || error == ENOTDIR || error == ELOOP;
            fail(error == EACCES ? Why::kNotEntered : changed ? Why::kChanged : Why::kOther, error, folderPath_ / name);
        }
        struct stat opened;
        if (fstat(next.get(), &opened) != 0) fail(Why::kOther, errno, folderPath_ / name);
        if (opened.st_dev != status.st_dev || opened.st_ino != status.st_ino)
            fail(Why::kChanged, ESTALE, folderPath_ / name);
        folder_ = std::move(next);
        folderPath_ /= name;
    }

    void follow(const Part& part, const struct stat& link, bool last) {
        if (++links_ > kMostLinks) fail(Why::kLoop, ELOOP, path_);
        struct stat folder;
        if (fstat(folder_.get(), &folder) != 0) fail(Why::kOther, errno, shownFolder(folderPath_));
        requireFollowable(part, link, folder, last);
        const std::string target = targetOf(part.name);
        throughLink_ = throughLink_ || last;
        // A relative target goes on from the folder the link is in, so its
        // ".." goes up from there, as the kernel has it; an absolute one from the root.
        if (!target.empty() && target.front() == '/') startAt("/");
        std::deque<Part> more = partsOf(target);
        // "link/" names a folder wherever the link leads.
        if (part.folder && !more.empty()) more.back().folder = true;
        parts_.insert(parts_.begin(), more.begin(), more.end());
    }

    void requireFollowable(const Part& part, const struct stat& link, const struct stat& folder, bool last) const {
        if (followable(folder, link)) return;
        const std::string linkPath = (folderPath_ / part.name).string();
        const std::string named = part.pathsEnd ? "'" + path_ + "' is a link owned by "
                                  : last ? "'" + path_ + "' leads to the link '" + linkPath + "', which is owned by "
                                         : "'" + path_ + "' leads through the link '" + linkPath + "', owned by ";
        throw std::invalid_argument(named + userText(link.st_uid) + " in '" + shownFolder(folderPath_) +
                                    "', a sticky folder that others may write (owned by " + userText(folder.st_uid) +
                                    "); corva-render follows a link there only when it is its own user's or the "
                                    "folder owner's");
    }

    // EINVAL or ENOENT: the link looked at is a link no more.
    std::string targetOf(const std::string& name) const {
        char target[PATH_MAX];
        const ssize_t length = readlinkat(folder_.get(), name.c_str(), target, sizeof target);
        if (length < 0) {
            const int error = errno;
            fail(error == EINVAL || error == ENOENT ? Why::kChanged : Why::kOther, error, folderPath_ / name);
        }
        if (static_cast<std::size_t>(length) == sizeof target) fail(Why::kOther, ENAMETOOLONG, folderPath_ / name);
        return std::string(target, static_cast<std::size_t>(length));
    }

    ResolvedPath end(const Part& part, const std::optional<struct stat>& status) {
        if (part.folder && status && !S_ISDIR(status->st_mode)) fail(Why::kNotAFolder, ENOTDIR, path_);
        return ResolvedPath{std::move(folder_), folderPath_, part.name, status, throughLink_};
    }

    const std::string& path_;
    std::deque<Part> parts_;
    FolderHandle folder_;
    fs::path folderPath_;
    int links_ = 0;
    bool throughLink_ = false;
};

}  // namespace

UnresolvedPath::UnresolvedPath(Why why, int error, std::filesystem::path where,
                               std::optional<std::filesystem::path> linkEnd)
    : std::system_error(error, std::generic_category(), where.string()),
      why_(why),
      where_(std::move(where)),
      linkEnd_(std::move(linkEnd)) {}

std::string UnresolvedPath::reason() const {
    switch (why_) {
        case Why::kLoop: return "its links go round in a loop (more than " + std::to_string(kMostLinks) + " followed)";
        case Why::kChanged: return "'" + where_.string() + "' changed while it was looked at";
        case Why::kNotEntered:
            return "its folder '" + where_.string() + "' may not be entered (" + std::strerror(code().value()) + ")";
        case Why::kMissingFolder: return "its folder '" + where_.string() + "': " + std::strerror(code().value());
        case Why::kNotAFolder:
        case Why::kOther: break;
    }
    return std::strerror(code().value());
}

ResolvedPath resolvePath(const std::string& path) { return Resolver(path).resolve(); }

std::string shownFolder(const std::filesystem::path& folder) { return folder.empty() ? "." : folder.string(); }

}  // namespace varnel::render
