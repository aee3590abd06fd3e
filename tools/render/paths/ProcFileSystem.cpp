#include "tools/render/paths/ProcFileSystem.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <stdexcept>

namespace varnel::render {

// Asked of the file system, not of a name: a folder of that name on another
// file system (/proc covered by a tmpfs) opens no handle.
void requireProcFileSystem() {
    struct statfs status;
    if (statfs("/proc/self/fd", &status) == 0 && status.f_type == PROC_SUPER_MAGIC) return;
    throw std::runtime_error(
        "needs /proc (mounted, with /proc/self/fd) to read and write through open handles; it is not there");
}

}  // namespace varnel::render
