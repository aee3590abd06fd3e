#pragma once
// What a file that is not a regular file is, in the words a refusal uses.
#include <sys/types.h>

namespace varnel::render {

// "a directory", "a FIFO", "a character device", "a block device", "a
// socket", or "not a regular file".
const char* fileKindOf(mode_t mode);

}  // namespace varnel::render
