#pragma once
// Reading and writing image files as RGBA floats through OpenImageIO, with
// the file's own values: its alpha association, channels, compression and
// metadata go with the pixels from the file read to the files written.
#include <OpenImageIO/imageio.h>

#include <ostream>
#include <string>

#include "tools/render/InputFile.h"
#include "tools/render/RgbaImage.h"
#include "tools/render/WriteChoices.h"
#include "tools/render/WriteTarget.h"
#include "tools/render/WriterAnswers.h"

namespace varnel::render {

struct ImageFile {
    RgbaImage image;
    // The file's channels, pixel format, data and display windows,
    // compression and metadata; "oiio:UnassociatedAlpha" is 1 when its
    // alpha is unassociated (straight), and the pixels are so.
    OIIO::ImageSpec layout;
};

// Images whose channels are R, G, B and optionally A, by name (an RGB image
// gets alpha 1), read through the input's handle; a frame too big for
// memory is refused before it is read. The values are the file's:
// unassociated alpha stays unassociated. Throws std::invalid_argument for a
// layout it does not grade (other channels, not a flat 2D image), and
// std::runtime_error "cannot read '<path>': <reason>", each with a message
// for the user.
ImageFile readImageFile(const InputFile& input);

// The layout of an image computed here, with no file behind it: RGBA floats.
OIIO::ImageSpec plainLayout(const RgbaImage& image);

// The pixel format ("half", "float", "uint16", ...; "uint10" where the file
// has fewer bits per sample than that), the OpenImageIO colour space (empty
// when it names none) and the OFX premultiplication state of a layout.
std::string pixelFormatOf(const OIIO::ImageSpec& layout);
std::string colourspaceOf(const OIIO::ImageSpec& layout);
const char* ofxPremultiplicationOf(const OIIO::ImageSpec& layout);

// Writes the image to the target (as settleWriteTarget settled it) with
// the channels, alpha association, windows, compression and metadata of
// `like` (the input's layout), in its pixel format or the one chosen (or the
// nearest the file format holds), encoded once: straight alpha goes
// premultiplied to a file format that holds only associated alpha, as the
// writer's answers (askWriter) tell. The file is encoded in memory and
// replaced as ReplacingFile does, so a failed or interrupted write keeps an
// existing file intact and leaves nothing behind. Prints a line, flushed, as
// it starts writing and checking, and a warning once it is written as half
// floats when values it holds (premultiplied, where they were) are beyond a
// half's range (see warnIfBeyondHalf). Returns the pixel format written.
// Throws std::runtime_error "cannot write '<path>': <reason>", and
// std::invalid_argument for a choice it refuses.
std::string writeImageFile(const WriteTarget& target, const RgbaImage& image, const OIIO::ImageSpec& like,
                           const WriteChoices& choices, const WriterAnswers& answers, std::ostream& progress,
                           std::ostream& warnings);

}  // namespace varnel::render
