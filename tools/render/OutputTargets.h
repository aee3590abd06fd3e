#pragma once
// The files a render writes, settled before any pixel is read: none is the
// file it reads, no two are the same file, each can be written (see
// settleWriteTarget), and its writer takes the chosen pixel format and
// compression (see askWriter).
#include "tools/render/RenderOptions.h"
#include "tools/render/WriterAnswers.h"

namespace varnel::render {

// What the writers of the targets answered, for their writes.
struct OutputAnswers {
    WriterAnswers output;
    WriterAnswers before;  // as a WriterAnswers{} when there is no --before
};

// Returns the writers' answers. Throws std::invalid_argument naming both
// options when --output or --before is the input file, or --before the
// --output file, by any path (another spelling, a symlink, a hard link),
// and for a target or a choice refused; std::runtime_error with the
// system's reason when a target cannot be written.
OutputAnswers checkOutputTargets(const RenderOptions& options);

// Throws std::invalid_argument when a frame of that size is larger than the
// file format of --output or --before holds, once the frame's size is known
// and before it is rendered.
void checkOutputsHoldTheFrame(const RenderOptions& options, int width, int height);

}  // namespace varnel::render
