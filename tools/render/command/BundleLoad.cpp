/*
 * Turns a loader failure that reads as a failed mapping into a not-enough-memory error, unless the
 * bundle's file system is mounted noexec, where the same words mean that instead; every other
 * failure is rethrown as it came.
 */
#include "tools/render/command/BundleLoad.h"

#include "tools/render/common/NotEnoughMemory.h"

#include <sys/statvfs.h>

#include <stdexcept>

namespace varnel::render {

namespace {

// glibc's loader, when a mapping or an allocation fails.
bool mappingFailed(const std::string& loaderMessage) {
    // Any one of these phrases anywhere in the message is enough.
    for (const char* words : {"failed to map segment", "cannot map zero-fill pages", "Cannot allocate memory"})
        if (loaderMessage.find(words) != std::string::npos) return true;
    return false;
}

bool onNoExecFileSystem(const std::string& path) {
    struct statvfs fileSystem;
    // A path statvfs cannot read counts as executable, so its mapping failure is still reported as
    // memory.
    return statvfs(path.c_str(), &fileSystem) == 0 && (fileSystem.f_flag & ST_NOEXEC) != 0;
}

}  // namespace

host::Bundle& loadBundle(host::Host& host, const std::string& bundlePath) {
    try {
        return host.loadBundle(bundlePath);
    } catch (const std::runtime_error& e) {
        if (mappingFailed(e.what()) && !onNoExecFileSystem(bundlePath))
            throw notEnoughMemory("load the bundle '" + bundlePath + "'", e.what());
        throw;
    }
}

}  // namespace varnel::render
