#pragma once
// Where a write lands, settled before anything is read: a symlink is
// written through to the file its links end at (where resolvePath follows
// them), which is replaced in its own folder, held open from now on; an
// existing target must be a regular file its user may write, in a folder
// its user may write.
#include "tools/render/paths/OutputFolder.h"
#include "tools/render/paths/ResolvedPath.h"

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace varnel::render {

struct WriteTarget {
    std::string path;                            // as the user named it
    std::shared_ptr<const OutputFolder> folder;  // the folder of the file, links followed
    std::string name;                            // the file's name in it
    std::optional<struct stat> replaced;         // that file, when it exists
};

// The path resolved once for a write, the file at its end existing or not.
// Throws std::invalid_argument naming the path, and why, when it names a
// folder ("dir/", "dir/.") or names a file as one ("in.exr/."), is a link to
// nothing, leads into a loop of links or through another user's link in a
// sticky folder, changed as it was looked at, or a folder on the way is
// missing or may not be entered; std::runtime_error "cannot write '<path>':
// <reason>" when the system fails as it is resolved (no descriptor left).
ResolvedPath resolveWriteTarget(const std::string& path);

// The target from its resolution. Throws std::invalid_argument naming the
// path, and why, when nothing may be written there: it exists and is not a
// regular file (a FIFO, a device, a socket, a directory), is read-only for
// its user, is another user's file in a sticky
// folder, or its folder may not be written; std::runtime_error "cannot
// write '<path>': <reason>" when the system fails as the folder is tried.
WriteTarget settleWriteTarget(const std::string& path, ResolvedPath resolved);

}  // namespace varnel::render
