#pragma once
// Writing a graded frame to a settled target through OpenImageIO, with the
// input file's own values: its channels, alpha association, compression and
// metadata go with the pixels to the file written.
#include <OpenImageIO/imageio.h>

#include <ostream>
#include <string>

#include "tools/render/common/RgbaImage.h"
#include "tools/render/writing/WriteChoices.h"
#include "tools/render/writing/OutputTargets.h"

namespace varnel::render {

// Writes the image to the settled output (its target, its writer and that
// writer's answers, as checkOutputTargets settled them) with
// the channels, alpha association, windows, compression and metadata of
// `like` (the input's layout), in its pixel format or the one chosen (or the
// nearest the file format holds), encoded once: straight alpha goes
// premultiplied to a file format that holds only associated alpha, as the
// writer's answers (askWriter) tell, and a file format without alpha (HDR,
// PPM, JPEG) gets R, G and B alone, as the frame holds them, with a warning
// saying so. The file is encoded in memory and replaced as ReplacingFile
// does, so a failed or interrupted write keeps an existing file intact and
// leaves nothing behind. Prints a line, flushed, as it starts writing and
// checking, and a warning once it is written as half floats when values it
// holds (premultiplied, where they were) are beyond a half's range (see
// warnIfBeyondHalf). Returns the pixel format written. Throws
// std::runtime_error "cannot write '<path>': <reason>" (or "not enough
// memory to write '<path>' (<width>x<height>)"), and std::invalid_argument
// for a choice it refuses.
std::string writeImageFile(const SettledOutput& settled, const RgbaImage& image, const OIIO::ImageSpec& like,
                           const WriteChoices& choices, std::ostream& progress, std::ostream& warnings);

}  // namespace varnel::render
