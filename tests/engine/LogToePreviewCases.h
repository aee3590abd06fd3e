#pragma once
// Pixels of the selection preview in the two log encodings, shared by the
// scalar and the batch tests: imaginary colours of negative Oklab lightness,
// whose grey lies below black and is held at the log toe's floor, and
// ordinary colours previewed through a hue range's feather, which keep every
// bit of their preview.
#include "GradeTestSupport.h"

namespace varnel::test {

struct ImaginaryPreviewCase {
    const char* name;
    int kind;
    Float3 pixel;
    int heldChannels;  // channels whose grey lies below their floor
};

// clang-format off
inline const ImaginaryPreviewCase kImaginaryPreviewCases[] = {
    // Previewed at (-805.6, -805.6, -805.6) before the floor.
    {"davinciBlue", varnel::DaVinciWideGamutIntermediate, {0.092f, 0.478f, 1.217f}, 3},
    // Red is held at its own negative input, green and blue at 0.
    {"davinciBlueBelowZero", varnel::DaVinciWideGamutIntermediate, {-0.05f, 0.478f, 1.217f}, 3},
    // Red and green lie above their own negative inputs and keep their bits.
    {"acesCctBelowZero", varnel::AcesCct, {-1.9f, -2.0f, 0.5f}, 1},
};
// clang-format on

// The builds' defaults with the preview on, in the given encoding.
inline Parameters previewOfBuild(varnel::EffectBuild build, int kind) {
    Parameters p = varnel::describeDefaults(build);
    p.showAffectedColors = true;
    p.inputSpace = kind;
    return p;
}

struct OrdinaryPreviewCase {
    const char* name;
    int kind;
    float lightness, chroma;
    double hueFromRed;  // degrees from the centre of Red
};

// clang-format off
inline const OrdinaryPreviewCase kOrdinaryPreviewCases[] = {
    {"davinciHalfInFeather", varnel::DaVinciWideGamutIntermediate, 0.6f, 0.1f, 12.0},
    {"davinciOutsideShowsGrey", varnel::DaVinciWideGamutIntermediate, 0.6f, 0.1f, 171.0},
    // Decoded green and blue below 0; the preview's lie above them.
    {"acesCctRedOutsideAp1", varnel::AcesCct, 0.6f, 0.35f, 7.0},
    {"acesCctBlueOutsideAp1", varnel::AcesCct, 0.6f, 0.3f, 9.0},
};
// clang-format on

inline Float3 ordinaryPreviewPixel(const OrdinaryPreviewCase& c) {
    return pixelFromOklch(c.lightness, c.chroma, 29.0 + c.hueFromRed, c.kind);
}

}  // namespace varnel::test
