#include "tools/render/writing/WriteTarget.h"

#include "tools/render/paths/FileKind.h"
#include "tools/render/paths/FollowedLinks.h"
#include "tools/render/writing/ReplacingFile.h"
#include "tools/render/writing/WriteError.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace varnel::render {

namespace {

namespace fs = std::filesystem;

std::invalid_argument refusal(const std::string& path, int error) {
    return std::invalid_argument(writeError(path, error).what());
}

// A loop of links or a link that cannot be read is refused as well.
FollowedLinks linksOf(const std::string& path) {
    try {
        return followLinks(path);
    } catch (const std::system_error& e) {
        throw refusal(path, e.code().value());
    }
}

// A file with no write permission for anyone counts as read-only for every
// user, root too, who would otherwise be allowed whatever the mode.
bool readOnlyForItsUser(const OutputFolder& folder, const std::string& name, const struct stat& status) {
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    const int refusal = folder.writeRefusal(name);
    return refusal == EACCES || refusal == EROFS;
}

// In a sticky folder (as /tmp) only the file's owner, the folder's owner and
// root may replace a file, whatever its mode.
bool heldBySticky(const OutputFolder& folder, const struct stat& file) {
    const struct stat status = folder.status();
    if ((status.st_mode & S_ISVTX) == 0) return false;
    const uid_t user = geteuid();
    return user != 0 && user != file.st_uid && user != status.st_uid;
}

std::string named(const std::string& path, const FollowedLinks& followed) {
    return "'" + path + "'" + (followed.throughLink ? " (a link to '" + followed.file.string() + "')" : "");
}

void refuseLinkToNothing(const std::string& path, const FollowedLinks& followed) {
    if (followed.status || !followed.throughLink) return;
    throw std::invalid_argument("'" + path + "' is a link to '" + followed.file.string() +
                                "', which does not exist; corva-render writes through a link only to a file that "
                                "exists");
}

// The file the folder's handle holds under that name, as it is replaced.
void requireReplaceable(const std::string& what, const OutputFolder& folder, const std::string& name,
                        const struct stat& file) {
    if (!S_ISREG(file.st_mode))
        throw std::invalid_argument(what + " is " + fileKindOf(file.st_mode) +
                                    "; corva-render replaces only regular files");
    if (readOnlyForItsUser(folder, name, file))
        throw std::invalid_argument(what +
                                    " is read-only; corva-render does not replace a file its user may not write");
    if (heldBySticky(folder, file))
        throw std::invalid_argument(what +
                                    " belongs to another user in a sticky folder, where only its owner may replace it");
}

std::shared_ptr<const OutputFolder> openFolder(const std::string& path, const fs::path& folder) {
    try {
        return std::make_shared<const OutputFolder>(folder);
    } catch (const std::system_error& e) {
        throw std::invalid_argument("cannot write '" + path + "': its folder '" + folder.string() +
                                    "': " + std::strerror(e.code().value()));
    }
}

// The file the write will make, made and dropped: the permission bits say
// yes to root whatever the file system allows (sysfs, for one).
int trialRefusal(const std::string& path, const std::shared_ptr<const OutputFolder>& folder, const std::string& name) {
    try {
        const ReplacingFile trial(folder, name, path, std::nullopt);
        return 0;
    } catch (const std::system_error& e) {
        return e.code().value();
    }
}

// A file is replaced by renaming a new one onto it, which the folder must allow.
void requireWritableFolder(const std::string& path, const std::shared_ptr<const OutputFolder>& folder,
                           const std::string& name) {
    int error = folder->writeRefusal();
    if (error == 0) error = trialRefusal(path, folder, name);
    if (error != 0)
        throw std::invalid_argument("cannot write '" + path + "': its folder '" + folder->path().string() +
                                    "' may not be written (" + std::strerror(error) +
                                    "); corva-render replaces a file by renaming a new one into its folder");
}

}  // namespace

WriteTarget settleWriteTarget(const std::string& path) {
    const FollowedLinks followed = linksOf(path);
    refuseLinkToNothing(path, followed);
    if (!fs::path(path).has_filename()) throw refusal(path, EISDIR);
    const fs::path folderPath = followed.file.has_parent_path() ? followed.file.parent_path() : fs::path(".");
    WriteTarget target{path, openFolder(path, folderPath), followed.file.filename().string(), std::nullopt};
    requireWritableFolder(path, target.folder, target.name);
    target.replaced = target.folder->entry(target.name);
    if (target.replaced) requireReplaceable(named(path, followed), *target.folder, target.name, *target.replaced);
    return target;
}

fs::path writtenFile(const std::string& path) { return linksOf(path).file; }

}  // namespace varnel::render
