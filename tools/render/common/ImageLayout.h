#pragma once
// What a layout says of an image, in the words the renderer prints and the
// host is told: its pixel format, colour space and alpha association.
#include <OpenImageIO/imageio.h>

#include <string>
#include <vector>

#include "tools/render/common/RgbaImage.h"

namespace varnel::render {

// The channels of an image computed here, by name.
extern const std::vector<std::string> kRgbaChannelNames;

// The layout of an image computed here, with no file behind it: RGBA floats.
OIIO::ImageSpec plainLayout(const RgbaImage& image);

// The pixel format ("half", "float", "uint16", ...; "uint10" where the file
// has fewer bits per sample than that), the OpenImageIO colour space (empty
// when it names none) and the OFX premultiplication state of a layout.
std::string pixelFormatOf(const OIIO::ImageSpec& layout);
std::string colourspaceOf(const OIIO::ImageSpec& layout);
const char* ofxPremultiplicationOf(const OIIO::ImageSpec& layout);

}  // namespace varnel::render
