#pragma once
// What a file format's writer makes of the write choices, asked before any
// pixel is read by encoding a small RGBA image in memory and reading it back:
// OpenImageIO's own answers (supports("unassociatedalpha"), for one) do not
// tell what a writer keeps.
#include "tools/render/writing/EncodedImage.h"
#include "tools/render/writing/WriteChoices.h"

#include <OpenImageIO/imageio.h>

#include <string>

namespace varnel::render {

struct WriterAnswers {
    bool holdsAlpha;          // false: the file format holds R, G, B alone (HDR, PPM, JPEG)
    bool keepsStraightAlpha;  // false: the file format holds associated alpha only (EXR, DPX) or none
};

// Throws std::invalid_argument when the writer for path does not use the
// chosen compression, or does not hold the chosen pixel format (naming the
// ones it uses or holds); std::runtime_error naming path when it cannot
// encode.
WriterAnswers askWriter(const Encoder& encoder, const WriteChoices& choices);

// Throws std::invalid_argument when the writer for path cannot hold a frame
// of that size.
void requireWriterHoldsSize(const Encoder& encoder, int width, int height);

// Throws std::invalid_argument when a file the encoder made, of that
// layout, does not have the chosen compression, naming those the writer
// uses for the chosen pixel format, as its trials find them.
void requireChosenCompression(const Encoder& encoder, const WriteChoices& choices, const OIIO::ImageSpec& written);

}  // namespace varnel::render
