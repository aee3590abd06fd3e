#include "tools/render/reading/Primaries.h"

#include <cmath>

namespace varnel::render {

namespace {

// Files round the published values (to half or to a few decimals).
constexpr float kTolerance = 0.001f;

constexpr float kD65[] = {0.3127f, 0.3290f};
constexpr float kAcesWhite[] = {0.32168f, 0.33767f};  // about D60

}  // namespace

// ITU-R BT.709 and IEC 61966-2-1.
const Primaries kRec709Primaries{"Rec.709", {0.640f, 0.330f, 0.300f, 0.600f, 0.150f, 0.060f, kD65[0], kD65[1]}};
// SMPTE EG 432-1 (P3 with a D65 white).
const Primaries kP3D65Primaries{"P3-D65", {0.680f, 0.320f, 0.265f, 0.690f, 0.150f, 0.060f, kD65[0], kD65[1]}};
// ITU-R BT.2020.
const Primaries kRec2020Primaries{"Rec.2020", {0.708f, 0.292f, 0.170f, 0.797f, 0.131f, 0.046f, kD65[0], kD65[1]}};
// SMPTE ST 2065-1.
const Primaries kAcesAp0Primaries{
    "ACES AP0",
    {0.7347f, 0.2653f, 0.0000f, 1.0000f, 0.0001f, -0.0770f, kAcesWhite[0], kAcesWhite[1]}};
// Academy S-2014-004 (ACEScg).
const Primaries kAcesAp1Primaries{"ACES AP1",
                                  {0.713f, 0.293f, 0.165f, 0.830f, 0.128f, 0.044f, kAcesWhite[0], kAcesWhite[1]}};
// Blackmagic Design's DaVinci Wide Gamut.
const Primaries kDaVinciWideGamutPrimaries{"DaVinci Wide Gamut",
                                           {0.8000f, 0.3130f, 0.1682f, 0.9877f, 0.0790f, -0.1155f, kD65[0], kD65[1]}};

const Primaries* primariesMatching(const Chromaticities& xy) {
    for (const Primaries* known : {&kRec709Primaries, &kP3D65Primaries, &kRec2020Primaries, &kAcesAp0Primaries,
                                   &kAcesAp1Primaries, &kDaVinciWideGamutPrimaries}) {
        bool close = true;
        for (std::size_t i = 0; i < xy.size(); ++i) close = close && std::fabs(xy[i] - known->xy[i]) <= kTolerance;
        if (close) return known;
    }
    return nullptr;
}

}  // namespace varnel::render
