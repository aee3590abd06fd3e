/*
 * Describes an image layout in the words the renderer prints and the OFX host takes. plainLayout
 * builds the RGBA float layout of a computed image. The other functions read a file's layout: its
 * format, its bits per sample, and its colour space and alpha attributes.
 */
#include "tools/render/common/ImageLayout.h"

#include "ofxImageEffect.h"
#include "tools/render/common/StraightAlpha.h"

namespace varnel::render {

const std::vector<std::string> kRgbaChannelNames = {"R", "G", "B", "A"};

OIIO::ImageSpec plainLayout(const RgbaImage& image) {
    OIIO::ImageSpec layout(image.width, image.height, kRgbaChannels, OIIO::TypeDesc::FLOAT);
    layout.channelnames = kRgbaChannelNames;
    // Alpha is the last channel, index 3.
    layout.alpha_channel = kRgbaChannels - 1;
    return layout;
}

// As OpenImageIO's own tools name it: a 10-bit DPX's samples are "uint10", though they are read as uint16.
std::string pixelFormatOf(const OIIO::ImageSpec& layout) {
    const int bits = layout.get_int_attribute("oiio:BitsPerSample");
    // A missing attribute (0), a float format, or bits that fill the sample give the format's own
    // name.
    if (bits <= 0 || layout.format.is_floating_point() || bits == static_cast<int>(layout.format.size() * 8))
        return layout.format.c_str();
    // A 10-bit DPX read as uint16 has 10 bits against 2 bytes × 8 = 16, so it gives "uint10".
    return (layout.format.is_signed() ? "int" : "uint") + std::to_string(bits);
}

std::string colourspaceOf(const OIIO::ImageSpec& layout) { return layout.get_string_attribute("oiio:ColorSpace"); }

const char* ofxPremultiplicationOf(const OIIO::ImageSpec& layout) {
    // With no alpha channel the image is opaque; otherwise the straight-alpha attribute chooses
    // between unpremultiplied and premultiplied.
    if (layout.alpha_channel < 0) return kOfxImageOpaque;
    return holdsUnassociatedAlpha(layout) ? kOfxImageUnPreMultiplied : kOfxImagePreMultiplied;
}

}  // namespace varnel::render
