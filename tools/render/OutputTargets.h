#pragma once
// The files a render writes, settled before any pixel is read: none is the
// file it reads, no two are the same file, each can be written (see
// settleWriteTarget), and its writer takes the chosen pixel format and
// compression (see askWriter).
#include "tools/render/InputFile.h"
#include "tools/render/RenderOptions.h"
#include "tools/render/WriteTarget.h"
#include "tools/render/WriterAnswers.h"

#include <optional>

namespace varnel::render {

// A target as it was settled, its folder held open, and what its writer
// answered, for its write.
struct SettledOutput {
    WriteTarget target;
    WriterAnswers answers;
};

struct OutputAnswers {
    SettledOutput output;
    std::optional<SettledOutput> before;  // none without --before
};

// Throws std::invalid_argument for every refusal, as nothing is lost yet:
// naming both options when --output or --before is the file the input's
// handle holds, or --before the --output file, by any path (another
// spelling, a symlink, a hard link); for a target or a choice refused; with
// the system's reason when a target cannot be written. input: none for the
// built-in chart.
OutputAnswers checkOutputTargets(const RenderOptions& options, const InputFile* input);

// Throws std::invalid_argument when a frame of that size is larger than the
// file format of --output or --before holds, once the frame's size is known
// and before it is rendered.
void checkOutputsHoldTheFrame(const RenderOptions& options, int width, int height);

}  // namespace varnel::render
