#pragma once
// The files a render writes, settled before any pixel is read: none is the
// file it reads, no two are the same file, each can be written (see
// settleWriteTarget), and its writer takes the chosen pixel format and
// compression (see askWriter).
#include "tools/render/paths/InputFile.h"
#include "tools/render/writing/EncodedImage.h"
#include "tools/render/writing/WriteChoices.h"
#include "tools/render/writing/WriteTarget.h"
#include "tools/render/writing/WriterAnswers.h"

#include <optional>
#include <string>

namespace varnel::render {

// A target as it was settled, its folder held open, the writer its name
// picks, and what that writer answered, for its write.
struct SettledOutput {
    WriteTarget target;
    Encoder encoder;
    WriterAnswers answers;
};

// What the command line asks to be written.
struct OutputRequest {
    std::string output;
    std::string before;  // empty without --before
    WriteChoices choices;
};

struct OutputAnswers {
    SettledOutput output;
    std::optional<SettledOutput> before;  // none without --before
};

// Throws std::invalid_argument for every refusal, as nothing is lost yet:
// naming both options when --output or --before is the file the input's
// handle holds, or --before the --output file, by any path (another
// spelling, a symlink, a hard link), each target resolved once and
// compared as resolved; for a target or a choice refused, with the
// system's reason where it gives one (a folder that may not be written).
// Throws std::runtime_error "cannot write '<path>': <reason>" when the
// system fails as a target is resolved or tried (no descriptor left).
// input: none for the built-in chart.
OutputAnswers checkOutputTargets(const OutputRequest& request, const InputFile* input);

// Throws std::invalid_argument when a frame of that size is larger than the
// file format of --output or --before holds, once the frame's size is known
// and before it is rendered.
void checkOutputsHoldTheFrame(const OutputAnswers& answers, int width, int height);

}  // namespace varnel::render
