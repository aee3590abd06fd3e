/*
 * Prints at most one warning, because a tag's kind is either linear or not: a linear tag warns
 * only for PNG or JPEG, and a tag known as not linear warns only for OpenEXR or HDR.
 */
#include "tools/render/writing/EncodingWarnings.h"

#include "tools/render/common/ColourspaceTag.h"

#include <optional>

namespace varnel::render {

namespace {

// Formats whose readers expect display-encoded values, so linear values in them look wrong.
bool isDisplayFileFormat(const std::string& format) { return format == "png" || format == "jpeg"; }

// Formats whose values are linear light by definition; TIFF, DPX and the
// rest hold any encoding.
bool isSceneLinearFileFormat(const std::string& format) { return format == "openexr" || format == "hdr"; }

}  // namespace

void warnIfEncodingUnfitForFormat(const Encoder& encoder, const std::string& tag, std::ostream& out) {
    const std::optional<varnel::ColorSpaceKind> kind = kindOfTag(tag);
    // kindOfTag gives nothing for a tag it does not know, and no kind is guessed for such a tag.
    if (!kind) return;
    const std::string& path = encoder.path;
    const std::string& format = encoder.formatName;
    if (isLinearKind(*kind) && isDisplayFileFormat(format))
        out << "warning   '" << path << "' is a display format, but its values are linear (" << tag
            << "), as the input's are\n";
    if (!isLinearKind(*kind) && isSceneLinearFileFormat(format))
        out << "warning   '" << path << "' is a scene-linear format, but its values are not linear (" << tag
            << "), as the input's are not\n";
}

}  // namespace varnel::render
