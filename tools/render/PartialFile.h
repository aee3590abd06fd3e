#pragma once
// A file written under a temporary name, in a fresh folder of its own beside
// its target, and renamed into place once it is complete and on disk, so an
// existing target stays intact until then. A writer that writes by name
// writes to memory, never to the disk, whose failures (no space, the
// file-size limit) some writers do not report: its bytes go to disk through
// checked writes when the file is committed. The temporary file and its
// folder are removed when the write fails, when the PartialFile goes away
// uncommitted, and when SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE or SIGXFSZ
// (each unless the caller ignores it) ends the program, or a library calls
// exit during the write.
#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <optional>

namespace varnel::render {

class PartialFile {
public:
    // Creates the temporary file and its folder, each exclusively under a
    // name of its own (never through a link); throws std::system_error with
    // the system's reason when it cannot (no such folder, permission denied).
    explicit PartialFile(const std::filesystem::path& target);
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // The name a writer writes the file to (and reads it back from): the
    // target's name in a folder named after it with a ".partial-<random>-"
    // prefix, a link to a file in memory.
    const std::filesystem::path& path() const { return link_; }

    // The file gets the permission bits and, where the process may, the
    // owner and group of the file it replaces, when it is committed.
    void takeOwnerAndMode(const struct stat& replaced);

    // Writes every byte to the temporary file on disk, whatever the system
    // takes per call; for a file encoded in memory by the caller.
    void write(const unsigned char* bytes, std::size_t size);

    // Throws std::system_error with EFBIG when what a writer wrote to path()
    // reached the file-size limit, which cut it short.
    void requireWrittenBelowFileSizeLimit() const;

    // Writes what a writer wrote to path() to the temporary file, flushes it
    // to disk, renames it onto the target and flushes the folder. Each step
    // throws std::system_error with the system's reason, EFBIG as above.
    void commit();

private:
    int makeInFreshFolder(const std::filesystem::path& target);
    off_t sizeWrittenByName() const;
    void writeWhatWasWrittenByName();
    void giveOwnerAndMode();

    std::filesystem::path target_;
    std::filesystem::path folder_;
    std::filesystem::path temporary_;  // the file on disk renamed onto the target
    std::filesystem::path link_;
    std::optional<struct stat> replaced_;
    int file_ = -1;
    int memory_ = -1;
    bool committed_ = false;
};

}  // namespace varnel::render
