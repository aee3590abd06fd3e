#pragma once
// The files a render writes, checked before anything is rendered: none is
// the file it reads, no two are the same file, and each can be written.
#include "tools/render/RenderOptions.h"

namespace varnel::render {

// Throws std::invalid_argument naming both options when --output or
// --before is the input file, or --before the --output file, by any path
// (another spelling, a symlink, a hard link); std::runtime_error with the
// system's reason when a target cannot be written.
void checkOutputTargets(const RenderOptions& options);

}  // namespace varnel::render
