#include "tools/render/writing/WriteTarget.h"

#include "tools/render/paths/FileKind.h"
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

std::string named(const std::string& path, const ResolvedPath& resolved) {
    return "'" + path + "'" + (resolved.throughLink ? " (a link to '" + resolved.endPath().string() + "')" : "");
}

std::invalid_argument linkToNothing(const std::string& path, const fs::path& end) {
    return std::invalid_argument("'" + path + "' is a link to '" + end.string() +
                                 "', which does not exist; corva-render writes through a link only to a file that "
                                 "exists");
}

void refuseLinkToNothing(const std::string& path, const ResolvedPath& resolved) {
    if (!resolved.status && resolved.throughLink) throw linkToNothing(path, resolved.endPath());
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

// What says the folder may not be written (ENOENT: removed, or a file
// system that makes no files, as /proc); anything else is the system
// failing as it is tried (no descriptor left, no space).
bool writeRefused(int error) { return error == EACCES || error == EPERM || error == EROFS || error == ENOENT; }

// A file is replaced by renaming a new one onto it, which the folder must allow.
void requireWritableFolder(const std::string& path, const std::shared_ptr<const OutputFolder>& folder,
                           const std::string& name) {
    int error = folder->writeRefusal();
    if (error == 0) error = trialRefusal(path, folder, name);
    if (error == 0) return;
    if (!writeRefused(error)) throw writeError(path, error);
    throw std::invalid_argument("cannot write '" + path + "': its folder '" + folder->path().string() +
                                "' may not be written (" + std::strerror(error) +
                                "); corva-render replaces a file by renaming a new one into its folder");
}

// "dir/." and "dir/..", as "dir/", name a folder, whatever is there.
bool namesAFolder(const std::string& path) {
    const fs::path last = fs::path(path).filename();
    return last == "." || last == "..";
}

}  // namespace

ResolvedPath resolveWriteTarget(const std::string& path) {
    if (!fs::path(path).has_filename()) throw refusal(path, EISDIR);
    try {
        // Resolved first, so that "in.exr/." is not a directory, as the kernel says.
        ResolvedPath resolved = resolvePath(path);
        if (namesAFolder(path)) throw refusal(path, EISDIR);
        refuseLinkToNothing(path, resolved);
        return resolved;
    } catch (const UnresolvedPath& e) {
        if (e.linkEnd()) throw linkToNothing(path, *e.linkEnd());
        if (e.why() == UnresolvedPath::Why::kOther) throw writeError(path, e.reason());
        throw std::invalid_argument(writeError(path, e.reason()).what());
    }
}

WriteTarget settleWriteTarget(const std::string& path, ResolvedPath resolved) {
    auto folder = std::make_shared<const OutputFolder>(std::move(resolved.folder), shownFolder(resolved.folderPath));
    // The file replaced is the one the resolution found, which the same-file checks compared.
    WriteTarget target{path, std::move(folder), resolved.name, resolved.status};
    requireWritableFolder(path, target.folder, target.name);
    if (target.replaced) requireReplaceable(named(path, resolved), *target.folder, target.name, *target.replaced);
    return target;
}

}  // namespace varnel::render
