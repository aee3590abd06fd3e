#pragma once
// A file in memory that a writer which writes only by name is given, so it
// never meets the disk, whose failures (no space, the file-size limit) some
// writers do not report. It has no name in any folder, so nothing can
// redirect it and nothing is left behind, however the program ends.
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace varnel::render {

class MemoryFile {
public:
    // Throws std::system_error with the system's reason when it cannot be made.
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // The name a writer writes the file to and a reader reads it from
    // (under /proc, which writers by name need).
    const std::string& path() const { return path_; }

    // Throws std::system_error with EFBIG when the file-size limit, which
    // applies to a file in memory too, cut what was written short.
    void requireNotCutShort() const;

    off_t size() const;
    // Up to size bytes from offset at; fewer only at the end.
    std::size_t read(unsigned char* to, std::size_t size, off_t at) const;

private:
    int memory_;
    std::string path_;
    unsigned long limitHitsBefore_;
};

}  // namespace varnel::render
