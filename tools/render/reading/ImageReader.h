#pragma once
// Reading the input file as RGBA floats through OpenImageIO, with the
// file's own values: its alpha association, channels, compression and
// metadata come with the pixels, for the files written to copy.
#include <OpenImageIO/imageio.h>

#include "tools/render/paths/InputFile.h"
#include "tools/render/common/RgbaImage.h"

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
// std::runtime_error "cannot read '<path>': <reason>" (or "not enough memory
// to read '<path>' (<width>x<height>)"), each with a message for the user.
ImageFile readImageFile(const InputFile& input);

}  // namespace varnel::render
