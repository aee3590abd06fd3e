#pragma once
// Warnings for values written to a file format that reads them otherwise:
// the outputs carry the input's encoding, which the format's own readers do
// not expect.
#include "tools/render/writing/EncodedImage.h"

#include <ostream>
#include <string>

namespace varnel::render {

// One "warning" line on out when the encoder's file format is a display format (PNG, JPEG) and the tag is linear, or a
// scene-linear format (OpenEXR, Radiance HDR) and the tag is one the
// plug-in knows as not linear. Nothing for a tag the plug-in does not know.
void warnIfEncodingUnfitForFormat(const Encoder& encoder, const std::string& tag, std::ostream& out);

}  // namespace varnel::render
