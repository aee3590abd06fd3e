#pragma once
// The folder a file is written into, held open from the moment its target
// is resolved (see resolvePath), before any pixel is read, until the file
// is in place. Every step of the write goes relative to this handle, so the
// folder moved, or a link put in its place, redirects nothing.
#include "tools/render/paths/FolderHandle.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

namespace varnel::render {

class OutputFolder {
public:
    // handle: one that needs no read permission (O_PATH), so a folder its
    // user may write but not read (a drop box) is written. path: how it was
    // reached, for messages.
    OutputFolder(FolderHandle handle, std::filesystem::path path);
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    int handle() const { return handle_.get(); }
    const std::filesystem::path& path() const { return path_; }
    struct stat status() const;

    // The entry's status, links not followed; none when there is no entry.
    std::optional<struct stat> entry(const std::string& name) const;

    // 0 when the permission bits let the process add, replace and remove
    // entries, else why not (EACCES, EROFS).
    int writeRefusal() const;
    // 0 when the process may write the entry's file, else why not.
    int writeRefusal(const std::string& name) const;

    // Flushes the folder's entries to disk. A folder its user may not read
    // cannot be opened for that, and is left to the system; a failed flush
    // throws std::system_error.
    void flush() const;

private:
    FolderHandle handle_;
    std::filesystem::path path_;
};

}  // namespace varnel::render
