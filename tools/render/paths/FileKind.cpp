/*
 * Names a non-regular file's kind from its stat mode for refusals; any mode not tested, a link's
 * among them, gets the last phrase.
 */
#include "tools/render/paths/FileKind.h"

#include <sys/stat.h>

namespace varnel::render {

const char* fileKindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace varnel::render
