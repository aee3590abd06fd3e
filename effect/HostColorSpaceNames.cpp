#include "effect/HostColorSpaceNames.h"

#include <array>
#include <cstring>

namespace varnel {
namespace {

constexpr std::size_t lengthOf(const char* text) {
    std::size_t n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

constexpr HostColorSpaceName row(const char* name, ColorSpaceKind kind) { return {name, lengthOf(name), kind}; }

constexpr std::array<HostColorSpaceName, 15> kNames = {{
    row("davinci_intermediate_widegamut", DaVinciWideGamutIntermediate),
    row("g24_rec709_tx", Rec709Gamma24),
    row("rec1886_rec709_display", Rec709Gamma24),
    row("g24_rec709_display", Rec709Gamma24),
    row("lin_rec709_srgb", LinearRec709),
    row("srgb_display", Srgb),
    row("srgb_tx", Srgb),
    row("g22_rec709_tx", Rec709Gamma22),
    row("g22_rec709_display", Rec709Gamma22),
    row("ACEScct", AcesCct),
    row("ACEScg", AcesCg),
    row("displayp3_display", DisplayP3),
    row("srgb_encoded_p3d65_tx", DisplayP3),
    row("lin_rec2020", LinearRec2020),
    row("rec1886_rec2020_display", Rec2020Gamma24),
}};

}  // namespace

HostColorSpaceNameTable hostColorSpaceNames() { return {kNames.data(), static_cast<int>(kNames.size())}; }

std::optional<ColorSpaceKind> colorSpaceFromHostTag(const char* tag, std::size_t length) {
    if (!tag || length == 0) return std::nullopt;
    for (const HostColorSpaceName& entry : kNames) {
        if (entry.length == length && std::memcmp(entry.name, tag, length) == 0) return entry.kind;
    }
    return std::nullopt;
}

}  // namespace varnel
