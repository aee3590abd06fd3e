#pragma once
// Colour primaries as image files carry them (OpenEXR's "chromaticities"):
// the CIE 1931 xy of red, green, blue and the white point, in that order.
#include <array>

namespace varnel::render {

using Chromaticities = std::array<float, 8>;

struct Primaries {
    const char* name;
    Chromaticities xy;
};

extern const Primaries kRec709Primaries;  // sRGB's as well; the OpenEXR default
extern const Primaries kP3D65Primaries;
extern const Primaries kRec2020Primaries;
extern const Primaries kAcesAp0Primaries;
extern const Primaries kAcesAp1Primaries;
extern const Primaries kDaVinciWideGamutPrimaries;

// The published primaries whose every coordinate is within 0.001 of the
// given ones; nullptr when none is.
const Primaries* primariesMatching(const Chromaticities& xy);

}  // namespace varnel::render
