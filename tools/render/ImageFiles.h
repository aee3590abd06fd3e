#pragma once
// Reading and writing image files as RGBA floats through OpenImageIO.
#include <string>

#include "tools/render/RgbaImage.h"

namespace varnel::render {

struct ImageFile {
    RgbaImage image;
    std::string pixelFormat;  // the file's own: "half", "float", "uint16", "uint8", ...
    std::string colourspace;  // OpenImageIO's "oiio:ColorSpace", empty when it names none
};

// Images whose channels are R, G, B and optionally A, by name (an RGB image
// gets alpha 1); a frame too big for memory is refused before it is read.
// Throws std::runtime_error with a message for the user.
ImageFile readImageFile(const std::string& path);

// Writes the image in that pixel format (or the nearest the file format
// holds) under a temporary name and renames it into place, so a failed or
// interrupted write keeps an existing file intact and leaves nothing behind.
// Returns the pixel format written. Throws std::runtime_error with a message
// for the user naming path.
std::string writeImageFile(const std::string& path, const RgbaImage& image, const std::string& pixelFormat);

// A file format meant for displays (PNG, JPEG), chosen by the path's name.
bool isDisplayFileFormat(const std::string& path);

}  // namespace varnel::render
