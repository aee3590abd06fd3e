#pragma once
// The colour tag the renderer gives the Source clip, as a colour-managed host
// does: OpenImageIO's name of a file's colour space ("oiio:ColorSpace")
// turned into the OFX colourspace name the plug-in resolves.
#include <optional>
#include <string>

#include "engine/ColorSpaceKind.h"

namespace varnel::render {

// The built-in chart is sRGB-encoded.
extern const char* const kChartColourspace;

// The OFX name for an OpenImageIO colour space name (matched without regard
// to case); any other name, an OFX name among them, comes back unchanged.
std::string ofxColourspaceName(const std::string& oiioName);

// The OFX name for a colour space the user names (an OFX or OpenImageIO
// name); throws std::invalid_argument listing the names accepted when the
// plug-in does not resolve it.
std::string resolvableColourspaceName(const std::string& given);

// The working colour space the plug-in reads that tag as; nullopt for a tag
// it does not know.
std::optional<varnel::ColorSpaceKind> kindOfTag(const std::string& tag);

// The plug-in's first host name for that working colour space.
std::string ofxNameOfKind(varnel::ColorSpaceKind kind);

// Kinds whose values are linear light (no transfer curve).
bool isLinearKind(varnel::ColorSpaceKind kind);

}  // namespace varnel::render
