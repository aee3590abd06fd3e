#pragma once
// The file a render reads, opened once before anything is read: its path
// resolved as resolvePath resolves it, the file opened relative to the
// folder's handle never through a link, without blocking (a FIFO's open
// would wait for a writer) and closed on exec, and checked on that handle
// to be a regular file. Everything after reads through the handle, so an
// entry swapped for another file, a FIFO or a link meanwhile changes
// nothing.
#include <sys/stat.h>

#include <string>

namespace varnel::render {

class InputFile {
public:
    // Throws std::invalid_argument for what is refused (not a regular file,
    // a loop of links, another user's link in a sticky folder, an entry that
    // changed as it was looked at, a link put in place of the file as it was
    // opened), and std::runtime_error "cannot read '<path>': <reason>" when
    // it cannot be opened (missing, a folder on the way that may not be
    // entered, not readable, named as a folder: "in.exr/.", no descriptor
    // left).
    explicit InputFile(std::string path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // As the user named it.
    const std::string& path() const { return path_; }
    // A name that opens this same file again, whatever the entry holds now,
    // for readers that read only by name (under /proc).
    const std::string& handlePath() const { return handlePath_; }
    // Its device and inode, among the rest, from the handle.
    const struct stat& status() const { return status_; }

private:
    std::string path_;
    int handle_;
    std::string handlePath_;
    struct stat status_;
};

}  // namespace varnel::render
