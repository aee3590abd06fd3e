/*
 * Maps OpenImageIO colour space names to the OFX names the plug-in resolves, and asks the plug-in
 * what those names mean. ofxColourspaceName goes through kNameMappings. resolvableColourspaceName
 * checks the result through kindOfTag, which leaves the reading to the plug-in's
 * colorSpaceFromHostTag. When the check fails, it lists the host names and then the table's
 * OpenImageIO names. ofxNameOfKind looks up the other way, by kind.
 */
#include "tools/render/common/ColourspaceTag.h"

#include "effect/HostColorSpaceNames.h"

#include <strings.h>

#include <stdexcept>

namespace varnel::render {

namespace {

struct NameMapping {
    const char* oiio;
    const char* ofx;
};

// OpenImageIO 2.x names first, then the names of its newer colour
// management; each OFX name is one of the plug-in's host names.
constexpr NameMapping kNameMappings[] = {
    {"sRGB", "srgb_tx"},
    {"srgb_rec709_scene", "srgb_tx"},
    {"Linear", "lin_rec709_srgb"},
    {"lin_srgb", "lin_rec709_srgb"},
    {"lin_rec709", "lin_rec709_srgb"},
    {"lin_rec709_scene", "lin_rec709_srgb"},
    {"GammaCorrected2.2", "g22_rec709_tx"},
    {"g22_rec709_scene", "g22_rec709_tx"},
    {"GammaCorrected2.4", "g24_rec709_tx"},
    {"g24_rec709_scene", "g24_rec709_tx"},
    {"lin_ap1_scene", "ACEScg"},
    {"lin_rec2020_scene", "lin_rec2020"},
};

}  // namespace

const char* const kChartColourspace = "srgb_tx";

std::string ofxColourspaceName(const std::string& oiioName) {
    // The first case-insensitive match wins, so "SRGB" gives "srgb_tx".
    for (const NameMapping& mapping : kNameMappings)
        if (strcasecmp(mapping.oiio, oiioName.c_str()) == 0) return mapping.ofx;
    // An unmapped name, an OFX name or an empty one included, is returned unchanged.
    return oiioName;
}

std::string resolvableColourspaceName(const std::string& given) {
    const std::string name = ofxColourspaceName(given);
    if (kindOfTag(name)) return name;
    std::string accepted;
    for (const varnel::HostColorSpaceName& row : varnel::hostColorSpaceNames())
        accepted += (accepted.empty() ? "" : ", ") + std::string(row.name);
    // The OpenImageIO names follow the host names, each after ", ".
    for (const NameMapping& mapping : kNameMappings) accepted += ", " + std::string(mapping.oiio);
    throw std::invalid_argument("--colourspace '" + given + "' is not a colour space the plug-in knows; it takes " +
                                accepted);
}

std::optional<varnel::ColorSpaceKind> kindOfTag(const std::string& tag) {
    // The size is passed with the data, so the tag's length bounds the lookup.
    return varnel::colorSpaceFromHostTag(tag.data(), tag.size());
}

std::string ofxNameOfKind(varnel::ColorSpaceKind kind) {
    for (const varnel::HostColorSpaceName& row : varnel::hostColorSpaceNames())
        if (row.kind == kind) return row.name;
    // No row has that kind.
    return "";
}

bool isLinearKind(varnel::ColorSpaceKind kind) {
    return kind == varnel::LinearRec709 || kind == varnel::AcesCg || kind == varnel::LinearRec2020;
}

}  // namespace varnel::render
