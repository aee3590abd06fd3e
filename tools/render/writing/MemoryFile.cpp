/*
 * Holds an anonymous memfd, reached by writers through its /proc/self/fd name, and reads it back
 * with fstat and pread. The count of file-size-limit hits is sampled at construction. After a
 * writer has filled the file, requireNotCutShort compares that count with the current one before
 * the bytes are trusted.
 */
#include "tools/render/writing/MemoryFile.h"

#include "tools/render/writing/SignalCleanup.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace varnel::render {

namespace {

[[noreturn]] void failWith(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

}  // namespace

MemoryFile::MemoryFile()
    : memory_(memfd_create("corva-render", MFD_CLOEXEC)),
      path_("/proc/self/fd/" + std::to_string(memory_)),
      limitHitsBefore_(fileSizeLimitHits()) {
    // The throw means no MemoryFile exists with a negative descriptor, so the destructor never
    // closes one.
    if (memory_ < 0) failWith(errno, "a file in memory");
}

MemoryFile::~MemoryFile() { close(memory_); }

void MemoryFile::requireNotCutShort() const {
    if (fileSizeLimitHits() != limitHitsBefore_) failWith(EFBIG, path_);
}

off_t MemoryFile::size() const {
    struct stat status;
    if (fstat(memory_, &status) != 0) failWith(errno, path_);
    return status.st_size;
}

std::size_t MemoryFile::read(unsigned char* to, std::size_t size, off_t at) const {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = pread(memory_, to + done, size - done, at + static_cast<off_t>(done));
        // A read interrupted by a signal is retried, not reported.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failWith(errno, path_);
        // Zero bytes means the end of the file, so the count returned is short only there.
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

}  // namespace varnel::render
