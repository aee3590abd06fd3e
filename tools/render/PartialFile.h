#pragma once
// A file written under a temporary name beside its target and renamed into
// place once complete, so an existing target stays intact until then. The
// temporary file is removed when the write fails, when the PartialFile goes
// away uncommitted, and when SIGINT, SIGTERM, SIGHUP or SIGQUIT ends the
// program.
#include <filesystem>

namespace varnel::render {

class PartialFile {
public:
    // Creates the temporary file; throws std::system_error with the
    // system's reason when it cannot (no such folder, permission denied).
    explicit PartialFile(const std::filesystem::path& target);
    ~PartialFile();
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    // The name to write to: the target's name with a ".partial-" prefix and
    // the target's extension kept, so writers can pick the format from it.
    const std::filesystem::path& path() const { return temporary_; }

    // Renames the temporary file onto the target; throws
    // std::filesystem::filesystem_error when that fails.
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    bool committed_ = false;
};

}  // namespace varnel::render
