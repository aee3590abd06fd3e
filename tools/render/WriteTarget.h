#pragma once
// Where a write lands, settled before anything is written: a symlink is
// written through to the file its links end at, which is replaced in its own
// folder; an existing target must be a regular file its user may write.
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

namespace varnel::render {

struct WriteTarget {
    std::filesystem::path file;           // the file replaced or made, links followed
    std::optional<struct stat> replaced;  // that file, when it exists
};

// Throws std::invalid_argument naming the path when it exists and is not a
// regular file (a FIFO, a device, a socket, a directory), is a link to
// nothing, or is read-only for its user; std::runtime_error with the
// system's reason when nothing could be written there (a missing or
// read-only folder, no writer for its name, a loop of links).
WriteTarget settleWriteTarget(const std::string& path);

// The file a write to path replaces or makes: links followed to their end,
// whether or not that file exists.
std::filesystem::path writtenFile(const std::string& path);

}  // namespace varnel::render
