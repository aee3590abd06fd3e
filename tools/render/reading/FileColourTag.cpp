/*
 * Works out the clip colourspace to pass on from two things the file says. OpenImageIO's colour
 * space name, turned into an OFX name, gives a kind, and through the working-space table that kind
 * gives an encoding. The file's chromaticities, matched to published primaries, then pick the
 * working space with that encoding and those primaries. The name stands when the file has no
 * chromaticities, when its kind is unknown, or when both agree; a different match replaces it, and
 * no match leaves no OFX name.
 */
#include "tools/render/reading/FileColourTag.h"

#include "tools/render/common/ColourspaceTag.h"
#include "tools/render/common/ImageLayout.h"
#include "tools/render/reading/Primaries.h"

#include <optional>

namespace varnel::render {

namespace {

constexpr const char* kUnknownToThePlugin = " (no colour tag the plug-in knows)";

enum class Encoding { Linear, Srgb, Gamma22, Gamma24, AcesCct, DaVinciIntermediate };

struct WorkingSpace {
    varnel::ColorSpaceKind kind;
    Encoding encoding;
    const Primaries* primaries;
};

// The plug-in's working spaces, by encoding and primaries.
const WorkingSpace kWorkingSpaces[] = {
    {varnel::DaVinciWideGamutIntermediate, Encoding::DaVinciIntermediate, &kDaVinciWideGamutPrimaries},
    {varnel::Rec709Gamma24, Encoding::Gamma24, &kRec709Primaries},
    {varnel::LinearRec709, Encoding::Linear, &kRec709Primaries},
    {varnel::Srgb, Encoding::Srgb, &kRec709Primaries},
    {varnel::Rec709Gamma22, Encoding::Gamma22, &kRec709Primaries},
    {varnel::AcesCct, Encoding::AcesCct, &kAcesAp1Primaries},
    {varnel::AcesCg, Encoding::Linear, &kAcesAp1Primaries},
    {varnel::DisplayP3, Encoding::Srgb, &kP3D65Primaries},
    {varnel::LinearRec2020, Encoding::Linear, &kRec2020Primaries},
    {varnel::Rec2020Gamma24, Encoding::Gamma24, &kRec2020Primaries},
};

const WorkingSpace& workingSpaceOf(varnel::ColorSpaceKind kind) {
    for (const WorkingSpace& space : kWorkingSpaces)
        if (space.kind == kind) return space;
    // Recurses at most once, because LinearRec709 is in the table.
    return workingSpaceOf(varnel::LinearRec709);  // the engine's reading of any other kind
}

std::optional<varnel::ColorSpaceKind> kindWith(Encoding encoding, const Primaries* primaries) {
    // No two entries share an encoding and primaries, so at most one matches, and null primaries
    // match none; for example, Linear with Rec.2020 primaries gives LinearRec2020.
    for (const WorkingSpace& space : kWorkingSpaces)
        if (space.encoding == encoding && space.primaries == primaries) return space.kind;
    return std::nullopt;
}

std::optional<Chromaticities> chromaticitiesOf(const OIIO::ImageSpec& layout) {
    Chromaticities xy;
    // Eight floats, the xy of red, green, blue and white; a file without the attribute gives
    // nullopt.
    if (!layout.getattribute("chromaticities", OIIO::TypeDesc(OIIO::TypeDesc::FLOAT, xy.size()), xy.data()))
        return std::nullopt;
    return xy;
}

}  // namespace

std::string taggedText(const std::string& ofxName) {
    if (ofxName.empty()) return "no colour tag";
    return "tagged " + ofxName + (kindOfTag(ofxName) ? "" : kUnknownToThePlugin);
}

FileColourTag fileColourTag(const OIIO::ImageSpec& layout) {
    const std::string oiioName = colourspaceOf(layout);
    const std::string named = ofxColourspaceName(oiioName);
    const std::optional<varnel::ColorSpaceKind> namedKind = kindOfTag(named);
    const std::optional<Chromaticities> xy = chromaticitiesOf(layout);
    // Without chromaticities, or with a name whose encoding is unknown, the name is all there is.
    if (!xy || !namedKind) return {named, taggedText(named)};
    const Primaries* primaries = primariesMatching(*xy);
    const std::optional<varnel::ColorSpaceKind> kind = kindWith(workingSpaceOf(*namedKind).encoding, primaries);
    // Also false when kind is empty, which falls through to the last line.
    if (kind == namedKind) return {named, taggedText(named)};
    if (kind) {
        const std::string tag = ofxNameOfKind(*kind);
        return {tag, taggedText(tag)};
    }
    // For example, ACES AP0 primaries: no working space uses them, so there is no OFX name, and
    // the text names OpenImageIO's name and the primaries.
    return {"", oiioName + " with " + (primaries ? primaries->name : "unlisted") + " primaries" + kUnknownToThePlugin};
}

}  // namespace varnel::render
